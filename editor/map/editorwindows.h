#pragma once

#include <array>
#include <functional>
#include <string>

#include "map/pickrec.h"

class TEditHistory;
class TImport;
class TPropDialog;
class TSearch;
struct TImportPreset;

// The modeless property dialogs, in the order the map and the dialogs refer to them.
enum class TPropId { MissionProp, PlaneProp, WpProp, Target, Loadout, MobileProp };
constexpr int PropDialogCount = 6;

// How the main window reaches the other windows. A window that does not exist yet leaves its
// entry empty, and the command that would open it is disabled instead of doing nothing.
struct TEditorWindows {
    // The world dialog: new mode (re-initialises the world) or edit mode (time only).
    std::function<void(bool editMode)> OpenWorld;
    // The load/save form: false loads, true saves.
    std::function<void(bool saveMode)> OpenLoadSave;
    // Presets the load/save form's type, group, slot and name (a new world, a generated one).
    std::function<void(const TImportPreset&)> PresetLoadSave;
    // Saves the current mission straight to its files, or opens the form when it has none.
    // True when the mission was written.
    std::function<bool()> SaveCurrent;
    // The set-up window: first start or normal.
    std::function<void(bool firstStart)> OpenSetup;
    std::function<void()> OpenWizard;
    // The Find window: every flight and ground group, to jump to one by name.
    std::function<void()> OpenFind;
    // The creation dialogs, at a map position in map units, or without one.
    std::function<void(bool atPoint, int32_t mapX, int32_t mapY)> OpenNewMission;
    std::function<void(bool atPoint, int32_t mapX, int32_t mapY)> OpenNewMobile;
    // Saves the mission (the form for a new world) and starts the game program.
    std::function<void()> Launch;
    // True while the game program exists in the game folder (the launch command's state).
    std::function<bool()> CanLaunch;
    // The Problems window (the mission check), and the printable mission card.
    std::function<void()> OpenProblems;
    std::function<void()> WriteCard;
    // The mission as one package file, and a package file installed into the game folder
    // (an empty name: the user chooses the file).
    std::function<void()> ExportPackage;
    std::function<void(const std::string& file)> InstallPackage;
    // The game folder text of the settings; it ends with a separator.
    std::function<std::string()> GameFolder;
    // The first activation of the main window: reads the settings and, when they were never
    // written, runs the set-up in first-start mode.
    std::function<void()> FirstActivation;
    // The main window is closing: asks whether to save unsaved changes and writes the
    // settings. False keeps the window open (cancelled, or a save that did not complete).
    std::function<bool()> Closing;
    // The load/save form, for the windows that preset it (new world, wizard).
    TImport* Import = nullptr;

    std::array<TPropDialog*, PropDialogCount> Props{};
    TPropDialog* Prop(TPropId id) const { return Props[static_cast<int>(id)]; }
    void SetProp(TPropId id, TPropDialog* dialog) { Props[static_cast<int>(id)] = dialog; }

    TSearch* Search = nullptr;
    // Undo, redo and the recovery copy; every window's edits end there.
    TEditHistory* History = nullptr;
    // Records the document as one undo step named label ("arrival at waypoint 3 of EAGLE").
    std::function<void(const std::string& label)> RecordStep;
};
