#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "setup/importmodel.h"
#include "widgets/dialogframe.h"

class Document;
class TEditorShell;
class TMess;

// The load/save form: a mission type, a group of its list and a slot to load from or save
// into. Its rules live in TImportModel; this window shows that state and passes the handlers on.
//
// For the windows that prepare a save (new world, wizard): Preset() puts the form on a type,
// group and slot with a mission name, and LoadGenerated() reads the wizard's file set as a
// training or multiplayer mission.
class TImport : public TDialogFrame {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 400;
    static constexpr int ClientHeight = 262;

    TImport(TEditorShell& main, Document& document, QWidget* parent = nullptr);

    // Prepares and shows the form (modal) in load or save mode (Save as); a campaign mission
    // in save mode is saved at once instead.
    void OpenLoadSave(bool loadMode);
    // The main window's Save: the form for a mission no slot holds yet, else straight to the
    // world's files. True when the mission was written.
    bool SaveCurrentMission();
    // Every save of the editor goes through here (Save, Save as, Launch, the question before
    // closing). `chooseSlot` always shows the form. Nothing is written without a defined
    // world. True when the mission was written.
    bool SaveMission(bool chooseSlot);

    // See TImportModel::Preset.
    void Preset(TListType type, int group, const QString& missionName);
    // Reads the wizard's set `base` as a mission of the type; false (after telling why) when it
    // could not be read, with the document unchanged.
    bool LoadGenerated(const QString& base, TListType type);

    // The form in install mode for a package that was read and checked: its kind's list, its
    // title, the first free slot chosen. True when it was installed and loaded.
    bool OpenInstall(TPackage package);

    // Handlers.
    void MissionTypeChange();
    void MissionGroupChange();
    void AvailMissionsMouseDown(int index);
    void AvailMissionsDblClick();
    void Panel4Click();
    void Panel1Click();
    // Runs when the form closes with its result: the load or the save.
    void FormHide(bool ok);

    TImportModel Model;
    // What the last load or save through this window came to.
    TImportOutcome::TKind LastKind = TImportOutcome::TKind::Nothing;

    QLabel* MissionNameHeader;
    QLineEdit* MissionName;
    QLabel* MissionTypeLabel;
    QComboBox* MissionType;
    QLabel* MissionGroupLabel;
    QComboBox* MissionGroup;
    QLabel* AvailMissionsLabel;
    QListWidget* AvailMissions;
    TCommandPanel* Panel4; // " OK"
    TCommandPanel* Panel1; // " Cancel"

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the form modally in load or save mode.
    void ShowForm(bool loadMode);
    // Shows the model's state in the controls.
    void ShowModel();
    void ShowOK();
    TMess& Box() const;
    bool RowSelected(int row) const;
    void Report(const TImportOutcome& outcome);
    // Shows the opened model under `title` and runs the form, `focus` first.
    void Present(const QString& title, QWidget* focus);
    // Tells, once, what an interrupted save in the game folder came to.
    void TellRecovered();
    void TakeGameFolder();
    int32_t Now() const;

    TEditorShell& Main;
    Document& Doc;
    bool Filling = false;
};
