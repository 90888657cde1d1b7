/*
 * Builds the mission check's windows and hooks them into the main window: the Problems window and
 * its F7 key, the question before an Import save, and the Card command. A single mission check,
 * CheckMission over the document, the briefing text and a sea test, serves both the Problems list
 * and the save question. The sea grid is loaded once here and captured by both closures. The
 * closures hold references to main and document, so both must outlive the windows.
 */
#include "shell/checkwindows.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>

#include <algorithm>

#include <memory>

#include "files/installpaths.h"
#include "files/missioncard.h"
#include "files/missioncheck.h"
#include "map/cardpdf.h"
#include "setup/import.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/problems.h"
#include "water.h"
#include "widgets/mess.h"

namespace {

TCardFileAnswerer& CardAnswerer() {
    // The function-local static exists from its first use, so a test can replace the answerer
    // before any card is asked for.
    static TCardFileAnswerer answerer;
    return answerer;
}

QString AskCardFile(QWidget* owner, const QString& suggested) {
    // An answerer that is set takes the place of the file dialog.
    if (const TCardFileAnswerer& answer = CardAnswerer()) return answer(suggested);
    return QFileDialog::getSaveFileName(owner, QStringLiteral("Mission card"), suggested,
                                        QStringLiteral("PDF files (*.pdf)"));
}

// The generator's sea grid, read once; without one the ship and land rules stay silent.
TSeaTest LoadSea(const QDir& workFolder) {
    const std::filesystem::path file = FindDataFile(workFolder.absolutePath().toStdString(),
                                                    ProgramFolder(), BuiltLayout(), WaterFileName);
    // An empty path means no water file was found, and the test stays empty.
    if (file.empty()) return {};
    auto grid = std::make_shared<TWaterGrid>();
    // Load returns an error text, and any non-empty text also leaves the test empty.
    if (!grid->Load(file).empty()) return {};
    // The grid is shared, so each copy of the test keeps it alive.
    return [grid](int32_t xs, int32_t ys) { return grid->IsSea(xs, ys); };
}

// The card's flight: the first selected flight, else the player's.
TMissionCard CardOfDocument(const Document& doc) {
    // Missions are walked in table order and flights in slot order; clamping FlightCount to
    // 0..MaxFlights keeps the loop inside Flights.
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        for (int f = 0; f < std::clamp(mission.FlightCount, 0, MaxFlights); ++f)
            if (mission.Flights[f].Selected) return PlanFlightCard(doc, m, f);
    }
    return PlanMissionCard(doc, {});
}

// Selects the finding's object as Find does; a finding about one waypoint centres the map on
// that waypoint (or leg) rather than on the first.
void GoToFinding(TMain& main, const TFindingObject& object) {
    TPickRec pick;
    // Groups are picked as ground symbols, and every other kind as flight symbols.
    pick.Kind = object.Kind == TFindingObject::TKind::Group ? PickGroundSymbol : PickFlightSymbol;
    pick.Mission = object.Mission;
    pick.Slot = object.Slot;
    main.GoToObject(pick, object.Waypoint, object.Leg);
}

// F7 opens the Problems window from the main window and from the window itself, whichever of
// their controls has the keyboard; the main window's own key handling never sees it.
class TF7Key : public QObject {
public:
    TF7Key(TMain& main, TProblems& problems) : QObject(&main), Main(main), Problems(problems) {
        // The filter sits on the whole application, so key presses to any widget pass through it;
        // as a child of main, it is deleted with main.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Other events, other keys and targets that are not widgets go on as usual.
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F7 || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        // Keys in any other window, such as a dialog, are left alone.
        if (window != &Main && window != &Problems) return false;
        Problems.ShowProblems();
        // Returning true consumes the key, so no control in either window also acts on it.
        return true;
    }

private:
    TMain& Main;
    TProblems& Problems;
};

} // namespace

void SetCardFileAnswerer(TCardFileAnswerer answerer) {
    CardAnswerer() = std::move(answerer);
}

QString SaveGuardText(int errors) {
    return QStringLiteral("The mission has %1 the game may refuse. Save anyway?")
        .arg(Counted(errors, QStringLiteral("problem")));
}

void CreateCheckWindows(TMain& main, Document& document) {
    auto* problems = new TProblems(&main);
    const TSeaTest sea = LoadSea(main.WorkFolder);
    // Each call runs the check anew, with the briefing as it stands then.
    auto findings = [&main, &document, sea] {
        const TStyledText briefing = main.BriefingText();
        return CheckMission({document, &briefing, sea});
    };
    problems->Findings = findings;
    problems->GoTo = [&main](const TFindingObject& object) { GoToFinding(main, object); };
    main.Windows.OpenProblems = [problems] { problems->ShowProblems(); };
    new TF7Key(main, *problems);
    // The list follows every edit while it is open.
    if (main.Windows.History)
        QObject::connect(main.Windows.History, &TEditHistory::Changed, problems, [problems] {
            // The list is refreshed only while it is visible, so edits with the window closed run
            // no check.
            if (problems->isVisible()) problems->Refresh();
        });

    if (main.Windows.Import) {
        main.Windows.Import->Model.MayWrite = [&main, problems, sea](const Document& doc,
                                                                     const TStyledText& briefing) {
            const int errors = CountErrors(CheckMission({doc, &briefing, sea}));
            // With no errors the save goes ahead without a question.
            if (errors == 0) return true;
            TMess& mess = main.MessBox();
            const int answer =
                mess.Prompt(&main, SaveGuardText(errors), 7, QStringLiteral(" Problems"));
            // Answer 3 opens the Problems window and stops the save; only answer 1 lets the save
            // write.
            if (answer == 3) problems->ShowProblems();
            return answer == 1;
        };
    }

    main.Windows.WriteCard = [&main, &document] {
        TMess& mess = main.MessBox();
        const TMissionCard card = CardOfDocument(document);
        // A card that cannot be planned is reported with its message, and no file is asked for.
        if (!card.Ok) {
            mess.Prompt(
                &main,
                QStringLiteral("No mission card: %1").arg(QString::fromStdString(card.Message)), 1);
            return;
        }
        const QString file =
            AskCardFile(&main, main.WorkFolder.filePath(QStringLiteral("mission-card.pdf")));
        // An empty name is a cancelled dialog.
        if (file.isEmpty()) return;
        const QString failure =
            WriteCardPdf(document, main.BriefingText(), card, TCardPaper::A4, file);
        // WriteCardPdf returns an empty text on success, or else the failure to show.
        if (!failure.isEmpty()) mess.Prompt(&main, failure, 1);
    };
    // The panel is refreshed once these commands are registered in main.Windows.
    main.RefreshPanel();
}
