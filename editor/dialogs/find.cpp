/*
 * Lists the document's flights and ground groups in a tree, narrows it to the rows that match the
 * typed text, and passes the chosen row to GoTo as a pick record. Relist takes a fresh snapshot of
 * rows from ListObjects and then runs two steps over it. FilterChange rebuilds the tree items from
 * the indices that FilterObjects returns into that snapshot. FitColumns sizes the columns over the
 * whole snapshot. Each item carries its row index for GoClick and an identity text, so the current
 * row survives a refilter. Keys that move through the list are forwarded from the text field to
 * the tree.
 */
#include "dialogs/find.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

#include "files/clock.h"

namespace {
constexpr int Width = 760;
constexpr int Height = 380;
constexpr int Margin = 8;
// The order here must match the item texts built in FilterChange and the texts array in
// FitColumns; Count (2) and Over target (7) have no string field of their own.
const char* const Columns[] = {"Name", "Type", "Count",   "Nation",
                               "Side", "Role", "Mission", "Over target"};
constexpr int ColumnCount = static_cast<int>(std::size(Columns));

// A flight's time over its target waypoint, "08:31:20 at 3"; empty without one.
QString OverTarget(const TObjectRow& row) {
    // A negative TargetWaypoint means the flight has no target, so the column stays empty.
    if (row.TargetWaypoint < 0) return {};
    // The waypoint is shown counting from 1, so a TargetWaypoint of 2 reads "at 3".
    return QString::fromStdString(ClockText(row.TargetClock)) + QStringLiteral(" at ") +
           QString::number(row.TargetWaypoint + 1);
}

// RowRole holds the index into Rows, which GoClick reads; IdentityRole holds a text that still
// matches after Relist has renumbered the rows.
constexpr int RowRole = Qt::UserRole;
constexpr int IdentityRole = Qt::UserRole + 1;

// Each byte becomes one character, matching the Latin-1 form of the filter text passed to
// FilterObjects.
QString Latin(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A flight in mission 4, slot 1 gives "F:4:1"; the F or G prefix keeps apart a flight and a ground
// group that share a mission and slot.
QString Identity(const TObjectRow& row) {
    return QStringLiteral("%1:%2:%3").arg(row.IsFlight ? 'F' : 'G').arg(row.Mission).arg(row.Slot);
}
} // namespace

TFind::TFind(const Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("Find")}, Width, Height, parent), Doc(document) {
    setObjectName(QStringLiteral("TFind"));
    setWindowTitle(QStringLiteral("Find"));
    GoButton = AddCommand(QStringLiteral(" Go to"));
    GoButton->setObjectName(QStringLiteral("GoButton"));
    CloseButton = AddCommand(QStringLiteral(" Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    const int left = ContentLeft;
    AddLabel(QStringLiteral("Find"), left, Margin);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    FindText->setAccessibleName(QStringLiteral("Find"));
    FindText->setPlaceholderText(QStringLiteral("Any part of a name, type, nation, side, role "
                                                "or mission"));
    // The 40 pixels leave room for the "Find" label; FitColumns uses the same 40 when it widens
    // the field.
    FindText->setGeometry(left + 40, Margin - 3, Width - left - 40 - Margin, 22);
    FindList = new QTreeWidget(this);
    FindList->setObjectName(QStringLiteral("FindList"));
    FindList->setAccessibleName(QStringLiteral("Flights and ground groups"));
    FindList->setGeometry(left, Margin + 26, Width - left - Margin, Height - 2 * Margin - 26);
    FindList->setRootIsDecorated(false);
    FindList->setUniformRowHeights(true);
    FindList->setAllColumnsShowFocus(true);
    FindList->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (const char* column : Columns) headers << QLatin1String(column);
    FindList->setHeaderLabels(headers);
    FindList->header()->setStretchLastSection(true);
    // Focusing the dialog puts the cursor in the text field, and the filter below lets arrow keys
    // typed there reach the list.
    setFocusProxy(FindText);
    FindText->installEventFilter(this);

    connect(FindText, &QLineEdit::textChanged, this, &TFind::FilterChange);
    // Enter in the field and activating a row both end in GoClick.
    connect(FindText, &QLineEdit::returnPressed, this, &TFind::GoClick);
    connect(FindList, &QTreeWidget::itemActivated, this, &TFind::GoClick);
    connect(GoButton, &TCommandPanel::clicked, this, &TFind::GoClick);
    connect(CloseButton, &TCommandPanel::clicked, this, &TFind::close);
    connect(Header, &THeader::clicked, this, &TFind::close);
}

// Relist runs before show, so the first FitColumns call happens while the window is hidden and can
// still widen it.
void TFind::Open() {
    Relist();
    show();
    raise();
    activateWindow();
    FindText->setFocus();
    FindText->selectAll();
}

// FilterChange and FitColumns both read Rows, so the snapshot is replaced first; the filter text
// is untouched, so the same filter applies to the new rows.
void TFind::Relist() {
    Rows = ListObjects(Doc);
    FilterChange();
    FitColumns();
}

// Each column as wide as its widest text over every row, filtered out or not, so that no name is
// cut short and the columns keep still while the user types.
void TFind::FitColumns() {
    const QFontMetrics rowFont(FindList->font());
    const QFontMetrics headFont(FindList->header()->font());
    constexpr int Padding = 14;
    for (int c = 0; c < ColumnCount; ++c) {
        int widest = headFont.horizontalAdvance(QLatin1String(Columns[c]));
        for (const TObjectRow& row : Rows) {
            // Aligned with Columns; a null entry marks a computed column: Count for column 2,
            // OverTarget for column 7.
            const std::string* texts[] = {&row.Name, &row.Type, nullptr,          &row.Nation,
                                          &row.Side, &row.Role, &row.MissionName, nullptr};
            const QString text = texts[c] ? Latin(*texts[c])
                                 : c == 2 ? QString::number(row.Count)
                                          : OverTarget(row);
            widest = std::max(widest, rowFont.horizontalAdvance(text));
        }
        FindList->setColumnWidth(c, widest + Padding);
    }
    // The window opens as wide as its columns need, within the screen, rather than hiding the
    // last of them behind a scroll bar.
    if (isVisible()) return;
    int columns = 0;
    for (int c = 0; c < ColumnCount; ++c) columns += FindList->columnWidth(c);
    const int chrome =
        2 * FindList->frameWidth() + FindList->verticalScrollBar()->sizeHint().width();
    // Without a screen, the available room falls back to the default width.
    const int room = screen() ? screen()->availableGeometry().width() : Width;
    // The result is never below Width. The upper bound uses max so it is never below the lower
    // bound, which clamp requires. Example: a need of 1000 gives 1000 on a 1920 screen, 800 on an
    // 800 screen and 760 on a 700 screen.
    const int width =
        std::clamp(ContentLeft + columns + chrome + Margin, Width, std::max(Width, room));
    setFixedSize(width, Height);
    // The field and the list are stretched to the new width with the constructor's margins.
    FindText->resize(width - ContentLeft - 40 - Margin, FindText->height());
    FindList->resize(width - ContentLeft - Margin, FindList->height());
}

// The identity is read before clear(), because clear() deletes the current item.
void TFind::FilterChange() {
    // The object that was current stays current while it is listed.
    const QTreeWidgetItem* current = FindList->currentItem();
    const QString was = current ? current->data(0, IdentityRole).toString() : QString();
    FindList->clear();
    QList<QTreeWidgetItem*> items;
    // FilterObjects returns indices into Rows, in the order they are listed.
    const std::vector<int> shown = FilterObjects(Rows, FindText->text().toLatin1().toStdString());
    items.reserve(qsizetype(shown.size()));
    QTreeWidgetItem* keep = nullptr;
    for (int i : shown) {
        const TObjectRow& row = Rows[size_t(i)];
        auto* item = new QTreeWidgetItem(
            {Latin(row.Name), Latin(row.Type), QString::number(row.Count), Latin(row.Nation),
             Latin(row.Side), Latin(row.Role), Latin(row.MissionName), OverTarget(row)});
        item->setData(0, RowRole, i);
        const QString identity = Identity(row);
        item->setData(0, IdentityRole, identity);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (identity == was) keep = item;
        items.push_back(item);
    }
    FindList->addTopLevelItems(items);
    // When the previous row no longer matches, the first row becomes current, so Enter has a
    // target whenever any row shows; an empty list leaves nothing current and GoClick does
    // nothing.
    if (!items.isEmpty()) FindList->setCurrentItem(keep ? keep : items.front());
}

void TFind::GoClick() {
    const QTreeWidgetItem* current = FindList->currentItem();
    if (!current) return;
    const int i = current->data(0, RowRole).toInt();
    // The stored index is checked against Rows before it is used.
    if (i < 0 || i >= int(Rows.size())) return;
    const TObjectRow& row = Rows[size_t(i)];
    TPickRec object;
    object.Kind = row.IsFlight ? PickFlightSymbol : PickGroundSymbol;
    object.Mission = row.Mission;
    object.Slot = row.Slot;
    // The window closes before GoTo runs; when GoTo is empty, the click only closes the window.
    close();
    if (GoTo) GoTo(object);
}

// Up and Down in the text field move through the list, so that the keyboard never has to leave
// the field.
bool TFind::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the text field are taken; other keys fall through to the base filter, so
    // typing still edits the field.
    if (watched == FindText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The tree moves its current item; returning true keeps the field from handling the
            // same key.
            QCoreApplication::sendEvent(FindList, event);
            return true;
        default:
            break;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}
