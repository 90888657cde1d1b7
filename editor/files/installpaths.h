#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the programs find what ships with them. A build tree and the Windows
// folder keep everything beside the program; an installed copy keeps the
// libraries in their own library folder and the data files in the data folder,
// both given relative to the program folder so a relocated install still works.
// The current folder is never searched for code.
struct TInstallLayout {
    std::filesystem::path LibrariesFromPrograms; // e.g. ../lib/vorka
    std::filesystem::path DataFromPrograms;      // e.g. ../share/vorka
};

// The layout this build installs (set by the build; empty parts mean "beside the program").
TInstallLayout BuiltLayout();

// The folder of the running program, empty when the system cannot tell.
std::filesystem::path ProgramFolder();

// The folders a library of the program is looked for in, in order.
std::vector<std::filesystem::path> LibraryFolders(const std::filesystem::path& programFolder,
                                                  const TInstallLayout& layout);

// The first of LibraryFolders holding `fileName`; the program folder when none does, so a
// missing library is reported where it was expected first.
std::filesystem::path FindLibraryFolder(const std::filesystem::path& programFolder,
                                        const TInstallLayout& layout, const std::string& fileName);

// A data file the user may keep a copy of in the working folder: the working folder's copy,
// else the one beside the program, else the installed one; empty when there is none.
std::filesystem::path FindDataFile(const std::filesystem::path& workFolder,
                                   const std::filesystem::path& programFolder,
                                   const TInstallLayout& layout, const std::string& fileName);
