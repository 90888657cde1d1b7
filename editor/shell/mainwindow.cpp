/*
 * Builds and runs the editor's frameless main window: the map view with its clock bar, the status
 * readouts, the window buttons, the briefing editor, the credits screen, the command panels and a
 * right-click popup. It paints the skinned frame, the mission-type picture and the mission title
 * itself. Mouse and key input go to the Mouse handler, including keys caught from child widgets by
 * an application-wide event filter. A 25 ms timer drives blinking, map animation and panel
 * refreshes when the document changes. The Windows callbacks are optional, and each use checks for
 * them or goes through the panel's enabling.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "shell/credits.h"
#include "shell/edithistory.h"
#include "shell/packagecommands.h"
#include "shell/skinbutton.h"
#include "widgets/fonts.h"
#include "widgets/mess.h"
#include "widgets/readout.h"
#include "widgets/theme.h"

namespace {
constexpr int TimerMs = 25;
// With a 25 ms tick, the blink phase flips every sixth tick, which is every 150 ms.
constexpr int BlinkMs = 150;
constexpr int SystemPanelRight = 85; // the window buttons' distance from the right edge
constexpr int StatusMaxWidth = 300;
constexpr int GeoPosWidth = 116;
constexpr QPoint MissTypeAt(34, 416); // below the command well

// Returns a null pixmap when the skin resource is missing. PaintStrip and paintEvent both allow
// for that.
QPixmap SkinPicture(const QString& name) {
    return QPixmap(QStringLiteral(":/skin/%1.png").arg(name));
}

// A frame strip: the start picture, the middle tiled, the end picture (horizontal or vertical).
void PaintStrip(QPainter& p, const QRect& area, const QPixmap& start, const QPixmap& middle,
                const QPixmap& end, bool horizontal, const QColor& fallback) {
    if (middle.isNull())
        p.fillRect(area, fallback);
    else
        p.drawTiledPixmap(area, middle);
    if (!start.isNull()) p.drawPixmap(area.topLeft(), start);
    if (!end.isNull()) {
        p.drawPixmap(horizontal ? QPoint(area.right() + 1 - end.width(), area.top())
                                : QPoint(area.left(), area.bottom() + 1 - end.height()),
                     end);
    }
}

// Creates one read-only readout for the bottom bar with a fixed height of 16. The caption is
// passed through to TReadout.
QLabel* StatusPanel(QWidget* parent, const char* name, const QString& caption,
                    const QString& text) {
    auto* panel = new TReadout(caption, text, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFont(PointFont(TFace::MSSansSerif, 8));
    panel->setStyleSheet(QStringLiteral(
        "QLabel { color: #e8e2b8; background: #1e2319; border: 1px solid #55604a;"
        " border-top-color: #0e100c; border-left-color: #0e100c; padding: 0 4px; }"));
    panel->setFixedHeight(16);
    return panel;
}
} // namespace

// Creates every child widget, the popup menu and the timer. CreatePanels comes after Map,
// ClockBar, Briefing and Credits, because its first ShowPage refreshes the panel from them.
TMain::TMain(Document& document, QWidget* parent)
    : QWidget(parent), Mouse(*this, document), Doc(document) {
    setWindowFlag(Qt::FramelessWindowHint);
    // Qt replaces [*] with its modified marker when windowModified is set, and shows nothing
    // otherwise.
    setWindowTitle(QStringLiteral("Vorka[*]"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(640, 480);
    setMouseTracking(true);
    // A mission package dropped on the window is installed.
    setAcceptDrops(true);

    Art = LoadMapArt();
    // Frame1 to Frame12 are stored at indices 0 to 11, and MissType0 to MissType3 at 0 to 3, the
    // range of DocumentState.
    for (int i = 0; i < 12; ++i)
        Frames[static_cast<size_t>(i)] = SkinPicture(QStringLiteral("Frame%1").arg(i + 1));
    for (int i = 0; i < 4; ++i)
        MissType[static_cast<size_t>(i)] = SkinPicture(QStringLiteral("MissType%1").arg(i));

    Map = new TMapView(Doc, Art, this);
    ClockBar = new TClockBar(Doc, *Map, this);
    ClockBar->Changed = [this] { RefreshPanel(); };
    Map->State.View = DefaultView(0);
    Views = {DefaultView(0), DefaultView(1), DefaultView(2), DefaultView(3)};

    XPos = StatusPanel(this, "XPos", QStringLiteral("Map x"), QStringLiteral("   0.00"));
    YPos = StatusPanel(this, "YPos", QStringLiteral("Map y"), QStringLiteral("   0.00"));
    Status = StatusPanel(this, "Status", QStringLiteral("Status"), QStringLiteral(" No object"));
    XPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    YPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GeoPos = StatusPanel(this, "GeoPos", QStringLiteral("Latitude and longitude"), QString());
    KeyStat = StatusPanel(this, "KeyStat", QStringLiteral("Modifier keys"), QStringLiteral("SCA"));
    // KeyStat starts hidden, and resizeEvent places GeoPos at the same x.
    KeyStat->hide();
    MyHint = new QLabel(this);
    MyHint->setStyleSheet(
        QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; }"));
    MyHint->hide();

    SystemPanel = new QWidget(this);
    Minimize = new TSkinButton(TSkinButton::Glyph::Minimize, SystemPanel);
    Maximize = new TSkinButton(TSkinButton::Glyph::Maximize, SystemPanel);
    SpeedClose = new TSkinButton(TSkinButton::Glyph::Close, SystemPanel);
    Minimize->move(0, 0);
    Maximize->move(26, 0);
    SpeedClose->move(52, 0);
    // The three 20-high buttons sit 26 apart. The panel is 76 wide, so with SystemPanelRight at 85
    // it ends 9 pixels from the window's right edge.
    SystemPanel->resize(76, 20);
    Minimize->setToolTip(QStringLiteral("Minimize"));
    Maximize->setToolTip(QStringLiteral("Maximize"));
    SpeedClose->setToolTip(QStringLiteral("Exit VORKA"));
    connect(Minimize, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(Maximize, &QAbstractButton::clicked, this, &TMain::ToggleMaximized);
    connect(SpeedClose, &QAbstractButton::clicked, this, &QWidget::close);

    Briefing = new TBriefingEdit(this);
    Briefing->setObjectName(QStringLiteral("Briefing"));
    Briefing->hide();
    Credits = new TCredits(Art.BackGround, this);
    connect(Credits, &TCredits::Finished, this, &TMain::StopCredits);
    CreatePanels();

    GeneralPopup = new QMenu(this);
    GeneralPopup->setObjectName(QStringLiteral("GeneralPopup"));
    auto addItem = [this](const char* name, const QString& caption) {
        QAction* item = GeneralPopup->addAction(caption);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    PlaceMission1 = addItem("PlaceMission1", QStringLiteral("Place Mission"));
    PlaceGroundunit1 = addItem("PlaceGroundunit1", QStringLiteral("Place Groundunit"));
    Search1 = addItem("Search1", QStringLiteral("Search"));
    Deselectall1 = addItem("Deselectall1", QStringLiteral("Deselect all"));
    // The creation dialogs take the click position in whole map pixels.
    auto wholePixel = [](double units) {
        // Truncates toward zero to a multiple of UnitsPerPixel. If that were 10, 57.9 would become
        // 50 and -57.9 would become -50.
        return static_cast<int32_t>(units / UnitsPerPixel) * UnitsPerPixel;
    };
    connect(PlaceMission1, &QAction::triggered, this, [this, wholePixel] {
        if (!Windows.OpenNewMission) return;
        Windows.OpenNewMission(true, wholePixel(PopupX), wholePixel(PopupY));
        Map->Invalidate();
    });
    connect(PlaceGroundunit1, &QAction::triggered, this, [this, wholePixel] {
        if (!Windows.OpenNewMobile) return;
        Windows.OpenNewMobile(true, wholePixel(PopupX), wholePixel(PopupY));
        Map->Invalidate();
    });
    connect(Deselectall1, &QAction::triggered, this, [this] {
        SelectInBox(Doc, -1, -1, -1, -1);
        Map->Invalidate();
    });
    // Every event in the application now passes through eventFilter first.
    qApp->installEventFilter(this);

    DrawTimer.setInterval(TimerMs);
    connect(&DrawTimer, &QTimer::timeout, this, &TMain::DrawTimerTimer);
    DrawTimer.start();
}

// Returns the area inside the frame bars where the map, briefing and credits go. Width and height
// are clamped at 0 for a window smaller than the frame.
QRect TMain::ViewportFor(QSize client) {
    return QRect(LeftPanelWidth, TopBarHeight,
                 std::max(0, client.width() - LeftPanelWidth - RightEdgeWidth),
                 std::max(0, client.height() - TopBarHeight - BottomBarHeight));
}

// Restores the window and map from saved settings. The window state is reset first, so setGeometry
// sets the normal bounds before any maximizing. Only a saved state of 2 (maximized) is restored,
// so a minimized window opens normal. View 0 becomes current.
void TMain::ApplySettings(const TMainSettings& settings) {
    setWindowState(Qt::WindowNoState);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    setGeometry(FitToScreens(settings.Bounds, screens));
    if (settings.WindowState == 2) setWindowState(Qt::WindowMaximized);
    GameFolder = settings.GameFolder;
    Views = settings.Views;
    ViewNumber = 0;
    Map->State.View = Views[0];
    Map->State.ViewNumber = ViewNumber;
    Map->State.SecondStyle = settings.MapType;
    Map->State.Borders = settings.Borders;
    Map->State.Threats = settings.Threats;
    Map->Model.Place(settings.CenterX, settings.CenterY, settings.Zoom);
    RefreshPanel();
}

// Before the map has a width, the fit is deferred. showEvent and resizeEvent carry it out once the
// viewport exists.
void TMain::ShowWholeMap() {
    if (Map->Model.ViewportWidth() > 0)
        Map->ShowWholeMap();
    else
        WholeMapPending = true;
}

void TMain::MissionLoaded(const TStyledText& briefing) {
    TView& view = Map->State.View;
    // A mission with both planes and mobiles hidden opens with planes shown.
    if (!view.Planes && !view.Mobiles) view.Planes = true;
    ReplaceBriefing(briefing);
    ShowWholeMap();
    RefreshPanel();
    Map->Invalidate();
    update();
}

// Writes the current view back into its slot first, clamped to the valid range, so the saved views
// include unsaved toggles. Bounds come from normalGeometry while maximized or minimized, so the
// next start gets the unmaximized size.
TMainSettings TMain::CurrentSettings() {
    Views[static_cast<size_t>(std::clamp(ViewNumber, 0, ViewCount - 1))] = Map->State.View;
    TMainSettings s;
    const bool restored = isMaximized() || isMinimized();
    s.Bounds = restored && normalGeometry().isValid() ? normalGeometry() : geometry();
    s.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    s.Zoom = Map->Model.Zoom;
    s.CenterX = Map->Model.CenterX;
    s.CenterY = Map->Model.CenterY;
    s.MapType = Map->State.SecondStyle;
    s.Borders = Map->State.Borders;
    s.Threats = Map->State.Threats;
    s.Views = Views;
    return s;
}

void TMain::closeEvent(QCloseEvent* event) {
    // A Closing callback that returns false cancels the close.
    if (Windows.Closing && !Windows.Closing()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TMain::Prompt(const QString& text) {
    MessBox().Prompt(this, text, 1);
}

void TMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (WholeMapPending && Map->Model.ViewportWidth() > 0) {
        WholeMapPending = false;
        Map->ShowWholeMap();
    }
}

// Lays out every child against the new size. The status readout runs from statusLeft to just
// inside the bottom-right corner picture (Frame9), is at most StatusMaxWidth wide and never starts
// left of GeoPos's end. The briefing covers the top three quarters of the viewport.
void TMain::resizeEvent(QResizeEvent*) {
    const QRect viewport = ViewportFor(size());
    Map->setGeometry(viewport);
    ClockBar->setGeometry(viewport.left(), viewport.bottom() + 1 - TClockBar::BarHeight,
                          viewport.width(), TClockBar::BarHeight);
    SystemPanel->move(width() - SystemPanelRight, (TopBarHeight - SystemPanel->height()) / 2);
    const int barTop = height() - BottomBarHeight + (BottomBarHeight - XPos->height()) / 2;
    XPos->setGeometry(LeftPanelWidth + 4, barTop, 64, XPos->height());
    YPos->setGeometry(LeftPanelWidth + 72, barTop, 64, YPos->height());
    KeyStat->setGeometry(LeftPanelWidth + 140, barTop, 36, KeyStat->height());
    GeoPos->setGeometry(LeftPanelWidth + 140, barTop, GeoPosWidth, GeoPos->height());
    const int corner = Frames[8].isNull() ? RightEdgeWidth : Frames[8].width();
    const int statusRight = width() - corner - 8;
    const int statusLeft =
        std::max(LeftPanelWidth + 144 + GeoPosWidth, statusRight - StatusMaxWidth);
    Status->setGeometry(statusLeft, barTop, std::max(0, statusRight - statusLeft),
                        Status->height());
    Briefing->setGeometry(viewport.left(), viewport.top(), viewport.width(),
                          viewport.height() * 3 / 4);
    Credits->setGeometry(viewport);
    if (WholeMapPending && isVisible()) {
        WholeMapPending = false;
        Map->ShowWholeMap();
    }
    Map->Invalidate();
    update();
}

// Each 25 ms tick advances the blink phase, samples the modifier keys, steps the map model and
// repaints it at once when it changed. It also ticks the credits and refreshes the panel when the
// document state differs from the one it last showed.
void TMain::DrawTimerTimer() {
    BlinkCounter += TimerMs;
    if (BlinkCounter >= BlinkMs) {
        BlinkCounter = 0;
        BlinkPhase = !BlinkPhase;
    }
    // Ctrl switches between moving one waypoint and the whole route without a mouse move.
    Mouse.Resample(QGuiApplication::keyboardModifiers(), false);
    Map->Model.Tick();
    if (Map->Model.Dirty && Map->isVisible()) {
        Map->repaint();
        // The picture moved under the mouse: describe what is under it now.
        if (!Mouse.LeftDown && !Mouse.RightDown)
            Mouse.Resample(QGuiApplication::keyboardModifiers(), true);
    }
    Credits->Tick(BlinkPhase);
    if (DocumentState() != PanelDocumentState) RefreshPanel();
}

// Draws the four frame strips. The top and bottom bars span the full width, and the left and right
// strips fill only the height between them, using Frame1-3 top, 4-6 left, 10-12 right and 7-9
// bottom.
void TMain::PaintFrames(QPainter& p) {
    const int w = width(), h = height();
    const QColor fallback(52, 60, 44);
    auto frame = [this](int n) -> const QPixmap& { return Frames[static_cast<size_t>(n - 1)]; };
    PaintStrip(p, QRect(0, 0, w, TopBarHeight), frame(1), frame(2), frame(3), true, fallback);
    PaintStrip(p, QRect(0, TopBarHeight, LeftPanelWidth, h - TopBarHeight - BottomBarHeight),
               frame(4), frame(5), frame(6), false, fallback);
    PaintStrip(
        p,
        QRect(w - RightEdgeWidth, TopBarHeight, RightEdgeWidth, h - TopBarHeight - BottomBarHeight),
        frame(10), frame(11), frame(12), false, fallback);
    PaintStrip(p, QRect(0, h - BottomBarHeight, w, BottomBarHeight), frame(7), frame(8), frame(9),
               true, fallback);
}

void TMain::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintFrames(p);
    // Picks the same index that DocumentState returns, and the range check keeps it inside
    // MissType.
    const int kind = Doc.World.Defined ? Doc.World.Current->Kind + 1 : 0;
    if (kind >= 0 && kind < 4 && !MissType[static_cast<size_t>(kind)].isNull())
        p.drawPixmap(MissTypeAt, MissType[static_cast<size_t>(kind)]);
    PaintMissionLine(p);
}

void TMain::PaintMissionLine(QPainter& p) {
    // The mission's title over the map, and whether it holds changes no file has yet.
    const bool modified = Windows.History && Windows.History->Modified();
    // The title falls back to the world's PdlFile name when it has no title, and nothing is drawn
    // when no world is defined or the top bar has no room.
    if (!Doc.World.Defined) return;
    QString title = QString::fromLatin1(GetText(Doc.World.Current->Title));
    if (title.isEmpty()) title = QString::fromLatin1(GetText(Doc.World.Current->PdlFile));
    const int left = LeftPanelWidth + 8;
    const int right = width() - SystemPanelRight - 12;
    if (right <= left) return;
    p.setFont(FaceFont(TFace::MSSansSerif, 13, true));
    const QFontMetrics metrics(p.font());
    const QString marker = modified ? QStringLiteral("  \u25cf unsaved changes") : QString();
    const int markerWidth = metrics.horizontalAdvance(marker);
    // The title is shortened with an ellipsis so that the unsaved marker still fits before the
    // window buttons.
    const QString shown =
        metrics.elidedText(title, Qt::ElideRight, std::max(0, right - left - markerWidth));
    // Centres the text vertically in the top bar. For example, with a bar 30 high, ascent 13 and
    // descent 3, the baseline is (30 + 10) / 2 = 20.
    const int baseline = (TopBarHeight + metrics.ascent() - metrics.descent()) / 2;
    p.setPen(CaptionTextColor());
    p.drawText(left, baseline, shown);
    if (modified) {
        p.setPen(AccentColor());
        p.drawText(left + metrics.horizontalAdvance(shown), baseline, marker);
    }
}

void TMain::ToggleMaximized() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TMain::mousePressEvent(QMouseEvent* event) {
    Mouse.Press(event->position().toPoint(), event->globalPosition().toPoint(), event->button(),
                event->modifiers());
}

void TMain::mouseMoveEvent(QMouseEvent* event) {
    Mouse.Move(event->position().toPoint(), event->globalPosition().toPoint(), event->modifiers());
}

void TMain::mouseReleaseEvent(QMouseEvent* event) {
    Mouse.Release(event->position().toPoint(), event->globalPosition().toPoint(), event->button(),
                  event->modifiers());
}

void TMain::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the top bar maximizes or restores, as a title bar would, since the window
    // has no system frame.
    if (event->position().y() < TopBarHeight) {
        ToggleMaximized();
        return;
    }
    // The toolkit turns a quick second press into a double click: on the map it is a press
    // like any other, so that a click followed at once by a drag still drags.
    Mouse.Press(event->position().toPoint(), event->globalPosition().toPoint(), event->button(),
                event->modifiers());
}

void TMain::keyPressEvent(QKeyEvent* event) {
    if (!Mouse.KeyPress(event)) QWidget::keyPressEvent(event);
}

void TMain::keyReleaseEvent(QKeyEvent* event) {
    if (!Mouse.KeyRelease(event)) QWidget::keyReleaseEvent(event);
}

// The main window sees the keys before its controls do.
bool TMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Text fields (the briefing editor) keep their letters.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched != this &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
        !static_cast<QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled)) {
        auto* key = static_cast<QKeyEvent*>(event);
        return type == QEvent::KeyPress ? Mouse.KeyPress(key) : Mouse.KeyRelease(key);
    }
    return QWidget::eventFilter(watched, event);
}

TMess& TMain::MessBox() {
    // Uses the message box set on this window when there is one, and the shared one otherwise.
    return Mess ? *Mess : ::Mess();
}

void TMain::CheckHistory() {
    if (Windows.History) Windows.History->Check();
}

void TMain::HistorySaved(bool loaded) {
    if (Windows.History) Windows.History->Saved(loaded);
}

QPoint TMain::DialogPosition() const {
    return mapToGlobal(QPoint(LeftPanelWidth + 10, TopBarHeight + 44));
}

TPickLayers TMain::PickLayers() const {
    const TView& view = Map->State.View;
    TPickLayers layers;
    layers.Planes = view.Planes;
    layers.Mobiles = view.Mobiles;
    layers.Waypoints = view.Waypoints;
    layers.Airfields = view.Airfields;
    layers.Statics = view.Statics;
    layers.Altitudes = view.Altitudes;
    layers.Neutrals = view.Neutrals;
    return layers;
}

// The change is also written into the current view's slot in Views, so stepping away and back
// keeps it.
void TMain::SetAltitudeView(bool on) {
    if (Map->State.View.Altitudes == on) return;
    Map->State.View.Altitudes = on;
    if (ViewNumber >= 0 && ViewNumber < ViewCount)
        Views[static_cast<size_t>(ViewNumber)].Altitudes = on;
    Map->Invalidate();
    RefreshPanel(); // the "Altitudes" button shows the view's state
}

void TMain::ToggleThreats() {
    Map->State.Threats = !Map->State.Threats;
    Map->Invalidate();
    Map->update();
    RefreshPanel();
}

// Keeps the clicked map position for the Place actions, which read PopupX and PopupY when they
// fire.
void TMain::OpenGeneralPopup(QPoint global, double mapX, double mapY) {
    PopupX = mapX;
    PopupY = mapY;
    const bool defined = Doc.World.Defined;
    const bool placeable = defined && Doc.World.Current->Kind != 2; // not in a campaign
    PlaceMission1->setEnabled(placeable && bool(Windows.OpenNewMission));
    PlaceGroundunit1->setEnabled(placeable && bool(Windows.OpenNewMobile));
    Search1->setEnabled(false);
    Deselectall1->setEnabled(defined);
    GeneralPopup->popup(global);
}

// Accepts only a single local file that IsPackageFile recognizes, and returns an empty string for
// anything else.
QString TMain::DroppedPackage(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() && IsPackageFile(url.toLocalFile()) ? url.toLocalFile() : QString();
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    // Without an install callback the drag is not accepted, so the drop is refused before it
    // happens.
    if (Windows.InstallPackage && !DroppedPackage(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
    const QString file = DroppedPackage(event->mimeData());
    if (file.isEmpty() || !Windows.InstallPackage) return;
    event->acceptProposedAction();
    // After the drop has ended: the install asks questions in windows of its own.
    QTimer::singleShot(0, this, [this, file] {
        Windows.InstallPackage(file.toStdString());
        RefreshPanel();
        Map->Invalidate();
    });
}
