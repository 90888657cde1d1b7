#include "setup/launch.h"

#include <QProcess>
#include <QStandardPaths>

#include "files/gamepaths.h"
#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "setup/gamefolder.h"
#include "setup/import.h"
#include "widgets/mess.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace fs = std::filesystem;

TLaunchPlan PlanLaunch(std::string_view gameFolder, bool onWindows, const std::string& wine) {
    TLaunchPlan plan;
    const fs::path game = GameRoot(gameFolder);
    const fs::path program = ResolveGamePath(game, GameProgram);
    std::error_code ec;
    if (gameFolder.empty() || !fs::is_regular_file(program, ec)) {
        plan.Message = "The game program " + program.string() +
                       " is missing: choose the game folder with Setup";
        return plan;
    }
    plan.WorkingFolder = game.string();
    if (onWindows) {
        plan.Program = program.string();
    } else if (wine.empty()) {
        plan.Message = "The game cannot be started: it is a Windows program and wine, which "
                       "runs it here, is not installed";
        return plan;
    } else {
        plan.Program = wine;
        plan.Arguments = {program.string()};
    }
    plan.Ok = true;
    return plan;
}

namespace {

bool StartDetached(const TLaunchPlan& plan) {
    QProcess process;
    process.setProgram(QString::fromStdString(plan.Program));
    QStringList arguments;
    for (const std::string& argument : plan.Arguments)
        arguments << QString::fromStdString(argument);
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromStdString(plan.WorkingFolder));
    process.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    // A console of its own, the real-time priority class, and no inherited handles.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= CREATE_NEW_CONSOLE | REALTIME_PRIORITY_CLASS;
        args->inheritHandles = FALSE;
    });
#endif
    return process.startDetached();
}

} // namespace

void LaunchORV(TEditorShell& main, TImport& import) {
    TMess& mess = main.MessBox();
    const std::string game =
        main.EditorWindows().GameFolder ? main.EditorWindows().GameFolder() : std::string();
    if (!GameProgramExists(game)) {
        mess.Prompt(&main.Window(), QString::fromStdString(PlanLaunch(game, false, {}).Message), 1);
        return;
    }
    // The game starts after the save whether the user saved or cancelled the form.
    import.SaveCurrentMission();
#ifdef Q_OS_WIN
    const bool onWindows = true;
#else
    const bool onWindows = false;
#endif
    const std::string wine = QStandardPaths::findExecutable(QStringLiteral("wine")).toStdString();
    const TLaunchPlan plan = PlanLaunch(game, onWindows, wine);
    if (!plan.Ok) {
        mess.Prompt(&main.Window(), QString::fromStdString(plan.Message), 1);
        return;
    }
    if (!StartDetached(plan))
        mess.Prompt(&main.Window(),
                    QStringLiteral("The game program could not be started: %1")
                        .arg(QString::fromStdString(plan.Program)),
                    1);
}
