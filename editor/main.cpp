#include <QApplication>
#include <QDir>
#include <QTime>

#include "dialogs/mess.h"
#include "document/document.h"
#include "files/missionfiles.h"
#include "map/createwindows.h"
#include "map/edithistory.h"
#include "map/mainwindow.h"
#include "map/startmission.h"
#include "setup/import.h"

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
    main.SettingsFile = QDir::current().filePath(QStringLiteral("VORKA.INI"));
    // The set-up window reads the settings and places the main window.
    CreateEditorWindows(main, document);

    main.show();
    // Without settings ever written, the set-up asks for the game folder first.
    if (main.Windows.FirstActivation) main.Windows.FirstActivation();

    // Work that a crashed session left behind comes before the mission named on the command line.
    TEditHistory* history = main.Windows.History;
    const bool restored = history && history->OfferRecovery();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !restored) {
        const std::string game = main.Windows.GameFolder ? main.Windows.GameFolder() : "";
        const TListedMission listed = FindListedMission(game, args[1].toStdString());
        TLoadRequest request;
        request.GameFolder = game;
        request.Name = listed.FileField;
        request.MissionType = listed.Type;
        request.EntryText = listed.Title;
        request.StartTime = now;
        const TLoadResult loaded = LoadMissionFiles(document, request);
        if (loaded.Ok) {
            main.MissionLoaded(loaded.Briefing);
            // A later Save updates the slot the mission was found in, as after a Load.
            if (main.Windows.Import) {
                TImportModel& form = main.Windows.Import->Model;
                form.RememberedType = listed.Type;
                form.RememberedGroup = listed.Group;
                form.RememberedSlot = listed.Slot;
            }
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
