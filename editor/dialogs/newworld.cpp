/*
 * Draws and runs the world dialog. FloodFill and ColouredAllegiance paint each nation's region of
 * a fixed artwork in its side's colour. TAllegiance shows that picture and turns mouse and key
 * input into ClickedAt and HoveredAt points, while TNationPanel stands for nations that have no
 * region. TNewWorld keeps every edit in its TNewWorldState: handlers change State through the view
 * functions and call Refresh, which redraws the picture, panels, time and time-of-day box from it.
 * Prepare must run before the modal loop, and the document changes only in Panel4Click.
 */
#include "dialogs/newworld.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "dialogs/completions.h"
#include "dialogs/failures.h"
#include "dialogs/typedfield.h"
#include "document/vocabulary.h"
#include "widgets/objects.h"
#include "widgets/theme.h"

namespace {

constexpr int Right = 300; // the right column of the content

// Sizes the label to its text, so callers only give a position.
QLabel* SmallLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setFont(LabelFont());
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

void FloodFill(QImage& image, QPoint seed, QColor colour) {
    if (!image.rect().contains(seed)) return;
    // Comparing raw QRgb values needs one pixel format; the conversion replaces the caller's
    // image.
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    const QRgb target = image.pixel(seed);
    const QRgb fill = colour.rgb();
    // Filling with the colour already there would never stop, because every filled pixel would
    // still match the target and be pushed again.
    if (target == fill) return;
    // An explicit stack instead of recursion keeps large regions from exhausting the call stack.
    // Each filled pixel pushes its four neighbours, and those off the image or of another colour
    // are dropped when popped. A pixel may be pushed several times but is filled only once.
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != target) continue;
        image.setPixel(p, fill);
        pending.push_back({p.x() + 1, p.y()});
        pending.push_back({p.x() - 1, p.y()});
        pending.push_back({p.x(), p.y() + 1});
        pending.push_back({p.x(), p.y() - 1});
    }
}

const QImage& AllegianceArtwork() {
    // Loaded on first use and kept for the life of the program; later calls return the same image.
    static const QImage artwork = [] {
        QImage image(QStringLiteral(":/maps/Allegiance.bmp"));
        if (image.isNull()) {
            // Without the artwork the dialog still works: a plain field to click on.
            image = QImage(AllegianceSize, AllegianceSize, QImage::Format_RGB32);
            image.fill(DialogFaceColor());
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }();
    return artwork;
}

QImage ColouredAllegiance(const QImage& artwork, const std::array<int32_t, NationCount>& sides) {
    // The result is a separate image, so the shared artwork stays uncoloured for the next call.
    QImage image = artwork.convertToFormat(QImage::Format_RGB32);
    for (int n = 0; n < NationCount; ++n) {
        const TSeedPoint seed = SeedPointOf(n);
        // Nations with no seed (X below zero) keep the artwork's own colour.
        if (seed.X >= 0) FloodFill(image, QPoint(seed.X, seed.Y), SideColor(sides[n]));
    }
    return image;
}

TAllegiance::TAllegiance(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("Allegiance"));
    setAccessibleName(QStringLiteral("Allegiance"));
    // Mouse tracking delivers moves without a button held, so the country label follows the
    // pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only, so the focus frame and the key marker appear when the picture is tabbed to.
    setFocusPolicy(Qt::TabFocus);
    resize(AllegianceSize, AllegianceSize);
}

void TAllegiance::SetPicture(const QImage& picture) {
    FPicture = picture;
    update();
}

void TAllegiance::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
    // The frame and the marker for the nation reached by the keys are drawn only with focus.
    // Before any arrow key the key nation is -1, which has no seed, so only the frame shows.
    if (!hasFocus()) return;
    p.setPen(AccentColor());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const TSeedPoint seed = SeedPointOf(FKeyNation);
    if (seed.X < 0) return;
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.drawEllipse(QPoint(seed.X, seed.Y), 3, 3);
}

void TAllegiance::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        // Step through the nations that have a place on the picture, in NATION order.
        const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
        int n = FKeyNation;
        // With the rows in newworldview.cpp, Right from -1 visits 0, 1 and 2 (no seed) and stops
        // at 3. Left from -1 visits 13, 12 and 11 and stops at 10. The try count bounds the search
        // to one lap.
        for (int tries = 0; tries < NationCount; ++tries) {
            n = (n + step + NationCount) % NationCount;
            if (SeedPointOf(n).X >= 0) break;
        }
        FKeyNation = n;
        const TSeedPoint seed = SeedPointOf(n);
        // Reports the reached nation as a hover, so the country label names it.
        emit HoveredAt(QPoint(seed.X, seed.Y));
        update();
        return;
    }
    if (key == Qt::Key_Space) return; // acts on release, as a click does
    QAbstractButton::keyPressEvent(event);
}

void TAllegiance::keyReleaseEvent(QKeyEvent* event) {
    const TSeedPoint seed = SeedPointOf(FKeyNation);
    // Auto-repeats of a held Space are ignored, so one press cycles the nation once; a Space with
    // no nation reached falls through to the button.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && seed.X >= 0) {
        emit ClickedAt(QPoint(seed.X, seed.Y));
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void TAllegiance::mouseMoveEvent(QMouseEvent* event) {
    emit HoveredAt(event->position().toPoint());
    QAbstractButton::mouseMoveEvent(event);
}

void TAllegiance::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press dragged off the picture and released outside it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(at)) emit ClickedAt(at);
    QAbstractButton::mouseReleaseEvent(event);
}

TNationPanel::TNationPanel(const QString& caption, int nation, QWidget* parent)
    : TCommandPanel(caption, parent) {
    // The tag holds the NATION row that Refresh looks up in State.Sides.
    Tag = nation;
    setFont(LabelFont());
}

void TNationPanel::SetSide(int side) {
    FSide = side;
    update();
}

void TNationPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), SideColor(FSide));
    p.setPen(hasFocus() ? AccentColor() : QColor(Qt::black));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Focus shows as a double frame in the accent colour.
    if (hasFocus()) p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.setFont(font());
    // Dark text on the light green, light text on red and blue.
    p.setPen(qGray(SideColor(FSide).rgb()) > 125 ? QColor(Qt::black) : QColor(Qt::white));
    p.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

TNewWorld::TNewWorld(Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("New"), QStringLiteral("World")}, 440, 310, parent),
      Doc(document) {
    Panel4 = AddCommand(QStringLiteral(" OK"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel1 = AddCommand(QStringLiteral(" Cancel"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel11 = AddCommand(QStringLiteral(" Failures"));
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel2 = AddCommand(QStringLiteral(" Completion"));
    Panel2->setObjectName(QStringLiteral("Panel2"));

    AddLabel(QStringLiteral("Start time"), ContentLeft, 4);
    Time = new QLineEdit(this);
    Time->setObjectName(QStringLiteral("Time"));
    Time->setAccessibleName(QStringLiteral("Start time"));
    Time->setGeometry(ContentLeft, 20, 66, 22);
    // Each up-down steps the time by its Tag in seconds: an hour, a minute or a second.
    const struct {
        TUpDown** Control;
        const char* Name;
        const char* Letter;
        int Tag;
    } clocks[] = {{&Hours, "Hours", "h", 3600},
                  {&Minutes, "Minutes", "m", 60},
                  {&Seconds, "Seconds", "s", 1}};
    // The up-downs sit 19 pixels apart to the right of the time field, each with its letter above
    // it.
    int x = ContentLeft + 68;
    for (const auto& c : clocks) {
        const QString name = QLatin1String(c.Name);
        *c.Control = new TUpDown(name, name, this);
        (*c.Control)->Tag = c.Tag;
        (*c.Control)->setGeometry(x, 20, 17, 22);
        SmallLabel(this, QLatin1String(c.Letter), x + 5, 4);
        TUpDown* control = *c.Control;
        connect(control, &TUpDown::Click, this,
                [this, control](bool up) { HoursClick(control, up); });
        x += 19;
    }

    // Typed text is read as a clock, wrapped into one day by StepTime and stored; the second
    // callback then refreshes the display.
    auto* typedTime = new TTypedField(
        Time, TTypedField::Clock, [this](int32_t clock) { State.Time = StepTime(clock, 0); },
        [this] { Refresh(); }, {Hours, Minutes, Seconds});
    typedTime->EnterActs = true;

    AddLabel(QStringLiteral("Time of day"), ContentLeft + 130, 4);
    TimeOfDay = new QComboBox(this);
    TimeOfDay->setObjectName(QStringLiteral("TimeOfDay"));
    TimeOfDay->setAccessibleName(QStringLiteral("Time of day"));
    // TimeOfDayChange reads the item index as an index into TimeOfDayTimes.
    for (const char* name : TimeOfDayNames) TimeOfDay->addItem(QLatin1String(name));
    TimeOfDay->setGeometry(ContentLeft + 130, 20, 80, 22);
    connect(TimeOfDay, &QComboBox::activated, this, [this](int item) { TimeOfDayChange(item); });

    Allegiance = new TAllegiance(this);
    Allegiance->move(ContentLeft, 50);
    connect(Allegiance, &TAllegiance::ClickedAt, this,
            [this](QPoint at) { AllegianceMouseUp(at); });
    connect(Allegiance, &TAllegiance::HoveredAt, this,
            [this](QPoint at) { AllegianceMouseMove(at); });
    CountryLabel = new QLabel(this);
    CountryLabel->setObjectName(QStringLiteral("CountryLabel"));
    CountryLabel->setFont(LabelFont());
    CountryLabel->setGeometry(ContentLeft, 252, 200, 18);

    AddLabel(QStringLiteral("Nations"), Right, 4);
    // The panels are named Panel5 onward and stacked 22 pixels apart; each click cycles the nation
    // the panel stands for.
    for (size_t i = 0; i < NationPanels.size(); ++i) {
        auto* panel = new TNationPanel(QLatin1String(PanelCaptions[i]), PanelNations[i], this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(5 + i));
        panel->setGeometry(Right, 20 + static_cast<int>(i) * 22, 135, 20);
        const int nation = PanelNations[i];
        connect(panel, &TNationPanel::clicked, this, [this, nation] { Panel5Click(nation); });
        NationPanels[i] = panel;
    }

    AddLabel(QStringLiteral("Player nation"), Right, 136);
    PlayerNation = new QComboBox(this);
    PlayerNation->setObjectName(QStringLiteral("PlayerNation"));
    PlayerNation->setAccessibleName(QStringLiteral("Player nation"));
    PlayerNation->setGeometry(Right, 152, 135, 22);
    Multiplayer = new QCheckBox(QStringLiteral("Multiplayer"), this);
    Multiplayer->setObjectName(QStringLiteral("Multiplayer"));
    Multiplayer->setFont(LabelFont());
    Multiplayer->setGeometry(Right, 180, 135, 20);

    AddLabel(QStringLiteral("Date"), Right, 204);
    Date = new QDateEdit(this);
    Date->setObjectName(QStringLiteral("Date"));
    Date->setAccessibleName(QStringLiteral("Date"));
    Date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Date->setCalendarPopup(true);
    Date->setGeometry(Right, 220, 135, 22);
    connect(Date, &QDateEdit::dateChanged, this, [this](QDate date) { DateChange(date); });
    new TTypedDate(Date);

    // The key to the colours.
    int y = 250;
    // The swatches appear in the order side 1, side 0, side 2, each named by its ALLIANCE entry.
    for (int side : {1, 0, 2}) {
        auto* swatch = new QLabel(this);
        swatch->setGeometry(Right, y + 2, 12, 12);
        swatch->setStyleSheet(
            QStringLiteral("background: %1; border: 1px solid black;").arg(SideColor(side).name()));
        SmallLabel(this, QString::fromLatin1(NameOf(ALLIANCE, side)), Right + 18, y + 1);
        y += 18;
    }

    connect(Panel4, &TCommandPanel::clicked, this, [this] { Panel4Click(); });
    connect(Panel1, &TCommandPanel::clicked, this, [this] { done(2); });
    connect(Header, &THeader::clicked, this, [this] { done(2); });
    connect(Panel11, &TCommandPanel::clicked, this, [this] { Panel11Click(); });
    connect(Panel2, &TCommandPanel::clicked, this, [this] { Panel2Click(); });

    // Tab order runs from the commands through the time controls, the picture and each nation
    // panel to the player, multiplayer and date controls.
    setTabOrder(Panel4, Panel1);
    setTabOrder(Panel1, Panel11);
    setTabOrder(Panel11, Panel2);
    setTabOrder(Panel2, Time);
    setTabOrder(Time, Hours);
    setTabOrder(Hours, Minutes);
    setTabOrder(Minutes, Seconds);
    setTabOrder(Seconds, TimeOfDay);
    setTabOrder(TimeOfDay, Allegiance);
    QWidget* previous = Allegiance;
    for (TNationPanel* panel : NationPanels) {
        setTabOrder(previous, panel);
        previous = panel;
    }
    setTabOrder(previous, PlayerNation);
    setTabOrder(PlayerNation, Multiplayer);
    setTabOrder(Multiplayer, Date);
}

// Returns the loop's result: 1 after " OK", and 2 after " Cancel", the header or Escape.
int TNewWorld::ShowWorld(bool editMode) {
    Prepare(editMode);
    return exec();
}

void TNewWorld::Prepare(bool editMode) {
    const TWorldRec& world = *Doc.World.Current;
    // Edit mode loads sides, time and date from the current world; a new world starts from the
    // defaults in StartWorldState.
    State = StartWorldState(world, editMode);
    Header->SetTitle(editMode ? QStringList{QStringLiteral("World")}
                              : QStringList{QStringLiteral("New"), QStringLiteral("World")});
    // The player nation and the kind are the user's until " OK"; a refresh leaves them be.
    const TNewWorldView view = NewWorldView(State, world);
    PlayerNation->clear();
    for (const std::string& item : view.PlayerNation.Items)
        PlayerNation->addItem(QString::fromStdString(item));
    PlayerNation->setCurrentIndex(view.PlayerNation.Selected);
    PlayerNation->setEnabled(view.PlayerNationEnabled);
    Multiplayer->setChecked(view.Multiplayer);
    Multiplayer->setEnabled(view.MultiplayerEnabled);
    TimeOfDay->setEnabled(view.TimeOfDayEnabled);
    Panel11->setEnabled(view.ExtrasEnabled);
    Panel2->setEnabled(view.ExtrasEnabled);
    // In edit mode the sides are fixed: the panels are disabled, the picture shows an arrow
    // cursor, and both click handlers return early.
    for (TNationPanel* panel : NationPanels) panel->setEnabled(!editMode);
    Allegiance->setCursor(editMode ? Qt::ArrowCursor : Qt::PointingHandCursor);
    CountryLabel->clear();
    ShowDate();
    Refresh();
    Panel4->setFocus();
}

void TNewWorld::Refresh() {
    const TNewWorldView view = NewWorldView(State, *Doc.World.Current);
    // The picture is coloured afresh from the artwork on every refresh.
    Allegiance->SetPicture(ColouredAllegiance(AllegianceArtwork(), State.Sides));
    for (TNationPanel* panel : NationPanels) panel->SetSide(State.Sides[panel->Tag]);
    Time->setText(QString::fromStdString(view.Time));
    // Here the box follows the time rather than the user, so its signals are blocked for the
    // change.
    const QSignalBlocker block(TimeOfDay);
    TimeOfDay->setCurrentIndex(view.TimeOfDay);
}

void TNewWorld::AllegianceMouseUp(QPoint at) {
    if (State.EditMode) return;
    // NationOnAllegiance turns the pixel into a nation, and CycleNation ignores any result outside
    // the NATION rows.
    CycleNation(State, NationOnAllegiance(at.x(), at.y()));
    Refresh();
}

void TNewWorld::AllegianceMouseMove(QPoint at) {
    // Runs for mouse moves and arrow-key steps alike.
    CountryLabel->setText(QLatin1String(NameOf(NATION, NationOnAllegiance(at.x(), at.y()))));
}

void TNewWorld::Panel5Click(int nation) {
    if (State.EditMode) return;
    CycleNation(State, nation);
    Refresh();
}

void TNewWorld::TimeOfDayChange(int item) {
    // Guards against an index outside TimeOfDayTimes, such as -1, before the table is read.
    if (item < 0 || item >= static_cast<int>(TimeOfDayTimes.size())) return;
    State.Time = TimeOfDayTimes[item];
    Refresh();
}

void TNewWorld::DateChange(QDate date) {
    // SetWorldDate checks the text and leaves the state alone if the check fails; its result is
    // not used here.
    SetWorldDate(State, date.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
}

void TNewWorld::ShowDate() {
    // Setting the date in code would otherwise fire dateChanged and write the date back through
    // DateChange.
    const QSignalBlocker block(Date);
    // A date the calendar cannot show (31/02 is read from files) stays in the state as it is
    // until the user picks another.
    const QDate date =
        QDate::fromString(QString::fromStdString(State.Date), QStringLiteral("dd/MM/yyyy"));
    if (date.isValid()) Date->setDate(date);
    // Disabled only when editing a world of Kind 2; a new world always has the date field enabled.
    Date->setEnabled(Doc.World.Current->Kind != 2 || !State.EditMode);
}

void TNewWorld::HoursClick(const TUpDown* upDown, bool up) {
    if (!upDown) return;
    // The step wraps across midnight: Hours down from 00:30:00 (1800) gives StepTime(1800, -3600),
    // which is SecondsPerDay - 1800 and shows as 23:30:00.
    State.Time = StepTime(State.Time, up ? upDown->Tag : -upDown->Tag);
    Refresh();
}

void TNewWorld::Panel4Click() {
    if (State.EditMode) {
        // Editing changes only time and date. A new world resets the world record and clears both
        // mission tables before the import preset is passed on.
        ApplyWorldTime(Doc, State);
    } else {
        const bool multiplayer = Multiplayer->isChecked();
        ApplyNewWorld(Doc, State, PlayerNation->currentIndex(), multiplayer);
        if (PresetImport) PresetImport(ImportPresetFor(multiplayer));
    }
    // Both callbacks are optional and skipped when unset.
    if (Repaint) Repaint();
    done(1);
}

void TNewWorld::Panel11Click() {
    // The enabled check also covers calls that do not come from a click; Panel11 is enabled only
    // when editing a world whose Kind is not 2.
    if (!Failures || !Panel11->isEnabled()) return;
    // Opens the child form 20 pixels down and to the right of this dialog.
    Failures->move(pos() + QPoint(20, 20));
    Failures->ShowFailures();
}

void TNewWorld::Panel2Click() {
    if (!Completions || !Panel2->isEnabled()) return;
    Completions->move(pos() + QPoint(20, 20));
    Completions->ShowCompletions();
}

void TNewWorld::keyPressEvent(QKeyEvent* event) {
    // Return and Enter act as " OK" from any control, and Escape acts as " Cancel".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Panel4Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
