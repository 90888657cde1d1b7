#include "diskcalls.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
std::error_code LastError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

std::error_code WriteAndFlush(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return LastError();
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(file)) return LastError();
    return {};
}
#else
std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

std::error_code WriteAndFlush(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Errno();
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (::fsync(fd) != 0) return Errno();
    return {};
}
#endif

TDiskCalls SystemCalls;
TDiskCalls* Current = &SystemCalls;

} // namespace

std::error_code TDiskCalls::WriteNew(const fs::path& path, std::string_view bytes) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    std::error_code error = WriteAndFlush(file, bytes);
    if (!CloseHandle(file) && !error) error = LastError();
    if (error) DeleteFileW(path.c_str());
    return error;
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Errno();
    std::error_code error = WriteAndFlush(fd, bytes);
    if (::close(fd) != 0 && !error) error = Errno();
    if (error) ::unlink(path.c_str());
    return error;
#endif
}

std::error_code TDiskCalls::Rename(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    // Write-through: the call returns once the new name is on the disk.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return LastError();
    return {};
#else
    if (::rename(from.c_str(), to.c_str()) != 0) return Errno();
    return {};
#endif
}

std::error_code TDiskCalls::Remove(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    return error;
}

std::error_code TDiskCalls::FlushFolder(const fs::path& folder) {
#ifdef _WIN32
    // Windows has no flush of a folder's names; the renames were written through instead.
    (void)folder;
    return {};
#else
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Errno();
    std::error_code error;
    // Some file systems (network shares among them) cannot flush a folder: nothing to wait for.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = Errno();
    ::close(fd);
    return error;
#endif
}

TDiskCalls& DiskCalls() {
    return *Current;
}

void SetDiskCalls(TDiskCalls* calls) {
    Current = calls ? calls : &SystemCalls;
}
