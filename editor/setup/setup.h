#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "map/mainsettings.h"
#include "widgets/dialogframe.h"

class TEditorShell;

// The set-up window: where the game is, and the preparation of its folder for add-ons. It owns
// the settings file: reading it at start and writing it whenever the window is used and when the
// main window closes.
class TSetup : public TDialogFrame {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 428;
    // Tall enough for the header's "First Time" column.
    static constexpr int ClientHeight = 250;

    // iniPath: VORKA.INI in the folder that is current at start; empty keeps the settings in
    // memory only. Reads the settings at once.
    TSetup(TEditorShell& main, const QString& iniPath, QWidget* parent = nullptr);

    // Writes the settings, then shows the window modally; the header tells the mode.
    void OpenSetup(bool firstStart);
    // Reads the file and applies it to the main window and this window's game folder. Returns
    // whether the settings were ever written (Setup/Valid).
    bool ReadSettings();
    // Writes the settings as the editor stands; a failure is told with the message box.
    bool WriteSettings();
    // The first activation of the main window: read again, and without valid settings run the
    // set-up in first-start mode and take what it wrote; then open the game folder.
    void FirstActivation();
    // Opening the game folder: a save there that a crash interrupted is finished or undone, and
    // the user is told so.
    void OpenGameFolder();

    // The game folder text; it ends with a separator. The main window holds it, and the
    // GameFolder edit shows it.
    QString Folder() const;
    QString IniPath() const { return FIniPath; }

    // Browse: choose the game program and prepare its folder.
    void SpeedButton1Click();
    void Panel2Click();
    void Panel1Click();

    // The open-file dialog, asked for the game program starting in a folder; returns the chosen
    // path or nothing. Tests replace it.
    std::function<QString(const QString& startFolder)> ChooseProgram;

    QLabel* Picture;
    QLabel* LocationLabel;
    QLineEdit* GameFolder;
    QPushButton* SpeedButton1;
    TCommandPanel* Panel2; // " OK"
    TCommandPanel* Panel1; // " Cancel"
    bool FirstStart = false;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Ask(const QString& text, int buttons);

    TEditorShell& Main;
    QString FIniPath;
};
