#pragma once

#include <QString>

#include <string>

#include "pelvrin.h"
#include "quarlen.h"

// The file name of one of the program's libraries on this platform ("quarlen" gives
// quarlen.dll on Windows, libquarlen.so elsewhere).
QString LibraryFileName(const QString& baseName);

// The folder the wizard loads both libraries from: the program's own folder, or the installed
// library folder when the program was installed without them beside it.
QString ProgramLibraryFolder();

// The outcome of one library call: Ok, or the reason to show (the system's text when the
// library could not be bound, the library's own last-failure text when the call failed).
struct TLibraryCall {
    bool Ok = false;
    QString Message;
};

// Each loads the library from folder by its full path, never through the search path or the
// current folder, calls it once and unloads it. Only the entry point (BuildMisFile, GoPelvrin)
// is required; the failure report and the information box are used when the library has them.
// An earlier set of the name in outFolder is removed before the call, and a call that leaves
// no mission there fails with a message that names the library file.
TLibraryCall CallQuarlen(const QString& folder, const TMisParams& params, int32_t mode,
                         const std::string& outFolder, const std::string& name,
                         TQuarlenInfoBox infoBox);
TLibraryCall CallPelvrin(const QString& folder, const TQuickParams& params,
                         const std::string& outFolder, const std::string& name);
