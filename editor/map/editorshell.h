#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "files/briefing.h"

class TMapView;
class TMess;
struct TEditorWindows;
struct TMainSettings;

// The main window as the dialogs, the set-up and the wizard see it. They are made by the
// window shell and reach it only through this, so they never depend on the shell itself.
class TEditorShell {
public:
    // The left panel's width and the top bar's height: forms open beside and below them.
    static constexpr int TopBarHeight = 40;
    static constexpr int LeftPanelWidth = 212;

    // The main window: owner of message boxes, the frame forms are placed against.
    virtual QWidget& Window() = 0;
    // Where dialogs opened from the map or the command panel go (screen coordinates).
    virtual QPoint DialogPosition() const = 0;
    // Where the load/save form and the set-up window go: the same offset, from the window's
    // frame.
    QPoint FormPosition() {
        return Window().pos() + QPoint(LeftPanelWidth + 10, TopBarHeight + 44);
    }
    // The other windows.
    virtual TEditorWindows& EditorWindows() = 0;
    // The message box every question goes through: the one set in place of the program's
    // (tests answer it), else the program's own.
    virtual TMess& MessBox() = 0;
    // The editor's message box, owned by the main window, OK only.
    virtual void Prompt(const QString& text) = 0;
    // The map view: its model holds the zoom and the visible part of the map.
    virtual TMapView& MapView() = 0;
    // The map redraws from the document.
    virtual void Invalidate() = 0;
    // The command panel's enabled and pressed states follow the document and the windows.
    virtual void RefreshPanel() = 0;
    // After a successful load: the layers that show a mission, its briefing, the whole map.
    virtual void MissionLoaded(const TStyledText& briefing) = 0;
    // The user's briefing, and its editor over the map.
    virtual TStyledText BriefingText() const = 0;
    virtual void OpenBriefingEditor() = 0;
    // The settings: applied to the window, and as the window stands now.
    virtual void ApplySettings(const TMainSettings& settings) = 0;
    virtual TMainSettings CurrentSettings() = 0;
    // The game folder text (for the game program).
    virtual QString GameFolderText() const = 0;
    virtual void SetGameFolderText(const QString& text) = 0;
    // The undo history: records a pending change now; or the document was loaded from or
    // written to its files.
    virtual void CheckHistory() = 0;
    virtual void HistorySaved(bool loaded) = 0;

protected:
    ~TEditorShell() = default;
};
