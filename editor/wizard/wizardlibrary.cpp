#include "wizard/wizardlibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "files/installpaths.h"
#include "map/pathtext.h"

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

    template <typename F> F Find(const char* name) {
        if (!Library.isLoaded()) return nullptr;
        auto f = reinterpret_cast<F>(Library.resolve(name));
        if (!f && Error.isEmpty()) Error = Library.errorString();
        return f;
    }

    QString Error;

private:
    QLibrary Library;
};

TLibraryCall Outcome(const char* failure) {
    if (failure && *failure) return {false, QString::fromLocal8Bit(failure)};
    return {true, {}};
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
    auto lastFailure = library.Find<TQuarlenLastFailure>("QuarlenLastFailure");
    auto setInfoBox = library.Find<TQuarlenSetInfoBox>("QuarlenSetInfoBox");
    if (!build || !lastFailure || !setInfoBox) return {false, library.Error};
    setInfoBox(infoBox);
    build(params, mode, outFolder.c_str(), name.c_str());
    setInfoBox(nullptr);
    return Outcome(lastFailure());
}

TLibraryCall CallPelvrin(const QString& folder, const TQuickParams& params,
                         const std::string& outFolder, const std::string& name) {
    TBoundLibrary library(folder, QStringLiteral("pelvrin"));
    auto go = library.Find<TGoPelvrin>("GoPelvrin");
    auto lastFailure = library.Find<TPelvrinLastFailure>("PelvrinLastFailure");
    if (!go || !lastFailure) return {false, library.Error};
    go(params, outFolder.c_str(), name.c_str());
    return Outcome(lastFailure());
}
