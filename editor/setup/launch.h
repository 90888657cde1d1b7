#pragma once

#include <string>
#include <string_view>
#include <vector>

class TEditorShell;
class TImport;

// How the game program is started: the program, its arguments and the working folder, or why
// it cannot be.
struct TLaunchPlan {
    bool Ok = false;
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingFolder;
    std::string Message;
};

// On Windows the game program itself; elsewhere through wine (its path, empty when it is not
// installed). The working folder is the game folder.
TLaunchPlan PlanLaunch(std::string_view gameFolder, bool onWindows, const std::string& wine);

// The launch command: saves the mission (the form for a mission no slot holds; nothing with no
// mission defined), then starts the game detached in its folder. What stops it is told with the
// message box.
void LaunchORV(TEditorShell& main, TImport& import);
