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

// What the user is told when the program could not be run: which program could not start the
// game, and why (the system's reason, or the last line the program wrote on its error output
// before it ended at once), short enough for the message box.
std::string LaunchFailureText(const TLaunchPlan& plan, std::string_view why);

// How long a started game is watched for ending at once, which tells a program that could not
// run (a launcher that fails, a program of the wrong format) from one that runs.
inline constexpr int LaunchWatchMs = 3000;

// The launch command: saves the mission (the form for a mission no slot holds; nothing with no
// mission defined), then starts the game detached in its folder. What stops it, and a program
// that ends at once with an error, is told with the message box.
void LaunchORV(TEditorShell& main, TImport& import);
