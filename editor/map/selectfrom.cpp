/*
 * Implements the modal choice window. Prepare rebuilds one clickable row per entry, marks the
 * selected ones, and sizes and places the window; Choose then either runs it or asks the static
 * test answerer. A row's index i is returned from the dialog as i + 1 so that 0 stays the reject
 * result, and Choose subtracts the 1 again. FCurrent follows the focused row through the event
 * filter and arrow keys, and Select, Enter and Return all finish with it.
 */
#include "map/selectfrom.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

#include "widgets/boxplacement.h"

namespace {
constexpr int MinContentWidth = 240;
constexpr int MinHeight = 200; // room for "Select" written upwards in the header
constexpr int RowTop = 4;

// A function-local static, so one answerer is shared by every TSelectFrom and by TSearch's
// fallback.
TSelectFrom::TAnswerer& AnswererSlot() {
    static TSelectFrom::TAnswerer answerer;
    return answerer;
}
} // namespace

TSelectFrom::TSelectFrom(QWidget* parent)
    : TDialogFrame({QStringLiteral("Select")}, ColumnWidth + MinContentWidth, MinHeight, parent) {
    SelectButton = AddCommand(QStringLiteral(" Select"));
    CancelButton = AddCommand(QStringLiteral(" Cancel"));
    SelectButton->setObjectName(QStringLiteral("SelectButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    setObjectName(QStringLiteral("TSelectFrom"));
    connect(SelectButton, &TCommandPanel::clicked, this, [this] {
        const int entry = FocusedEntry();
        // With no focused entry, Select does nothing and the window stays open.
        if (entry >= 0) done(entry + 1);
    });
    connect(CancelButton, &TCommandPanel::clicked, this, &QDialog::reject);
    connect(Header, &THeader::clicked, this, &QDialog::reject);
}

void TSelectFrom::SetAnswerer(TAnswerer answerer) {
    AnswererSlot() = std::move(answerer);
}

const TSelectFrom::TAnswerer& TSelectFrom::Answerer() {
    return AnswererSlot();
}

void TSelectFrom::Prepare(int x, int y, const QStringList& entries, const std::vector<bool>& marked,
                          const QString& caption) {
    // Rows and markers from the previous use are deleted first, since the window is reused.
    for (TSlotPanel* row : Entries) delete row;
    for (TSlotMarker* marker : Markers) delete marker;
    Entries.clear();
    Markers.clear();

    const QFontMetrics metrics(LabelFont());
    int textWidth = MinContentWidth;
    // The width is that of the widest entry with its three-space prefix plus 16, but never less
    // than MinContentWidth.
    for (const QString& entry : entries)
        textWidth =
            std::max(textWidth, metrics.horizontalAdvance(QStringLiteral("   ") + entry) + 16);
    const int rows = static_cast<int>(entries.size());
    // The height is 8 plus 17 per row, at least MinHeight: 5 rows give 93, so 200 is used, while
    // 20 rows give 348.
    setFixedSize(ContentLeft + textWidth, std::max(MinHeight, RowTop * 2 + rows * RowGap));
    Header->SetTitle(caption.isEmpty() ? QStringList{QStringLiteral("Select")}
                                       : QStringList{QStringLiteral("Select"), caption});

    // The tab order runs from Cancel down through the rows.
    QWidget* previous = CancelButton;
    for (int i = 0; i < rows; ++i) {
        auto* row = new TSlotPanel(i, textWidth - 4, this);
        row->setText(QStringLiteral("   ") + entries[i]);
        row->setObjectName(QStringLiteral("Entry%1").arg(i + 1));
        row->move(ContentLeft, RowTop + i * RowGap);
        row->show();
        connect(row, &TSlotPanel::clicked, this, [this, i] { done(i + 1); });
        row->installEventFilter(this);
        setTabOrder(previous, row);
        previous = row;
        Entries.push_back(row);
        // A marked vector shorter than the entries leaves the later rows unmarked.
        if (static_cast<size_t>(i) < marked.size() && marked[static_cast<size_t>(i)]) {
            auto* marker = new TSlotMarker(this);
            marker->PlaceOn(row);
            marker->show();
            Markers.push_back(marker);
        }
    }
    FCurrent = Entries.empty() ? -1 : 0;
    if (!Entries.empty()) Entries.front()->setFocus();

    FOpenAt = QPoint(x, y);
    Place();
}

void TSelectFrom::Place() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to a 1280x1024 area when there is no primary screen.
    const QSize screenSize = screen ? screen->size() : QSize(1280, 1024);
    move(PlaceOnScreen(FOpenAt, frameGeometry().size(), screenSize));
}

void TSelectFrom::showEvent(QShowEvent* event) {
    TDialogFrame::showEvent(event);
    // The frame's size is known once the window is shown.
    Place();
}

int TSelectFrom::Choose(int x, int y, const QStringList& entries, const std::vector<bool>& marked,
                        const QString& caption) {
    Prepare(x, y, entries, marked, caption);
    if (const TAnswerer& answer = Answerer()) {
        const int chosen = answer(entries, caption);
        // The answerer's index is range-checked; anything outside counts as a cancel.
        return chosen >= 0 && chosen < entries.size() ? chosen : -1;
    }
    const int result = exec();
    // Reject gives 0, which falls outside 1..size and so maps to -1.
    return result >= 1 && result <= entries.size() ? result - 1 : -1;
}

int TSelectFrom::FocusedEntry() const {
    return FCurrent;
}

bool TSelectFrom::eventFilter(QObject* watched, QEvent* event) {
    // The entry that last had the focus stays the one " Select" takes.
    if (event->type() == QEvent::FocusIn) {
        for (size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i] == watched) FCurrent = static_cast<int>(i);
    }
    return TDialogFrame::eventFilter(watched, event);
}

void TSelectFrom::keyPressEvent(QKeyEvent* event) {
    const int entry = FocusedEntry();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (entry >= 0) done(entry + 1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (Entries.empty()) return;
        const int count = static_cast<int>(Entries.size());
        // Up steps by count - 1, which modulo count moves back one and wraps: with 4 rows, Up from
        // row 0 focuses row 3. The new focus then updates FCurrent through the event filter.
        const int step = event->key() == Qt::Key_Down ? 1 : count - 1;
        Entries[static_cast<size_t>((entry + step) % count)]->setFocus();
        return;
    }
    default:
        TDialogFrame::keyPressEvent(event);
    }
}
