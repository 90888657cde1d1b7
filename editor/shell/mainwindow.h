#pragma once

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

#include "document/document.h"
#include "document/geometry.h"
#include "files/briefing.h"
#include "map/clockbar.h"
#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "map/mainsettings.h"
#include "map/mapart.h"
#include "map/mapview.h"
#include "map/picking.h"
#include "shell/briefingeditor.h"
#include "shell/mapmouse.h"
#include "shell/panelpages.h"

class QAction;
class QMenu;
class QMimeData;
class TCredits;
class TLegend;
class TMess;
class TPanelButton;
class TPanelWell;
class TSkinButton;

// The editor's borderless, skinned main window: frame pictures around the map
// viewport, the status panels, the window buttons and the 25 ms redraw timer.
class TMain : public QWidget, public TEditorShell {
    Q_OBJECT

public:
    static constexpr int RightEdgeWidth = 20;
    static constexpr int BottomBarHeight = 20;

    explicit TMain(Document& document, QWidget* parent = nullptr);

    // Window placement, map view and view presets from the settings file.
    void ApplySettings(const TMainSettings& settings) override;
    // Shows the whole map once the window has its size (after a load).
    void ShowWholeMap();
    void Invalidate() override { Map->Invalidate(); }
    // After a successful load: the layers that show a mission, its briefing, the whole map.
    void MissionLoaded(const TStyledText& briefing) override;
    // The settings as the window stands: its restored placement and state, the map's view and
    // switches, and the presets after the current view went back into the one it came from.
    TMainSettings CurrentSettings() override;
    // The editor's message box, owned by this window, OK only.
    void Prompt(const QString& text) override;
    // The message box set in place of the program's (tests answer it).
    TMess* Mess = nullptr;
    // The other windows, filled in by CreateEditorWindows.
    TEditorWindows Windows;
    // VORKA.INI, set before CreateEditorWindows (the program: in the folder current at start).
    // Empty keeps the settings in memory only, as tests want.
    QString SettingsFile;

    // The viewport rectangle in window coordinates for a window of this size.
    static QRect ViewportFor(QSize client);
    // Where dialogs opened from the map or the command panel go (screen coordinates): 44
    // pixels below the top bar and 10 pixels right of the left panel.
    QPoint DialogPosition() const override;

    // The layers of the current view setting that picking looks at.
    TPickLayers PickLayers() const;
    // Sets or clears the Altitudes flag of the current view setting and redraws.
    void SetAltitudeView(bool on);
    // Shows or hides the threat rings (the "Threats" button and the key T).
    void ToggleThreats();
    // The map's pop-up menu at a screen point, for the map position under it (map units).
    void OpenGeneralPopup(QPoint global, double mapX, double mapY);
    // Selects a flight or ground group (Kind, Mission, Slot) as a click on its symbol does and
    // centres the map on the given waypoint (the first when it has none such), zooming in to 8
    // when zoomed out further. False when the object no longer exists.
    bool GoToObject(const TPickRec& object, int waypoint = 0, bool leg = false);

    QMenu* GeneralPopup = nullptr;
    QAction* PlaceMission1 = nullptr;
    QAction* PlaceGroundunit1 = nullptr;
    QAction* Search1 = nullptr;
    QAction* Deselectall1 = nullptr;
    // The mouse and keyboard on the map.
    TMapMouse Mouse;

    TMapView* Map = nullptr;
    // The mission clock's time bar over the bottom of the map; hidden while the clock is off.
    TClockBar* ClockBar = nullptr;
    QLabel* XPos = nullptr;
    QLabel* YPos = nullptr;
    QLabel* GeoPos = nullptr; // latitude and longitude under the mouse
    QLabel* Status = nullptr;
    QLabel* KeyStat = nullptr;
    QLabel* MyHint = nullptr;
    QWidget* SystemPanel = nullptr;
    TSkinButton* Minimize = nullptr;
    TSkinButton* Maximize = nullptr;
    TSkinButton* SpeedClose = nullptr;
    TBriefingEdit* Briefing = nullptr;
    QTimer DrawTimer;

    // The command panels of the left panel: the fixed upper one and the ten page buttons.
    TPanelWell* Panel3 = nullptr;
    TPanelWell* Panel1 = nullptr;
    TPanelButton* CombatWizard = nullptr;
    TPanelButton* LaunchORV = nullptr;
    TPanelButton* MenuFile = nullptr;
    TPanelButton* MenuNew = nullptr;
    TPanelButton* MenuView = nullptr;
    TPanelButton* MenuSystem = nullptr;
    TPanelButton* ZoomButton = nullptr;
    std::array<TPanelButton*, PanelButtonCount> Menu{}; // Menu0 .. Menu11
    QButtonGroup MenuGroup;
    int Page = FilePage;
    // True while ZoomButton is down or Z is held.
    bool ZoomMode = false;
    // True while M is held: a left drag measures.
    bool MeasureMode = false;

    // Fills the ten buttons from the page table, then refreshes.
    void ShowPage(int page);
    // Recomputes enabled and pressed states; after every command and whenever the document or
    // the windows may have changed.
    void RefreshPanel() override;
    TPanelInputs PanelInputs() const;
    void RunCommand(int page, int button);

    // The briefing editor over the map: editable at 11 point with the text page.
    void OpenBriefingEditor() override;
    // Help: parks the briefing in brief.vrk and shows vorka.txt read-only.
    void ShowReadMe();
    // Back: hides the editor; after the read-me the parked briefing returns.
    void CloseBriefing();
    // The user's briefing, also while the read-me is shown in its place.
    TStyledText BriefingText() const override;
    // Puts another briefing in place of the user's (another mission's, or an undone state's);
    // while the read-me is shown, it is what Back brings back.
    void ReplaceBriefing(const TStyledText& text);

    TCredits* Credits = nullptr;
    void StartCredits();
    void StopCredits();
    bool CreditsShown() const;

    // Fit: zoom mode off, the whole map, animated.
    void FitMap();

    // The game folder text (for the game program), and the folder of vorka.txt and brief.vrk.
    QString GameFolder;

    // What the other windows reach through TEditorShell.
    QWidget& Window() override { return *this; }
    TEditorWindows& EditorWindows() override { return Windows; }
    TMess& MessBox() override;
    TMapView& MapView() override { return *Map; }
    QString GameFolderText() const override { return GameFolder; }
    void SetGameFolderText(const QString& text) override { GameFolder = text; }
    void CheckHistory() override;
    void HistorySaved(bool loaded) override;
    QDir WorkFolder = QDir::current();
    // The running program's folder: an installed copy's read-me is found from it when the
    // working folder has none.
    QString ProgramFolder = QCoreApplication::applicationDirPath();
    QString ReadMePath() const;
    // The symbol legend, created with the other windows.
    TLegend* Legend = nullptr;

    std::array<TView, ViewCount> Views;
    int ViewNumber = 0;
    bool BlinkPhase = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    // The one package file a drag carries; empty when it carries anything else.
    static QString DroppedPackage(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePanels();
    // What of the document the panel's enabling depends on: no world, or the world's kind.
    int DocumentState() const;
    void ClearCommand();
    void DrawTimerTimer();
    void PaintFrames(QPainter& painter);
    void PaintMissionLine(QPainter& painter);
    void ToggleMaximized();

    Document& Doc;
    TMapArt Art;
    std::array<QPixmap, 12> Frames; // Frame1 .. Frame12
    std::array<QPixmap, 4> MissType;
    int BlinkCounter = 0;
    bool WholeMapPending = false;
    TStyledText ParkedBriefing; // the briefing while the read-me is shown
    bool ReadMeShown = false;
    int PanelDocumentState = -1;   // DocumentState() at the last refresh
    double PopupX = 0, PopupY = 0; // map units where the pop-up menu was opened
};
