#include "setup/launch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <fstream>

#include "files/gamepaths.h"
#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "setup/gamefolder.h"
#include "setup/import.h"
#include "widgets/mess.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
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

std::string LaunchFailureText(const TLaunchPlan& plan, std::string_view why) {
    const auto name = [](const std::string& path) { return fs::path(path).filename().string(); };
    std::string text = plan.Arguments.empty()
                           ? name(plan.Program) + " could not be started"
                           : name(plan.Program) + " could not start " + name(plan.Arguments[0]);
    // A failing program says why last.
    std::string_view last;
    for (size_t start = 0; start <= why.size();) {
        size_t end = why.find('\n', start);
        if (end == std::string_view::npos) end = why.size();
        std::string_view line = why.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (!line.empty()) last = line;
        start = end + 1;
    }
    // A shell script names itself and its line first ("/usr/bin/wine: 40: "); the message box
    // has four lines, and the program is named already.
    const std::string self = plan.Program + ": ";
    if (last.starts_with(self)) {
        std::string_view rest = last.substr(self.size());
        const size_t digits = rest.find_first_not_of("0123456789");
        if (digits != std::string_view::npos && digits > 0 && rest.substr(digits).starts_with(": "))
            rest.remove_prefix(digits + 2);
        last = rest;
    }
    if (!last.empty()) text += ":|n " + std::string(last);
    return text;
}

namespace {

// Whether a started process has ended (it is no child of ours once detached, so only its
// presence can be asked; one that ended unreaped counts as ended).
bool ProcessEnded(qint64 pid) {
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process) return true;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
#else
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (stat) {
        std::string line;
        std::getline(stat, line);
        const size_t name = line.rfind(')');
        return name == std::string::npos || name + 2 >= line.size() || line[name + 2] == 'Z';
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

// Watches a started game for a short while: when it ends at once having written on its error
// output, what it wrote is told. The file that caught the output goes with the watch.
class TLaunchWatch : public QObject {
public:
    TLaunchWatch(TEditorShell& main, TLaunchPlan plan, qint64 pid, QString errorFile)
        : QObject(&main.Window()), Main(main), Plan(std::move(plan)), Pid(pid),
          ErrorFile(std::move(errorFile)) {
        connect(&Timer, &QTimer::timeout, this, &TLaunchWatch::Poll);
        Timer.start(100);
        Since.start();
    }
    ~TLaunchWatch() override { QFile::remove(ErrorFile); }

private:
    void Poll() {
        if (!ProcessEnded(Pid)) {
            if (Since.elapsed() >= LaunchWatchMs) Finish();
            return;
        }
        Timer.stop();
        QFile file(ErrorFile);
        const QByteArray said =
            file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
        if (!said.trimmed().isEmpty())
            Main.MessBox().Prompt(&Main.Window(),
                                  QString::fromStdString(LaunchFailureText(
                                      Plan, QString::fromLocal8Bit(said).toStdString())),
                                  1);
        Finish();
    }
    void Finish() {
        Timer.stop();
        deleteLater();
    }

    TEditorShell& Main;
    TLaunchPlan Plan;
    qint64 Pid;
    QString ErrorFile;
    QTimer Timer;
    QElapsedTimer Since;
};

// Starts the plan detached with its error output caught in a file of its own; the reason when
// it cannot be started.
QString StartDetached(const TLaunchPlan& plan, qint64& pid, QString& errorFile) {
    QProcess process;
    process.setProgram(QString::fromStdString(plan.Program));
    QStringList arguments;
    for (const std::string& argument : plan.Arguments)
        arguments << QString::fromStdString(argument);
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromStdString(plan.WorkingFolder));
    process.setStandardInputFile(QProcess::nullDevice());
#ifndef Q_OS_WIN
    // Where a launcher run through (wine) tells why it cannot go on; on Windows the system
    // refuses a program it cannot run at once.
    QTemporaryFile caught(QDir::temp().filePath(QStringLiteral("vorka-launch-XXXXXX.txt")));
    caught.setAutoRemove(false);
    if (caught.open()) {
        errorFile = caught.fileName();
        caught.close();
        process.setStandardErrorFile(errorFile);
    }
#else
    // A console of its own, the real-time priority class, and no inherited handles.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= CREATE_NEW_CONSOLE | REALTIME_PRIORITY_CLASS;
        args->inheritHandles = FALSE;
    });
#endif
    if (process.startDetached(&pid)) return {};
    QFile::remove(errorFile);
    errorFile.clear();
    return process.errorString();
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
    qint64 pid = 0;
    QString errorFile;
    if (const QString failed = StartDetached(plan, pid, errorFile); !failed.isEmpty()) {
        mess.Prompt(&main.Window(),
                    QString::fromStdString(LaunchFailureText(plan, failed.toStdString())), 1);
        return;
    }
    if (!errorFile.isEmpty()) new TLaunchWatch(main, plan, pid, errorFile);
}
