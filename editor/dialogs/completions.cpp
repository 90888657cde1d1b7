/*
 * A modal, read-only dialog that shows the mission's completion conditions as text. The
 * constructor builds the OK panel and a Courier text box that fills the content area.
 * ShowCompletions calls Prepare before exec, so the text reflects the document as it is when the
 * dialog opens, and the OK button keeps the focus. The OK panel, the header and the Return or
 * Enter key each close it with result 1.
 */
#include "dialogs/completions.h"

#include <QKeyEvent>

#include "dialogs/completionsview.h"
#include "widgets/fonts.h"

TCompletions::TCompletions(const Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("Completions")}, 520, 300, parent), Doc(document) {
    Panel1 = AddCommand(QStringLiteral(" OK"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Comp = new QPlainTextEdit(this);
    Comp->setObjectName(QStringLiteral("Comp"));
    Comp->setAccessibleName(QStringLiteral("Completion conditions"));
    Comp->setReadOnly(true);
    Comp->setFont(FaceFont(TFace::CourierNew, 12));
    // A long condition wraps rather than hiding its end.
    Comp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text box spans from just left of ContentLeft to the right edge, leaving 2 pixels above
    // and below.
    Comp->setGeometry(ContentLeft - 2, 2, width() - ContentLeft, height() - 4);
    connect(Panel1, &TCommandPanel::clicked, this, [this] { done(1); });
    connect(Header, &THeader::clicked, this, [this] { done(1); });
}

int TCompletions::ShowCompletions() {
    Prepare();
    return exec();
}

void TCompletions::Prepare() {
    QStringList lines;
    for (const std::string& line : CompletionLines(Doc)) lines << QString::fromStdString(line);
    Comp->setPlainText(lines.join(QLatin1Char('\n')));
    Panel1->setFocus();
}

// Both Return keys close the dialog at once, and only other keys reach the frame's own handling.
void TCompletions::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(1);
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
