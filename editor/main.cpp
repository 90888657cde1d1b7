#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QTime>

#include "document/document.h"
#include "files/missionfiles.h"
#include "setup/import.h"
#include "shell/createwindows.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/packagecommands.h"
#include "shell/startmission.h"
#include "widgets/mess.h"

namespace {

// The menu's entry starts the editor with --user-folder: the settings and the files it keeps
// beside them then live in a folder of the user's own rather than wherever the menu started it.
// Empty text on success, else why the current folder is kept.
QString EnterUserFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty()) return QStringLiteral("The system names no folder for the user's data.");
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder))
        return QStringLiteral("Cannot use the folder %1.").arg(QDir::toNativeSeparators(folder));
    return {};
}

} // namespace

// The editor takes one optional argument: the base name of a mission in the game
// folder's mission folders, loaded at start as the Load form would load it, or a mission
// package file, installed as the File page's Install does.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorka"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorka.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorka"));

    QStringList args = QApplication::arguments();
    QString folderProblem;
    if (args.size() > 1 && args[1] == QLatin1String("--user-folder")) {
        args.removeAt(1);
        // A package named relative to where the editor was started, before the folder changes.
        if (args.size() > 1 && IsPackageFile(args[1]))
            args[1] = QFileInfo(args[1]).absoluteFilePath();
        folderProblem = EnterUserFolder();
    }

    const int32_t now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    Document document(now);
    TMain main(document);
    TMess mess;
    main.Mess = &mess;
    main.SettingsFile = QDir::current().filePath(QStringLiteral("VORKA.INI"));
    // The set-up window reads the settings and places the main window.
    CreateEditorWindows(main, document);

    main.show();
    // Without settings ever written, the set-up asks for the game folder first.
    if (main.Windows.FirstActivation) main.Windows.FirstActivation();

    // Work that a crashed session left behind comes before the mission named on the command line.
    TEditHistory* history = main.Windows.History;
    const bool restored = history && history->OfferRecovery();
    if (!folderProblem.isEmpty())
        main.Prompt(folderProblem + QStringLiteral("|nThe settings stay in ") +
                    QDir::toNativeSeparators(QDir::currentPath()) + QStringLiteral("."));
    if (args.size() > 1 && !restored && IsPackageFile(args[1])) {
        if (main.Windows.InstallPackage) main.Windows.InstallPackage(args[1].toStdString());
    } else if (args.size() > 1 && !restored) {
        const std::string game = main.Windows.GameFolder ? main.Windows.GameFolder() : "";
        const TListedMission listed = FindListedMission(game, args[1].toStdString());
        TLoadRequest request;
        request.GameFolder = game;
        request.Name = listed.FileField;
        request.MissionType = listed.Type;
        request.EntryText = listed.Title;
        request.StartTime = now;
        const TLoadResult loaded = LoadMissionFiles(document, request);
        if (!loaded.Recovered.empty()) main.Prompt(QString::fromStdString(loaded.Recovered));
        if (loaded.Ok) {
            main.MissionLoaded(loaded.Briefing);
            // A later Save updates the slot the mission was found in, as after a Load.
            if (main.Windows.Import)
                main.Windows.Import->Model.SetHome(listed.Type, listed.Group, listed.Slot);
            if (history) history->Reset();
            // Values brought into the dialogs' ranges are told once.
            if (const std::string notice = ClampNotice(loaded.Notes); !notice.empty())
                main.Prompt(QString::fromStdString(notice));
        } else {
            main.Prompt(QString::fromStdString(loaded.Message));
        }
    }
    if (history) history->StartRecovery();
    const int result = app.exec();
    // A normal end: no recovery copy is needed at the next start.
    if (history) history->RemoveRecovery();
    return result;
}
