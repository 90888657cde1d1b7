/*
 * Creates the editor's windows and commands as children of the main window and wires them into
 * main.Windows, the callback table through which the main window opens them. CreateEditorWindows
 * builds them in a set order: first the wizard, Import, Setup and the property dialogs, then the
 * ground, world and package commands, then the edit history, which wraps the open callbacks
 * registered before it, and last Find, the clipboard commands and the check windows, which connect
 * to the history's Changed signal. A registration moved after CreateEditHistory would lose the
 * unsaved-changes question, and Find created before it would have no history to connect to.
 */
#include "shell/createwindows.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

#include "dialogs/completions.h"
#include "dialogs/failures.h"
#include "dialogs/find.h"
#include "dialogs/importpreset.h"
#include "dialogs/legend.h"
#include "dialogs/loadout.h"
#include "dialogs/missionprop.h"
#include "dialogs/mobileprop.h"
#include "dialogs/newmission.h"
#include "dialogs/newmobile.h"
#include "dialogs/newworld.h"
#include "dialogs/planeprop.h"
#include "dialogs/target.h"
#include "dialogs/wpprop.h"
#include "files/briefing.h"
#include "map/search.h"
#include "map/selectfrom.h"
#include "setup/gamefolder.h"
#include "setup/import.h"
#include "setup/launch.h"
#include "setup/setup.h"
#include "shell/checkwindows.h"
#include "shell/clipcommands.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/packagecommands.h"
#include "shell/startmission.h"
#include "widgets/mess.h"
#include "wizard/generator.h"

namespace {

// Where the command panel's modal dialogs open: over the top-left corner of the map.
void PlaceOverMap(TMain& main, QWidget& dialog) {
    // The dialog is moved on each open, so it follows the main window wherever that has gone.
    dialog.move(main.FormPosition());
}

void CreateGroundWindows(TMain& main, Document& document) {
    auto* mobileProp = new TMobileProp(document, &main);
    mobileProp->Messages = main.Mess;
    mobileProp->MapChanged = [&main] { main.Invalidate(); };
    mobileProp->VisibleMapWidth = [&main] { return main.Map->Model.VisibleMapPixels(); };
    main.Windows.SetProp(TPropId::MobileProp, mobileProp);

    auto* newMobile = new TNewMobile(document, &main);
    main.Windows.OpenNewMobile = [&main, newMobile](bool atPoint, int32_t x, int32_t y) {
        const TMapViewModel& m = main.Map->Model;
        const TMapPoint at = NewGroupPoint(atPoint, {x, y}, m.CenterX, m.CenterY, m.Zoom);
        PlaceOverMap(main, *newMobile);
        // Only result 1 from Execute repaints the map.
        if (newMobile->Execute(at) == 1) main.Invalidate();
    };
}

void CreateWorldWindows(TMain& main, Document& document) {
    auto* newWorld = new TNewWorld(document, &main);
    // The failures and completions dialogs are handed to the world dialog but parented to main.
    newWorld->Failures = new TFailures(document, &main);
    newWorld->Completions = new TCompletions(document, &main);
    newWorld->Repaint = [&main] { main.Invalidate(); };
    // The preset callback is looked up when it is called, and an unset one leaves the preset
    // unused.
    newWorld->PresetImport = [&main](const TImportPreset& preset) {
        if (main.Windows.PresetLoadSave) main.Windows.PresetLoadSave(preset);
    };
    main.Windows.OpenWorld = [&main, newWorld](bool editMode) {
        PlaceOverMap(main, *newWorld);
        // A new world is a new mission: the last one's briefing is not its own.
        if (newWorld->ShowWorld(editMode) == 1 && !editMode) main.ReplaceBriefing({});
    };
}

// Undo, redo and the recovery copy over every window's edits. The commands that replace the
// document ask first when it holds unsaved changes.
void CreateEditHistory(TMain& main, Document& document) {
    auto* history = new TEditHistory(document, main.Windows, &main);
    main.Windows.History = history;
    main.Windows.RecordStep = [history](const std::string& label) { history->RecordStep(label); };
    // The recovery copy sits beside the settings file, so /games/VORKA.INI gives
    // /games/vorka.recovery.
    history->RecoveryPath = QFileInfo(main.SettingsFile)
                                .absoluteDir()
                                .filePath(QStringLiteral("vorka.recovery"))
                                .toStdString();
    // The briefing is kept in the history as the file's lines; SetBriefing hands it back through
    // MissionLoaded, while RestoreBriefing only replaces the text.
    history->BriefingLines = [&main] { return SaveBriefing(main.BriefingText()); };
    history->SetBriefing = [&main](const std::vector<std::string>& lines) {
        main.MissionLoaded(LoadBriefing(lines));
    };
    history->RestoreBriefing = [&main](const std::vector<std::string>& lines) {
        main.ReplaceBriefing(LoadBriefing(lines));
    };
    // The slot a Save writes to is that of the mission's own files: found again in the lists,
    // or chosen in the form when no slot names them.
    history->FilesRestored = [&main](const TWorldRec& world) {
        TImport* import = main.Windows.Import;
        // Without Import there is no home slot to keep.
        if (!import) return;
        const std::string files(GetText(world.PdlFile));
        const TListedMission listed =
            TImportModel::NeedsForm(world)
                ? TListedMission{}
                : FindListedMission(main.GameFolderText().toStdString(), files);
        // The home is kept only when a slot was found and its list type equals the world's Kind.
        if (listed.Slot >= 0 && static_cast<int>(listed.Type) == world.Kind)
            import->Model.SetHome(listed.Type, listed.Group, listed.Slot);
        else
            import->Model.ForgetHome();
    };
    QObject::connect(history, &TEditHistory::Changed, &main, [&main, history] {
        // The title's modified mark, the map and the panel all follow each history change.
        main.setWindowModified(history->Modified());
        main.Invalidate();
        main.RefreshPanel();
        main.update();
    });
    // askFirst wraps an open action so that it runs only when OfferSave for that occasion agrees.
    const auto askFirst = [history](TSaveOccasion occasion, std::function<void()> open) {
        return [history, occasion, open = std::move(open)] {
            if (history->OfferSave(occasion)) open();
        };
    };
    if (auto open = main.Windows.OpenWorld)
        main.Windows.OpenWorld = [open, ask = askFirst(TSaveOccasion::NewMission, [open] {
                                            open(false);
                                        })](bool editMode) { editMode ? open(true) : ask(); };
    if (auto open = main.Windows.OpenLoadSave)
        main.Windows.OpenLoadSave = [open, ask = askFirst(TSaveOccasion::Loading, [open] {
                                               open(false);
                                           })](bool saveMode) { saveMode ? open(true) : ask(); };
    if (main.Windows.OpenWizard)
        main.Windows.OpenWizard = askFirst(TSaveOccasion::Wizard, main.Windows.OpenWizard);
    // An installed package is loaded in place of the mission.
    if (auto install = main.Windows.InstallPackage)
        main.Windows.InstallPackage = [history, install](const std::string& file) {
            if (history->OfferSave(TSaveOccasion::Loading)) install(file);
        };
    history->Install();
}

// The Find window follows every recorded change of the document while it is open.
void CreateFindWindow(TMain& main, Document& document) {
    auto* find = new TFind(document, &main);
    find->GoTo = [&main](const TPickRec& object) { main.GoToObject(object); };
    main.Windows.OpenFind = [&main, find] {
        PlaceOverMap(main, *find);
        find->Open();
    };
    // main.Windows.History is set by CreateEditHistory, which therefore must run before this.
    QObject::connect(main.Windows.History, &TEditHistory::Changed, find, [find] {
        if (find->isVisible()) find->Relist();
    });
}

} // namespace

void CreateEditorWindows(TMain& main, Document& document) {
    WatchModalWindows();
    // Each window registers itself here, in the order of creation.
    auto* wizard = new TGenerator(document, &main);
    wizard->MessBox = main.Mess;
    wizard->GameFolder = [&main] {
        return main.Windows.GameFolder ? main.Windows.GameFolder() : std::string();
    };
    // CreateEditHistory later wraps this callback with the unsaved-changes question.
    main.Windows.OpenWizard = [&main, wizard] { RunCombatWizard(main, *wizard); };

    auto* import = new TImport(main, document, &main);
    main.Windows.Import = import;
    // Import's flag is the opposite of saveMode.
    main.Windows.OpenLoadSave = [import](bool saveMode) { import->OpenLoadSave(!saveMode); };
    main.Windows.SaveCurrent = [import] { return import->SaveCurrentMission(); };
    // The preset only fills the form: the slot it names is still chosen by the user.
    main.Windows.PresetLoadSave = [import](const TImportPreset& preset) {
        import->Preset(preset.MissionType == 1 ? TListType::Multiplayer : TListType::Training,
                       preset.MissionGroup, QString::fromStdString(preset.MissionName));
    };
    // The wizard gets the same preset callback, so it also fills the Import form without choosing
    // the slot.
    wizard->PrepareImport = main.Windows.PresetLoadSave;

    // TSetup reads the settings file as it is constructed, so the settings are in place before the
    // later windows are created.
    auto* setup = new TSetup(main, main.SettingsFile, &main);
    main.Windows.OpenSetup = [setup](bool firstStart) { setup->OpenSetup(firstStart); };
    main.Windows.GameFolder = [setup] { return setup->Folder().toStdString(); };
    main.Windows.FirstActivation = [setup] { setup->FirstActivation(); };
    // Launching is offered only when the game program exists in Setup's folder.
    main.Windows.CanLaunch = [setup] { return GameProgramExists(setup->Folder().toStdString()); };
    main.Windows.Launch = [&main, import] { LaunchORV(main, *import); };
    main.Windows.Closing = [&main, setup] {
        // Cancelled, or a save that did not complete, keeps the window, the mission and its
        // recovery copy.
        if (main.Windows.History && !main.Windows.History->OfferSave()) return false;
        // The settings are written only when the close goes ahead.
        setup->WriteSettings();
        return true;
    };

    main.Windows.SetProp(TPropId::Loadout, new TLoadout(document, main, &main));
    main.Windows.SetProp(TPropId::MissionProp, new TMissionProp(document, main, &main));
    auto* newMission = new TNewMission(document, main, &main);
    main.Windows.OpenNewMission = [&main, newMission](bool atPoint, int32_t x, int32_t y) {
        PlaceOverMap(main, *newMission);
        // A clicked point is divided by 2048 for Execute, and -1 for both coordinates means no
        // point.
        newMission->Execute(atPoint ? x / 2048 : -1, atPoint ? y / 2048 : -1);
    };
    main.Windows.SetProp(TPropId::PlaneProp, new TPlaneProp(document, main, &main));
    main.Windows.SetProp(TPropId::Target, new TTarget(document, main, &main));
    main.Windows.SetProp(TPropId::WpProp, new TWpProp(document, main, &main));
    main.Legend = new TLegend(&main);
    auto* search = new TSearch(document, &main);
    search->SelectFrom = new TSelectFrom(&main);
    search->MessBox = main.Mess;
    search->Owner = &main;
    main.Windows.Search = search;
    CreateGroundWindows(main, document);
    CreateWorldWindows(main, document);
    CreatePackageCommands(main, document);
    // Last, so that it guards the commands registered above.
    CreateEditHistory(main, document);
    CreateFindWindow(main, document);
    // TClipCommands binds its keys in its constructor and is parented to main, so nothing else
    // needs to hold it.
    new TClipCommands(main, document);
    // Called last, it ends with a panel refresh once every command is registered.
    CreateCheckWindows(main, document);
}
