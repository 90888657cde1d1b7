#include "dialogs/propdialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "widgets/boxplacement.h"

void TPropDialog::ShowAt(int x, int y, const TPickRec& pick) {
    Pick = pick;
    SelectMissionRow();
    OpenedAt = QPoint(x, y);
    BesideAt.reset();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1280, 1024);
    setModal(false);
    show();
    // Placed once shown, when the size of the window frame is known.
    move(PlaceOnScreen(OpenedAt, frameGeometry().size(), screenSize));
    raise();
    Refresh();
}

void TPropDialog::Follow(const TPickRec& moved) {
    Pick.Mission = moved.Mission;
    Pick.Slot = moved.Slot;
    Pick.Index = moved.Index;
}

void TPropDialog::ShowBeside(QPoint at, const TPickRec& pick, int keepClearTop) {
    ShowAt(at.x(), at.y(), pick);
    BesideAt = at;
    KeepClearTop = keepClearTop;
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    move(BesidePoint(at, frameGeometry().size(), screen->availableGeometry(), keepClearTop)
             .topLeft());
}

void TPropDialog::HandOn(TPropDialog* next) {
    if (!next || next == this) return;
    const QPoint here = pos();
    const TPickRec pick = Pick;
    const std::optional<QPoint> beside = BesideAt;
    close();
    // A wider dialog at this one's place could cover the point both are about.
    if (beside)
        next->ShowBeside(*beside, pick, KeepClearTop);
    else
        next->ShowAt(here.x(), here.y(), pick);
}
