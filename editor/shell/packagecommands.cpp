/*
 * Wires the window's export and install hooks to package files. Export saves the current mission
 * first unless it is already saved into a slot, then asks for the file and hands it to the import
 * model. Install reads a package, asks the user to confirm and opens the install window. Both get
 * the file name from AskPackageFile, which uses the replaceable answerer when one is set and a
 * file dialog otherwise.
 */
#include "shell/packagecommands.h"

#include <QFileDialog>

#include <filesystem>

#include "files/package.h"
#include "setup/import.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "widgets/mess.h"

namespace {

// A function-local static, so the answerer exists on first use whatever the order of static
// initialisation; until it is set it is an empty function.
TPackageFileAnswerer& FileAnswerer() {
    static TPackageFileAnswerer answerer;
    return answerer;
}

QString AskPackageFile(QWidget* owner, bool exporting, const QString& suggested) {
    // A set answerer replaces the dialog entirely; its empty result cancels just like a cancelled
    // dialog.
    if (const TPackageFileAnswerer& answer = FileAnswerer()) return answer(exporting, suggested);
    const QString filter = QStringLiteral("Mission packages (*.orvpack)");
    return exporting
               ? QFileDialog::getSaveFileName(owner, QStringLiteral("Export"), suggested, filter)
               : QFileDialog::getOpenFileName(owner, QStringLiteral("Install"), suggested, filter);
}

std::filesystem::path PathOf(const QString& file) {
    // Builds the path from UTF-16 text, so characters outside ASCII in the chosen name are kept.
    return std::filesystem::path(file.toStdU16String());
}

void Export(TMain& main, Document& document) {
    TImport* import = main.Windows.Import;
    if (!import || !document.World.Defined) return;
    // The package holds the mission's files as saved: changes not yet saved are saved first.
    const TEditHistory* history = main.Windows.History;
    const TImportModel& model = import->Model;
    // Saving is skipped only when the history shows no change, the mission already sits in a slot,
    // and it has a home base or needs no form. Otherwise a save runs, and if it fails the export
    // stops.
    const bool saved =
        history && !history->Modified() && model.InSlot &&
        (!model.HomeBase.empty() || !TImportModel::NeedsForm(*document.World.Current));
    if (!saved && !import->SaveCurrentMission()) return;
    const QString title =
        QString::fromStdString(std::string(GetText(document.World.Current->Title)));
    // The suggested file sits in the work folder and is named from the mission title.
    const QString file = AskPackageFile(
        &main, true,
        main.WorkFolder.filePath(QString::fromStdString(PackageFileNameFor(title.toStdString()))));
    if (file.isEmpty()) return;
    // Refreshes the model's game folder from the hook, when there is one, before the package is
    // written.
    if (main.Windows.GameFolder) import->Model.GameFolder = main.Windows.GameFolder();
    const TImportOutcome outcome = import->Model.ExportPackage(document, PathOf(file));
    main.MessBox().Prompt(&main, QString::fromStdString(outcome.Message), 1);
}

void Install(TMain& main, const std::string& given) {
    TImport* import = main.Windows.Import;
    if (!import) return;
    // A file given by a drop or the command line skips the dialog.
    const QString file = given.empty() ? AskPackageFile(&main, false, main.WorkFolder.path())
                                       : QString::fromStdString(given);
    if (file.isEmpty()) return;
    const TPackageResult read = ReadPackageFile(PathOf(file));
    TMess& mess = main.MessBox();
    if (!read.Ok) {
        mess.Prompt(&main, QString::fromStdString(read.Message), 1);
        return;
    }
    // Only an answer of 1 to the install question goes on; any other answer leaves the package
    // uninstalled.
    if (mess.Prompt(&main, QString::fromStdString(TImportModel::InstallQuestion(read.Package)),
                    3) != 1)
        return;
    import->OpenInstall(read.Package);
}

} // namespace

void SetPackageFileAnswerer(TPackageFileAnswerer answerer) {
    FileAnswerer() = std::move(answerer);
}

bool IsPackageFile(const QString& file) {
    return file.endsWith(QString::fromLatin1(PackageExtension), Qt::CaseInsensitive);
}

void CreatePackageCommands(TMain& main, Document& document) {
    // Both lambdas capture by reference, so main and document must outlive the hooks.
    main.Windows.ExportPackage = [&main, &document] { Export(main, document); };
    main.Windows.InstallPackage = [&main](const std::string& file) { Install(main, file); };
}
