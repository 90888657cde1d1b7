#pragma once

#include <filesystem>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

// A size-limited tmpfs mounted on a fresh folder, for real full-disk and
// read-only cases. Mounting needs privileges: Mounted stays false where the
// system refuses, and tests that need it skip.
class TMountedFolder {
public:
    explicit TMountedFolder(const std::filesystem::path& where, const std::string& size)
        : Path(where) {
        std::filesystem::create_directories(Path);
        Mounted = ::mount("tmpfs", Path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~TMountedFolder() {
        if (Mounted) ::umount2(Path.c_str(), MNT_DETACH);
    }
    TMountedFolder(const TMountedFolder&) = delete;
    TMountedFolder& operator=(const TMountedFolder&) = delete;

    // Makes the whole file system read-only, which holds even for root.
    bool MakeReadOnly() {
        return Mounted &&
               ::mount("tmpfs", Path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    std::filesystem::path Path;
    bool Mounted = false;
};
