#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <array>

#include "document/document.h"
#include "files/briefing.h"
#include "map/editorwindows.h"
#include "map/mainsettings.h"
#include "map/mapart.h"
#include "map/mapview.h"

class TMess;
class TSkinButton;

// The editor's borderless, skinned main window: frame pictures around the map
// viewport, the status panels, the window buttons and the 25 ms redraw timer.
class TMain : public QWidget {
    Q_OBJECT

public:
    static constexpr int TopBarHeight = 40;
    static constexpr int LeftPanelWidth = 212;
    static constexpr int RightEdgeWidth = 20;
    static constexpr int BottomBarHeight = 20;

    explicit TMain(Document& document, QWidget* parent = nullptr);

    // Window placement, map view and view presets from the settings file.
    void ApplySettings(const TMainSettings& settings);
    // Shows the whole map once the window has its size (after a load).
    void ShowWholeMap();
    void Invalidate() { Map->Invalidate(); }
    // After a successful load: the layers that show a mission, its briefing, the whole map.
    void MissionLoaded(const TStyledText& briefing);
    // The editor's message box, owned by this window, OK only.
    void Prompt(const QString& text);
    TMess* Mess = nullptr;
    // The other windows, filled in by CreateEditorWindows.
    TEditorWindows Windows;

    // The viewport rectangle in window coordinates for a window of this size.
    static QRect ViewportFor(QSize client);

    TMapView* Map = nullptr;
    QLabel* XPos = nullptr;
    QLabel* YPos = nullptr;
    QLabel* Status = nullptr;
    QLabel* KeyStat = nullptr;
    QLabel* MyHint = nullptr;
    QWidget* SystemPanel = nullptr;
    TSkinButton* Minimize = nullptr;
    TSkinButton* Maximize = nullptr;
    TSkinButton* SpeedClose = nullptr;
    QTextEdit* Briefing = nullptr;
    QTimer DrawTimer;

    std::array<TView, ViewCount> Views;
    int ViewNumber = 0;
    bool BlinkPhase = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DrawTimerTimer();
    void PaintFrames(QPainter& painter);
    void ToggleMaximized();

    enum class Drag { None, Moving, Sizing };

    Document& Doc;
    TMapArt Art;
    std::array<QPixmap, 12> Frames; // Frame1 .. Frame12
    std::array<QPixmap, 4> MissType;
    int BlinkCounter = 0;
    bool WholeMapPending = false;
    Drag Dragging = Drag::None;
    QPoint DragOffset;
    QSize DragStartSize;
};
