#include <QApplication>
#include <QLabel>

#include "document/document.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Document document(0);
    QLabel label(QStringLiteral("VORKA mission editor\n\nPlane missions: %1\nGround missions: %2")
                     .arg(document.PMission.Table.Count())
                     .arg(document.GMission.Table.Count()));
    label.setAlignment(Qt::AlignCenter);
    label.resize(640, 480);
    label.show();
    return app.exec();
}
