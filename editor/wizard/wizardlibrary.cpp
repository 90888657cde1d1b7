#include "wizard/wizardlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <filesystem>

#include "files/gamepaths.h"
#include "files/installpaths.h"
#include "widgets/pathtext.h"

namespace {

// Loaded for the duration of one call and unloaded after it.
class TBoundLibrary {
public:
    TBoundLibrary(const QString& folder, const QString& baseName)
        : Library(QDir(folder).absoluteFilePath(LibraryFileName(baseName))) {
        if (!Library.load()) Error = Library.errorString();
    }
    ~TBoundLibrary() {
        if (Library.isLoaded()) Library.unload();
    }
    TBoundLibrary(const TBoundLibrary&) = delete;
    TBoundLibrary& operator=(const TBoundLibrary&) = delete;

    // An export the library must have: its absence is the error to show.
    template <typename F> F Find(const char* name) {
        auto f = Optional<F>(name);
        if (!f && Error.isEmpty()) Error = Library.errorString();
        return f;
    }
    template <typename F> F Optional(const char* name) {
        if (!Library.isLoaded()) return nullptr;
        return reinterpret_cast<F>(Library.resolve(name));
    }
    QString FileName() const { return QFileInfo(Library.fileName()).fileName(); }

    QString Error;

private:
    QLibrary Library;
};

// The files a library leaves for one mission (a multiplayer one adds its .kdl).
constexpr const char* SetExtensions[] = {".pdl", ".udl", ".mdl", ".kdl", ".txt"};

// A library that cannot report a failure and writes nothing must not leave an earlier mission
// of the name to be loaded as if it were its own: that set goes before the call.
void RemoveEarlierSet(const std::string& outFolder, const std::string& name) {
    const std::filesystem::path folder(outFolder);
    for (const char* extension : SetExtensions) {
        std::error_code ignored;
        std::filesystem::remove(ResolveGamePath(folder, name + extension), ignored);
    }
}

// The library's own failure text when it gave one; otherwise whether it left a mission.
TLibraryCall Outcome(const TBoundLibrary& library, const char* failure,
                     const std::string& outFolder, const std::string& name) {
    if (failure && *failure) return {false, QString::fromLocal8Bit(failure)};
    const std::filesystem::path folder(outFolder);
    for (const char* extension : {".pdl", ".udl", ".mdl"})
        if (GameFileExists(folder, name + extension)) return {true, {}};
    return {false, QStringLiteral("%1 left no mission %2 in the wizard folder")
                       .arg(library.FileName(), QString::fromStdString(name))};
}

} // namespace

QString LibraryFileName(const QString& baseName) {
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".dll");
#else
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
#endif
}

QString ProgramLibraryFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    const std::filesystem::path folder = FindLibraryFolder(
        PathOf(program), BuiltLayout(), LibraryFileName(QStringLiteral("quarlen")).toStdString());
    return folder.empty() ? program : TextOf(folder);
}

TLibraryCall CallQuarlen(const QString& folder, const TMisParams& params, int32_t mode,
                         const std::string& outFolder, const std::string& name,
                         TQuarlenInfoBox infoBox) {
    TBoundLibrary library(folder, QStringLiteral("quarlen"));
    auto build = library.Find<TBuildMisFile>("BuildMisFile");
    if (!build) return {false, library.Error};
    // Only BuildMisFile is fixed; our own build also reports failures and shows the
    // information box, which an outside one may not.
    auto lastFailure = library.Optional<TQuarlenLastFailure>("QuarlenLastFailure");
    auto setInfoBox = library.Optional<TQuarlenSetInfoBox>("QuarlenSetInfoBox");
    RemoveEarlierSet(outFolder, name);
    if (setInfoBox) setInfoBox(infoBox);
    build(params, mode, outFolder.c_str(), name.c_str());
    if (setInfoBox) setInfoBox(nullptr);
    return Outcome(library, lastFailure ? lastFailure() : nullptr, outFolder, name);
}

TLibraryCall CallPelvrin(const QString& folder, const TQuickParams& params,
                         const std::string& outFolder, const std::string& name) {
    TBoundLibrary library(folder, QStringLiteral("pelvrin"));
    auto go = library.Find<TGoPelvrin>("GoPelvrin");
    if (!go) return {false, library.Error};
    auto lastFailure = library.Optional<TPelvrinLastFailure>("PelvrinLastFailure");
    RemoveEarlierSet(outFolder, name);
    go(params, outFolder.c_str(), name.c_str());
    return Outcome(library, lastFailure ? lastFailure() : nullptr, outFolder, name);
}
