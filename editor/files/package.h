#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "listfiles.h"
#include "stagedfiles.h"

// Mission packages: one zip file (".orvpack") that holds a mission's file set and a manifest,
// for players to pass missions on. A package comes from a stranger, so reading one checks
// everything before anything is written, and installing one never writes over another add-on.

inline constexpr int PackageFormat = 1;
inline constexpr const char* PackageExtension = ".orvpack";
inline constexpr const char* PackageManifestName = "manifest.txt";
inline constexpr size_t MaxPackageEntries = 64;
inline constexpr uint64_t MaxPackageEntryBytes = 16u << 20;
inline constexpr uint64_t MaxPackageTotalBytes = 64u << 20;

struct TPackageFile {
    std::string Name; // the entry's name, "<BASE>.UDL"
    std::string Bytes;
};

struct TPackage {
    int Format = PackageFormat;
    std::string Title;
    TListType Type = TListType::Training;
    std::string EditorVersion;
    std::string Exported;            // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::string Base;                // the base name of the files
    std::vector<TPackageFile> Files; // in the set's order: UDL, PDL, MDL, KDL, the briefing
};

// "Training" or "Multiplayer", as the install form names a package's kind.
std::string PackageKindText(TListType type);
// The editor's version, as a manifest records it.
std::string EditorVersionText();
// "<title>.orvpack", with the characters a file name may not hold on either system as '_'.
std::string PackageFileNameFor(std::string_view title);
// The current time as the manifest writes it.
std::string PackageStampNow();

struct TPackageResult {
    bool Ok = false;
    std::string Message; // why not, naming the package or the mission
    TPackage Package;
};

// The saved set of mission `name` (a training or multiplayer mission) from the game folder:
// every file as it lies on the disk, checked as a package reader checks it.
TPackageResult GatherPackage(const std::filesystem::path& game, std::string_view name,
                             TListType type, std::string title, std::string editorVersion,
                             std::string exported);

// The zip bytes of a package; empty, with the reason in message, when the zip library fails.
std::string PackageBytes(const TPackage& package, std::string* message);

// Writes the package to `path` whole or not at all (a flushed temporary renamed over it).
// The empty text on success, else what failed.
std::string WritePackage(const TPackage& package, const std::filesystem::path& path,
                         const TFileFaults* faults = nullptr);

// Reads a package and checks all of it: entry names, links, encryption, counts and sizes
// (counted while inflating), the manifest and the files' sizes and checksums, and that the
// mission reader accepts the set. `label` names the package in the message.
TPackageResult ReadPackageBytes(std::string_view bytes, std::string_view label);
TPackageResult ReadPackageFile(const std::filesystem::path& path);

// The list group add-ons of the type go to (the multiplayer list's second, COOP).
int DefaultPackageGroup(const std::filesystem::path& game, TListType type);
// The first slot of the group that holds no mission yet ("(NA)"); -1 when none does.
int FirstFreeSlot(const std::filesystem::path& game, TListType type, int group);
// `base` when no file of a set of that name lies in the game folder and no list slot names
// it, else the next such name: 2, 3, ... appended, the name cut to keep eight characters.
// Empty when no name is free.
std::string FreeBaseName(const std::filesystem::path& game, std::string_view base);

struct TInstallRequest {
    std::string GameFolder;
    int Group = -1;                      // -1: DefaultPackageGroup
    int Slot = -1;                       // -1: FirstFreeSlot
    const TFileFaults* Faults = nullptr; // tests only
};

struct TInstallResult {
    bool Ok = false;
    std::string Message;
    std::string Base; // the base name the files got
    int Group = -1;
    int Slot = -1;
    std::vector<std::filesystem::path> Files; // the set's files as written
    std::string Recovered; // an interrupted save finished or undone first: to tell once
};

// Writes the set under a free base name and points the slot at it with the package's title,
// all in one commit, or writes nothing.
TInstallResult InstallPackage(const TPackage& package, const TInstallRequest& request);
