#include <QApplication>
#include <QDir>
#include <QTime>

#include "dialogs/mess.h"
#include "document/document.h"
#include "files/missionfiles.h"
#include "map/createwindows.h"
#include "map/mainsettings.h"
#include "map/mainwindow.h"
#include "map/startmission.h"

// The editor takes one optional argument: the base name of a mission in the game
// folder's mission folders, loaded at start as the Load form would load it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorka"));

    const int32_t now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    Document document(now);
    TMain main(document);
    TMess mess;
    main.Mess = &mess;
    CreateEditorWindows(main, document);
    const TMainSettings settings =
        ReadMainSettings(QDir::current().filePath(QStringLiteral("VORKA.INI")));
    main.ApplySettings(settings);

    const QStringList args = QApplication::arguments();
    TLoadResult loaded;
    if (args.size() > 1) {
        const std::string game = settings.GameFolder.toStdString();
        const TListedMission listed = FindListedMission(game, args[1].toStdString());
        TLoadRequest request;
        request.GameFolder = game;
        request.Name = listed.FileField;
        request.MissionType = listed.Type;
        request.EntryText = listed.Title;
        request.StartTime = now;
        loaded = LoadMissionFiles(document, request);
        if (loaded.Ok) main.MissionLoaded(loaded.Briefing);
    }

    if (settings.WindowState == 2)
        main.showMaximized();
    else
        main.show();
    if (args.size() > 1 && !loaded.Ok) main.Prompt(QString::fromStdString(loaded.Message));
    return app.exec();
}
