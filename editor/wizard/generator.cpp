/*
 * Runs the Combat Wizard, a five-page dialog whose choices are kept in one State record. Each
 * control change runs Collect, which copies the widgets into State, and then Refresh, which asks
 * RefreshWizard for a view of that State and writes the view and State back into the widgets; the
 * Refreshing flag stops the signals that those writes raise from running the cycle again. Page
 * moves and image clicks change State through the library's wizard functions. When WizardNext
 * returns an action, Generate has an external library write the mission into the game's wizard
 * folder, loads it into the document and accepts the dialog. RunCombatWizard then shows the result
 * in the editor shell.
 */
#include "wizard/generator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTime>

#include <algorithm>
#include <filesystem>

#include "document/document.h"
#include "files/commitrecord.h"
#include "files/gamepaths.h"
#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "map/mapview.h"
#include "widgets/fonts.h"
#include "widgets/mess.h"
#include "widgets/theme.h"
#include "wizard/wizardart.h"
#include "wizard/wizardlibrary.h"

namespace {

constexpr int ClientWidth = 438;
constexpr int ClientHeight = 338;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 28;
// Pages start 3 pixels right of the caption column that the frame paints down the left side.
constexpr int PageLeft = TDialogFrame::ColumnWidth + 3;
// Leaves the bottom strip for the button row: 338 - 28 - 8 = 302 pixels of page height.
constexpr int PageHeight = ClientHeight - ButtonHeight - 8;
// Upper bound on the zoom that RunCombatWizard gives the map after a load; the zoom is the smaller
// of this and PlaceView's.
constexpr double WizardViewZoom = 8;

// The generator shows its information box over the wizard that called it.
TGenerator* Calling = nullptr;

QFont TitleFont() {
    return FaceFont(TFace::Arial, 18, true);
}

// Every page title sits at the same top-left spot, sized to its text.
QLabel* Title(QWidget* page, const QString& text) {
    auto* label = new QLabel(text, page);
    label->setFont(TitleFont());
    label->move(6, 4);
    label->adjustSize();
    return label;
}

// Sized to its text, so callers can read width() straight after the call and centre the label
// under an image.
QLabel* Caption(QWidget* page, const QString& text, int x, int y) {
    auto* label = new QLabel(text, page);
    label->setFont(LabelFont());
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Returns the same pointer so it can wrap a constructor. The tooltip is set only when a hint is
// given, so an empty hint keeps any existing tooltip.
template <typename T> T* Named(T* widget, const QString& name, const QString& hint = {}) {
    widget->setObjectName(name);
    if (!hint.isEmpty()) widget->setToolTip(hint);
    return widget;
}

QCheckBox* CheckBox(QWidget* page, const QString& name, const QString& caption, const QString& hint,
                    int x, int y) {
    auto* box = Named(new QCheckBox(caption, page), name, hint);
    box->setAccessibleName(caption);
    box->move(x, y);
    box->adjustSize();
    return box;
}

QRadioButton* Radio(QWidget* page, const QString& name, const QString& caption, const QString& hint,
                    int x, int y) {
    auto* radio = Named(new QRadioButton(caption, page), name, hint);
    radio->setAccessibleName(caption);
    radio->move(x, y);
    radio->adjustSize();
    return radio;
}

// A fixed 150 x 22 sunken label in the caption colours, with no text of its own; Refresh fills it
// from the view.
QLabel* InfoPanel(QWidget* page, const QString& name, const QString& hint, int x, int y) {
    auto* panel = Named(new QLabel(page), name, hint);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ActiveCaptionColor());
    palette.setColor(QPalette::WindowText, CaptionTextColor());
    panel->setPalette(palette);
    panel->setFont(CommandFont());
    panel->setGeometry(x, y, 150, 22);
    return panel;
}

} // namespace

// --- TWizardSlider -----------------------------------------------------------------------------

TWizardSlider::TWizardSlider(int minimum, int maximum, QWidget* parent) : QProgressBar(parent) {
    // The progress bar serves only as storage for the range and value; paintEvent below draws the
    // whole control.
    setRange(minimum, maximum);
    setTextVisible(false);
    // Strong focus is what lets the arrow and page keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// Turns a mouse x into a value through SliderPosition. Moved fires only when the value really
// changes, so a drag inside one step starts no refresh. A setValue from Refresh never emits Moved,
// because only this method and keyPressEvent emit it.
void TWizardSlider::SetFromMouse(int x) {
    const int position = SliderPosition(minimum(), maximum(), x, width());
    if (position == value()) return;
    setValue(position);
    emit Moved();
}

void TWizardSlider::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag. A release of any button ends it.
    if (event->button() != Qt::LeftButton) return;
    Dragging = true;
    SetFromMouse(event->position().toPoint().x());
}

void TWizardSlider::mouseMoveEvent(QMouseEvent* event) {
    if (Dragging) SetFromMouse(event->position().toPoint().x());
}

void TWizardSlider::mouseReleaseEvent(QMouseEvent*) {
    Dragging = false;
}

// Arrows move one step and page keys ten, clamped to the range. For example, 95 with a maximum of
// 99 goes to 99 on Page Up, not 105. Other keys go to the base class.
void TWizardSlider::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_PageDown:
        step = -10;
        break;
    case Qt::Key_PageUp:
        step = 10;
        break;
    default:
        QProgressBar::keyPressEvent(event);
        return;
    }
    // At either end the clamp returns the current value, so the check below skips both the repaint
    // and the signal.
    const int position = std::clamp(value() + step, minimum(), maximum());
    if (position == value()) return;
    setValue(position);
    emit Moved();
}

void TWizardSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, isEnabled() ? QColor(0x2a, 0x2e, 0x24) : QColor(0x9a, 0x98, 0x8a));
    // The span is at least 1, so a slider whose minimum equals its maximum cannot divide by zero.
    const int span = std::max(1, maximum() - minimum());
    // The filled width is a share of the inner width, which is 2 pixels narrower on each side. For
    // example, width 180, range 2..99 and value 50 give 176 * 48 / 97 = 87 pixels.
    const int filled = (r.width() - 4) * (value() - minimum()) / span;
    QLinearGradient bar(0, 0, 0, r.height());
    // A disabled slider draws its bar in a grey instead of the accent amber.
    const QColor lit = isEnabled() ? AccentColor() : QColor(0xc0, 0xbc, 0xaa);
    bar.setColorAt(0, lit.lighter(130));
    bar.setColorAt(1, lit.darker(120));
    p.fillRect(QRect(2, 2, filled, r.height() - 4), bar);
    if (hasFocus()) {
        p.setPen(QPen(CaptionTextColor(), 1, Qt::DotLine));
        // The dotted frame marks keyboard focus, because the filled bar has no focus look of its
        // own.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// --- TWizardImage ------------------------------------------------------------------------------

TWizardImage::TWizardImage(int tag, QSize size, QWidget* parent)
    : QAbstractButton(parent), Tag(tag) {
    // The button takes the size of its pictures; paintEvent draws the picture unscaled at the
    // origin.
    resize(size);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TWizardImage::SetPicture(const QImage& picture) {
    // Stores the picture and schedules a repaint. Refresh calls this on every pass, even when the
    // picture has not changed.
    FPicture = picture;
    update();
}

void TWizardImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
    if (hasFocus()) {
        p.setPen(QPen(CaptionTextColor(), 1, Qt::DotLine));
        // The focus frame is inset so that it falls inside the picture's edge.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

// --- TGenerator --------------------------------------------------------------------------------

TGenerator::TGenerator(Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("Combat"), QStringLiteral("Wizard")}, ClientWidth, ClientHeight,
                   parent),
      LibraryFolder(ProgramLibraryFolder()), Doc(document), KindImages(CombatKindImages()),
      StrikePictures(StrikeImages()), AirfieldPictures(AirfieldImages()),
      Random(std::random_device{}()) {
    // The object name, like the Named calls below, gives each control a stable name to look it up
    // by.
    setObjectName(QStringLiteral("TGenerator"));
    // The labels of the kinds not chosen, and disabled boxes, read as switched off.
    QPalette palette = this->palette();
    // Captions are plain labels, so setEnabled(false) on them shows this colour; that is how the
    // kinds and strikes that are not chosen read as switched off.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8e, 0x8b, 0x7c));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8e, 0x8b, 0x7c));
    setPalette(palette);
    // A click on the caption column closes the wizard the same way Cancel would.
    connect(Header, &THeader::clicked, this, &QDialog::reject);

    // The pages are added in order, so stack index 0 to 4 must match the Page number that
    // RefreshWizard returns.
    Level = Named(new QStackedWidget(this), QStringLiteral("Level"));
    Level->setGeometry(PageLeft, 0, ClientWidth - PageLeft, PageHeight);
    Level->addWidget(MissionTypePage());
    Level->addWidget(Air2AirPage());
    Level->addWidget(TargetPage());
    Level->addWidget(DifficultyPage());
    Level->addWidget(BasesPage());

    auto button = [this](const QString& caption, int x) {
        auto* b = Named(new QPushButton(caption, this), caption);
        b->setFont(FaceFont(TFace::MSSansSerif, 13, true));
        b->setGeometry(x, ClientHeight - ButtonHeight - 4, ButtonWidth, ButtonHeight);
        b->setAccessibleName(caption);
        return b;
    };
    // The two buttons sit at the bottom right: Next at x 352 and Previous at x 268, with 8 pixels
    // between them.
    Previous = button(QStringLiteral("Previous"), ClientWidth - 2 * ButtonWidth - 10);
    Next = button(QStringLiteral("Next"), ClientWidth - ButtonWidth - 6);
    // Makes Enter press Next.
    Next->setDefault(true);
    connect(Previous, &QPushButton::clicked, this, &TGenerator::PreviousClick);
    connect(Next, &QPushButton::clicked, this, &TGenerator::NextClick);

    // Every other control only records its value and refreshes.
    auto refreshOn = [this](auto* widget, auto signal) {
        // Refresh sets every control from State, which fires toggled and currentIndexChanged.
        // Without the guard, each of those would run Collect on widgets that Refresh had only
        // partly updated, and Refresh would start again inside itself.
        connect(widget, signal, this, [this] {
            if (Refreshing) return;
            Collect();
            Refresh();
        });
    };
    for (TWizardSlider* s : {A2AComplexity, A2ADifficulty, Proximity, Complexity, Difficulty})
        refreshOn(s, &TWizardSlider::Moved);
    // The image buttons and the Home radios are left out here; each has its own click handler that
    // changes State through the library.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             GunsOnly, Missiles, RandomLoadout, RandomMission, UFO, Brief1, IncludeAwacs,
             IncludeFailures, StartInAir, Multiplay, Brief2, FlyAsLead, FlyAsWingman, FlyAsAwacs})
        refreshOn(b, &QAbstractButton::toggled);
    refreshOn(TimeOfDay, &QComboBox::currentIndexChanged);
    // The first view is built from the State that the constructor left, before any control has
    // been read.
    Refresh();
}

void TGenerator::PlaceHeader() {
    // The caption column runs the full height of the dialog at the frame's column width.
    Header->setGeometry(0, 0, ColumnWidth, height());
}

// Lays out a caption, a 180 x 14 bar 16 pixels below it, and end labels 32 pixels below it. The
// high label is right-aligned to the bar's right edge at x 188; a label 40 pixels wide goes to x
// 148. Each end label is sized again after its font changes, because Caption sized it in the label
// font.
TWizardSlider* TGenerator::AddSlider(QWidget* page, const QString& caption, int minimum,
                                     int maximum, const QString& low, const QString& high, int y) {
    Caption(page, caption, 8, y);
    auto* slider = new TWizardSlider(minimum, maximum, page);
    slider->setAccessibleName(caption);
    slider->setGeometry(8, y + 16, 180, 14);
    auto* lowLabel = Caption(page, low, 8, y + 32);
    lowLabel->setFont(FaceFont(TFace::MSSansSerif, 10));
    lowLabel->adjustSize();
    auto* highLabel = Caption(page, high, 0, y + 32);
    highLabel->setFont(FaceFont(TFace::MSSansSerif, 10));
    highLabel->adjustSize();
    highLabel->move(8 + 180 - highLabel->width(), y + 32);
    return slider;
}

QWidget* TGenerator::MissionTypePage() {
    auto* page = Named(new QWidget, QStringLiteral("MissionType"));
    Title(page, QStringLiteral("Add On Type"));
    const char* labels[3] = {"Quick Combat", "Advanced Combat", "Surprise"};
    const char* hints[3] = {"Create Quick Combat Mission", "Create Advanced Combat Mission",
                            "Create Surprise Mission"};
    for (int k = 0; k < 3; ++k) {
        // The tag k runs from 0 to 2, the same number that MissionTypeClick casts to TCombatKind.
        auto* image = Named(new TWizardImage(k, QSize(KindImageWidth, KindImageHeight), page),
                            QStringLiteral("MissionType%1").arg(k), QString::fromLatin1(hints[k]));
        image->setAccessibleName(QString::fromLatin1(labels[k]));
        image->move(6 + k * (KindImageWidth + 12), 70);
        connect(image, &QAbstractButton::clicked, this, [this, k] { MissionTypeClick(k); });
        MissionType[k] = image;
        auto* label = Caption(page, QString::fromLatin1(labels[k]), 0, 70 + KindImageHeight + 8);
        // Centres the caption under its image, using the width that Caption has just computed.
        label->move(image->x() + (KindImageWidth - label->width()) / 2, label->y());
        MissionTypeLabel[k] = label;
    }
    return page;
}

QWidget* TGenerator::Air2AirPage() {
    auto* page = Named(new QWidget, QStringLiteral("Air2Air"));
    Title(page, QStringLiteral("Air 2 Air Mission"));
    // The three sliders keep their own ranges: 2..99, 30..99 and 1..9. Refresh writes State back
    // into them, so State must stay within these ranges.
    A2AComplexity = Named(AddSlider(page, QStringLiteral("Complexity"), 2, 99,
                                    QStringLiteral("Simple"), QStringLiteral("Complex"), 42),
                          QStringLiteral("A2AComplexity"));
    A2ADifficulty = Named(AddSlider(page, QStringLiteral("Difficulty"), 30, 99,
                                    QStringLiteral("Easy"), QStringLiteral("Hard"), 92),
                          QStringLiteral("A2ADifficulty"));
    Proximity = Named(AddSlider(page, QStringLiteral("Proximity"), 1, 9, QStringLiteral("Near"),
                                QStringLiteral("Far"), 142),
                      QStringLiteral("Proximity"));
    Caption(page, QStringLiteral("Weapons"), 212, 42);
    // These three radios are the only ones with this page as parent, so Qt's auto-exclusion makes
    // them one group. The Fly As radios and the Home radios form their own groups on their pages.
    GunsOnly = Radio(page, QStringLiteral("GunsOnly"), QStringLiteral("Guns Only"), {}, 212, 60);
    Missiles = Radio(page, QStringLiteral("Missiles"), QStringLiteral("Missiles"), {}, 212, 80);
    RandomLoadout =
        Radio(page, QStringLiteral("RandomLoadout"), QStringLiteral("Random"), {}, 212, 100);
    RandomMission = CheckBox(page, QStringLiteral("RandomMission"),
                             QStringLiteral("Create Random Mission"), {}, 8, 204);
    UFO = CheckBox(page, QStringLiteral("UFO"), QStringLiteral("UFO Mission"), {}, 8, 226);
    Brief1 = CheckBox(page, QStringLiteral("Brief1"), QStringLiteral("View Briefing"), {}, 8, 248);
    return page;
}

QWidget* TGenerator::TargetPage() {
    auto* page = Named(new QWidget, QStringLiteral("Target"));
    Title(page, QStringLiteral("Mission Type"));
    // A 3 x 3 grid with columns 112 pixels apart and rows 84 apart. Each image carries
    // StrikeTags[k] as its tag, but the click handler passes the index k.
    for (int k = 0; k < 9; ++k) {
        const int column = k % 3, row = k / 3;
        const QString label = QString::fromLatin1(StrikeLabels[k]);
        auto* image =
            Named(new TWizardImage(StrikeTags[k], QSize(StrikeImageWidth, StrikeImageHeight), page),
                  QStringLiteral("Strike%1").arg(k));
        image->setAccessibleName(label);
        image->move(22 + column * 112, 38 + row * 84);
        connect(image, &QAbstractButton::clicked, this, [this, k] { StrikeClick(k); });
        Strike[k] = image;
        auto* caption = Caption(page, label, 0, image->y() + StrikeImageHeight + 4);
        caption->move(image->x() + (StrikeImageWidth - caption->width()) / 2, caption->y());
        StrikeLabel[k] = caption;
    }
    return page;
}

QWidget* TGenerator::DifficultyPage() {
    auto* page = Named(new QWidget, QStringLiteral("Difficulty"));
    Title(page, QStringLiteral("Settings"));
    // These sliders differ from the Air 2 Air ones: Complexity is 10..99 and Difficulty is 1..80.
    Complexity = Named(AddSlider(page, QStringLiteral("Complexity"), 10, 99,
                                 QStringLiteral("Simple"), QStringLiteral("Complex"), 42),
                       QStringLiteral("Complexity"), QStringLiteral("Set Mission Complexity"));
    Difficulty = Named(AddSlider(page, QStringLiteral("Difficulty"), 1, 80, QStringLiteral("Easy"),
                                 QStringLiteral("Hard"), 92),
                       QStringLiteral("Difficulty"), QStringLiteral("Set Mission Difficulty"));
    IncludeAwacs = CheckBox(page, QStringLiteral("IncludeAwacs"), QStringLiteral("Include Awacs"),
                            QStringLiteral("Include Awacs in Mission"), 206, 42);
    IncludeFailures =
        CheckBox(page, QStringLiteral("IncludeFailures"), QStringLiteral("Include Failures"),
                 QStringLiteral("Player plane will experience Failures"), 206, 64);
    StartInAir = CheckBox(page, QStringLiteral("StartInAir"), QStringLiteral("Start in Air"),
                          QStringLiteral("Skip to air"), 206, 86);
    Multiplay = CheckBox(page, QStringLiteral("Multiplay"), QStringLiteral("Multiplay Mission"),
                         QStringLiteral("Create as Multiplay Mission"), 206, 108);
    Brief2 =
        CheckBox(page, QStringLiteral("Brief2"), QStringLiteral("View Briefing"), {}, 206, 130);
    FlyAsLead = Radio(page, QStringLiteral("FlyAsLead"), QStringLiteral("Fly as Lead"),
                      QStringLiteral("Create normal Mission, fly as Lead"), 8, 146);
    FlyAsWingman = Radio(page, QStringLiteral("FlyAsWingman"), QStringLiteral("Fly as Wingman"),
                         QStringLiteral("Create normal Mission, fly as Wingman"), 8, 166);
    FlyAsAwacs = Radio(page, QStringLiteral("FlyAsAwacs"), QStringLiteral("Fly as Awacs"),
                       QStringLiteral("Create Awacs Mission"), 8, 186);
    Caption(page, QStringLiteral("Time of Day"), 206, 170);
    TimeOfDay = Named(new QComboBox(page), QStringLiteral("TimeOfDay"));
    TimeOfDay->setAccessibleName(QStringLiteral("Time of Day"));
    // The combo's item index is what Collect stores as State.TimeOfDay, so TimesOfDay's order
    // fixes the meaning of that number.
    for (const char* t : TimesOfDay) TimeOfDay->addItem(QString::fromLatin1(t));
    TimeOfDay->setGeometry(206, 188, 130, 22);
    return page;
}

QWidget* TGenerator::BasesPage() {
    auto* page = Named(new QWidget, QStringLiteral("Bases"));
    Title(page, QStringLiteral("Airfields"));
    // Each country's airfields in a row beside its name.
    const struct {
        const char* Country;
        int First, Count;
    } rows[3] = {{"Ethiopia", 0, 3}, {"Djibouti", 3, 1}, {"Yemen", 4, 2}};
    for (int r = 0; r < 3; ++r) {
        const int y = 40 + r * 52;
        Caption(page, QString::fromLatin1(rows[r].Country), 8, y + 13);
        for (int j = 0; j < rows[r].Count; ++j) {
            const int i = rows[r].First + j;
            const QString name = QString::fromLatin1(AirfieldNames[i]);
            auto* image =
                Named(new TWizardImage(i, QSize(AirfieldImageSize, AirfieldImageSize), page),
                      QStringLiteral("AF%1").arg(i),
                      QStringLiteral("Change allegiance for %1 airfield").arg(name));
            image->setAccessibleName(name);
            image->move(70 + j * 46, y);
            connect(image, &QAbstractButton::clicked, this, [this, i] { AFClick(i); });
            AF[i] = image;
        }
    }
    // One Home radio per airfield, in a column to the right, each handled through ChooseHome, not
    // through the generic refresh.
    for (int i = 0; i < WizardAirfields; ++i) {
        const QString name = QString::fromLatin1(AirfieldNames[i]);
        Home[i] = Radio(page, QStringLiteral("Home%1").arg(i), name,
                        QStringLiteral("Select %1 as homebase").arg(name), 222, 42 + i * 22);
        connect(Home[i], &QAbstractButton::clicked, this, [this, i] { HomeClick(i); });
    }
    Caption(page, QStringLiteral("Homebase"), 8, 206);
    Panel1 = InfoPanel(page, QStringLiteral("Panel1"),
                       QStringLiteral("Shows players current homebase"), 8, 222);
    Caption(page, QStringLiteral("Alliance"), 172, 206);
    Panel2 = InfoPanel(page, QStringLiteral("Panel2"),
                       QStringLiteral("Shows players current alliance"), 172, 222);
    return page;
}

// Copies every control into State. Kind, PlayerKind, Home and Page are not read here; only the
// click handlers and the library functions change them.
void TGenerator::Collect() {
    State.A2AComplexity = A2AComplexity->value();
    State.A2ADifficulty = A2ADifficulty->value();
    State.Proximity = Proximity->value();
    State.GunsOnly = GunsOnly->isChecked();
    State.Missiles = Missiles->isChecked();
    State.RandomLoadout = RandomLoadout->isChecked();
    State.RandomMission = RandomMission->isChecked();
    State.UFO = UFO->isChecked();
    State.Brief1 = Brief1->isChecked();
    State.Complexity = Complexity->value();
    State.Difficulty = Difficulty->value();
    State.IncludeAwacs = IncludeAwacs->isChecked();
    State.IncludeFailures = IncludeFailures->isChecked();
    State.StartInAir = StartInAir->isChecked();
    State.Multiplay = Multiplay->isChecked();
    State.Brief2 = Brief2->isChecked();
    State.FlyAsLead = FlyAsLead->isChecked();
    State.FlyAsWingman = FlyAsWingman->isChecked();
    State.FlyAsAwacs = FlyAsAwacs->isChecked();
    State.TimeOfDay = TimeOfDay->currentIndex();
}

void TGenerator::Refresh() {
    // The view is computed before Refreshing is set. From here to the end of the method, every
    // signal the setters raise is ignored.
    const TWizardView v = RefreshWizard(State);
    Refreshing = true;
    Level->setCurrentIndex(v.Page);
    Previous->setEnabled(v.PreviousEnabled);
    Next->setText(QString::fromStdString(v.NextCaption));
    Next->setAccessibleName(Next->text());
    for (int k = 0; k < 3; ++k) {
        // The pictures come in off/on pairs, 2k for off and 2k + 1 for on; the chosen kind 1 shows
        // picture 3.
        MissionType[k]->SetPicture(KindImages.Image(2 * k + (v.KindOn[k] ? 1 : 0)));
        MissionTypeLabel[k]->setEnabled(v.KindOn[k]);
    }
    for (int k = 0; k < 9; ++k) {
        Strike[k]->SetPicture(StrikePictures.Image(2 * k + (v.StrikeOn[k] ? 1 : 0)));
        StrikeLabel[k]->setEnabled(v.StrikeOn[k]);
    }
    for (int i = 0; i < WizardAirfields; ++i) {
        AF[i]->SetPicture(AirfieldPictures.Image(v.AirfieldImage[i]));
        Home[i]->setEnabled(v.HomeEnabled[i]);
    }
    // Checking the radio for State.Home also unchecks the others in its group.
    Home[State.Home]->setChecked(true);
    Panel1->setText(QString::fromStdString(v.Panel1));
    Panel1->setAccessibleName(Panel1->text().trimmed());
    Panel2->setText(QString::fromStdString(v.Panel2));
    Panel2->setAccessibleName(Panel2->text().trimmed());

    // Writing State back into the controls shows any values the library changed, for example when
    // choosing a kind or stepping a page.
    A2AComplexity->setValue(State.A2AComplexity);
    A2ADifficulty->setValue(State.A2ADifficulty);
    Proximity->setValue(State.Proximity);
    for (TWizardSlider* s : {A2AComplexity, A2ADifficulty, Proximity})
        s->setEnabled(v.A2ASlidersEnabled);
    GunsOnly->setChecked(State.GunsOnly);
    Missiles->setChecked(State.Missiles);
    RandomLoadout->setChecked(State.RandomLoadout);
    RandomMission->setChecked(State.RandomMission);
    UFO->setChecked(State.UFO);
    Brief1->setChecked(State.Brief1);
    Complexity->setValue(State.Complexity);
    Difficulty->setValue(State.Difficulty);
    IncludeAwacs->setChecked(State.IncludeAwacs);
    IncludeFailures->setChecked(State.IncludeFailures);
    StartInAir->setChecked(State.StartInAir);
    Multiplay->setChecked(State.Multiplay);
    Multiplay->setEnabled(v.MultiplayEnabled);
    Brief2->setChecked(State.Brief2);
    FlyAsLead->setChecked(State.FlyAsLead);
    FlyAsWingman->setChecked(State.FlyAsWingman);
    FlyAsAwacs->setChecked(State.FlyAsAwacs);
    FlyAsAwacs->setEnabled(v.FlyAsAwacsEnabled);
    TimeOfDay->setCurrentIndex(State.TimeOfDay);
    Refreshing = false;
}

int TGenerator::Run() {
    // Reads the controls first, so values left from an earlier run are kept. Only the page and the
    // Next caption are reset.
    Collect();
    State.Page = 0;
    State.NextCaption = "Next";
    Refresh();
    // 1 when Generate accepted the dialog; 0 for Cancel, the header, or closing the window.
    return exec() == QDialog::Accepted ? 1 : 0;
}

bool TGenerator::WantsBriefing() const {
    // Quick Combat takes its briefing box from the Air 2 Air page and Advanced Combat from the
    // Settings page; Surprise never asks for a briefing.
    return (State.Kind == TCombatKind::QuickCombat && State.Brief1) ||
           (State.Kind == TCombatKind::AdvancedCombat && State.Brief2);
}

void TGenerator::NextClick() {
    Collect();
    const TWizardAction action = WizardNext(State);
    // The view is refreshed before generating, so the page the library's messages appear over
    // matches State. A failed Generate leaves the dialog open on that page.
    Refresh();
    if (action != TWizardAction::None) Generate(action);
}

void TGenerator::PreviousClick() {
    Collect();
    WizardPrevious(State);
    Refresh();
}

void TGenerator::MissionTypeClick(int kind) {
    Collect();
    ChooseCombatKind(State, static_cast<TCombatKind>(kind));
    Refresh();
}

void TGenerator::StrikeClick(int image) {
    Collect();
    // Stores the strike's tag, not its grid index, as the player's kind.
    State.PlayerKind = StrikeTags[image];
    Refresh();
}

void TGenerator::AFClick(int airfield) {
    Collect();
    CycleAirfield(State, airfield);
    Refresh();
}

void TGenerator::HomeClick(int airfield) {
    Collect();
    ChooseHome(State, airfield);
    Refresh();
}

void TGenerator::Tell(const QString& text) {
    // Beside the wizard: over it the box would hide the very controls the user may want to
    // change.
    (MessBox ? *MessBox : Mess()).PromptBesideWindow(window(), text, 1);
}

// Has the library's calling convention and gets no context pointer, so it finds its dialog through
// Calling. Outside a CallQuarlen run it does nothing. The two texts are joined with a marker
// between them into one prompt.
void QUARLEN_CALL TGenerator::InfoBox(const char* first, const char* second) {
    if (!Calling) return;
    // The generator's own box comes over the wizard that called it.
    (Calling->MessBox ? *Calling->MessBox : Mess())
        .Prompt(Calling,
                QString::fromLocal8Bit(first) + QStringLiteral("|n ") +
                    QString::fromLocal8Bit(second),
                1);
}

bool TGenerator::Generate(TWizardAction action) {
    const TWizardRun run = PlanWizardRun(State, action);
    // GameFolder is an optional callback; without it, or with an empty result, nothing is written.
    const std::string game = GameFolder ? GameFolder() : std::string();
    if (game.empty()) {
        Tell(QStringLiteral("No game folder is set"));
        return false;
    }
    const std::filesystem::path root = GameRoot(game);
    // A save that a crash interrupted is finished or undone before the wizard writes there.
    if (const std::string told = RecoverGameFolder(root); !told.empty())
        Tell(QString::fromStdString(told));
    if (const std::string why = EnsureGameFolder(root, "wizard"); !why.empty()) {
        Tell(QString::fromStdString(why));
        return false;
    }
    std::string folder = ResolveGamePath(root, "wizard").string();
    // The library gets the output folder as a string that ends in the platform's separator.
    folder += static_cast<char>(std::filesystem::path::preferred_separator);

    TLibraryCall call;
    if (run.Quick) {
        call = CallPelvrin(LibraryFolder, FillQuickParams(State), folder, run.BaseName);
    } else {
        // Each of the four draws is an independent uniform pick from 0 to 19, made from the
        // generator seeded once in the constructor.
        std::uniform_int_distribution<int> r(0, 19);
        TWizardDraws draws;
        draws.GroundEnemy = r(Random);
        draws.AirEnemy = r(Random);
        draws.Strike = r(Random);
        draws.AirStart = r(Random);
        TMisTexts texts;
        const TMisParams params = FillMisParams(State, draws, texts);
        // Calling is set only for the length of the call, so InfoBox reaches this dialog while
        // Quarlen runs and no dialog afterwards.
        Calling = this;
        call = CallQuarlen(LibraryFolder, params, run.Mode, folder, run.BaseName, &InfoBox);
        Calling = nullptr;
    }
    if (!call.Ok) {
        Tell(call.Message);
        return false;
    }

    TLoadRequest request;
    request.GameFolder = game;
    request.Name = run.BaseName;
    // The files are looked up by base name in the game folder just written to.
    request.FromGameFolders = false;
    // Import type 1 loads as a multiplayer mission; any other value loads as training.
    request.MissionType =
        run.Import.MissionType == 1 ? TListType::Multiplayer : TListType::Training;
    request.EntryText = run.Import.MissionName;
    // The start time is seconds since midnight; 14:30:05 gives 52205.
    request.StartTime = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    TLoadResult loaded = LoadMissionFiles(Doc, request);
    if (!loaded.Ok) {
        Tell(QString::fromStdString(loaded.Message));
        return false;
    }
    // PrepareImport is optional and receives the library's import details before the dialog
    // closes.
    if (PrepareImport) PrepareImport(run.Import);
    // Kept for RunCombatWizard, which reads the briefing and the mission's bounding box after Run
    // returns.
    Loaded = std::move(loaded);
    // accept ends exec with Accepted, so Run returns 1.
    accept();
    return true;
}

void RunCombatWizard(TEditorShell& main, TGenerator& wizard) {
    // The load/save form, once it exists, is prepared for saving what the wizard makes.
    wizard.PrepareImport = main.EditorWindows().PresetLoadSave;
    wizard.move(main.DialogPosition());
    const int result = wizard.Run();
    if (result == 1) {
        main.MissionLoaded(wizard.Loaded.Briefing);
        // The wizard's load keeps the view of the generated mission rather than the whole map,
        // though no closer than the zoom where the map picture still reads: a Quick Combat
        // starts its flights only a few map pixels apart.
        const TViewPlacement view =
            PlaceView(wizard.Loaded.Box, main.MapView().width(), main.MapView().height());
        // false asks for a direct view change. The zoom is PlaceView's fit of the mission's box,
        // capped at 8.
        main.MapView().Model.SetView(false, view.CentreX, view.CentreY,
                                     std::min(view.Zoom, WizardViewZoom));
        main.Invalidate();
        // One undo step; the mission is not in a slot yet, so it stays unsaved.
        main.CheckHistory();
    }
    // The briefing editor with its text page, whatever the wizard's result.
    if (wizard.WantsBriefing()) main.OpenBriefingEditor();
    // The main window repaints after either result, because the briefing editor may have opened
    // even when the wizard was cancelled.
    main.Window().update();
}
