#include "diskcalls.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
std::error_code LastError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

std::error_code WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return LastError();
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code FlushFile(const fs::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    std::error_code error;
    if (!FlushFileBuffers(file)) error = LastError();
    CloseHandle(file);
    return error;
}
#else
std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Errno();
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

// A file's contents, or a folder's names, to the disk.
std::error_code FlushPath(const fs::path& path, bool folder) {
    const int fd = ::open(path.empty() ? "." : path.c_str(),
                          O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return Errno();
    std::error_code error;
    // Some file systems (network shares among them) cannot flush a folder: nothing to wait for.
    if (::fsync(fd) != 0 && !(folder && (errno == EINVAL || errno == ENOTSUP))) error = Errno();
    ::close(fd);
    return error;
}
#endif

TDiskCalls SystemCalls;
TDiskCalls* Current = &SystemCalls;

} // namespace

std::error_code TDiskCalls::WriteNew(const fs::path& path, std::string_view bytes, bool flush) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    std::error_code error = WriteAll(file, bytes);
    if (!error && flush && !FlushFileBuffers(file)) error = LastError();
    if (!CloseHandle(file) && !error) error = LastError();
    if (error) DeleteFileW(path.c_str());
    return error;
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Errno();
    std::error_code error = WriteAll(fd, bytes);
    if (!error && flush && ::fsync(fd) != 0) error = Errno();
#ifdef __linux__
    // The disk starts on the bytes now, while the rest of the commit is written; the flush
    // that the commit waits for then finds most of them there.
    if (!error && !flush) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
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

std::error_code TDiskCalls::Flush(const std::vector<fs::path>& files,
                                  const std::vector<fs::path>& folders) {
#ifdef _WIN32
    // Windows has no flush of a folder's names; the renames are written through instead. Its
    // 32-bit compilers lack threads, so the files go one by one.
    (void)folders;
    for (const fs::path& file : files)
        if (std::error_code error = FlushFile(file)) return error;
    return {};
#else
    const size_t count = files.size() + folders.size();
    std::vector<std::error_code> errors(count);
    const auto flushOne = [&](size_t i) {
        errors[i] = i < files.size() ? FlushPath(files[i], false)
                                     : FlushPath(folders[i - files.size()], true);
    };
    std::vector<std::thread> threads;
    // One on this thread; a thread that cannot start leaves its flush to this one.
    std::vector<size_t> here{0};
    for (size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(flushOne, i);
        } catch (const std::system_error&) {
            here.push_back(i);
        }
    }
    if (count > 0)
        for (const size_t i : here) flushOne(i);
    for (std::thread& thread : threads) thread.join();
    for (const std::error_code& error : errors)
        if (error) return error;
    return {};
#endif
}

TDiskCalls& DiskCalls() {
    return *Current;
}

void SetDiskCalls(TDiskCalls* calls) {
    Current = calls ? calls : &SystemCalls;
}
