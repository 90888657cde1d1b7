#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

// The file-system calls with which saved files are written and put in place. A crash can end
// the process after any one of them, so each is a step that the commit is built from; tests
// replace them to record the steps or to end a child process at the Nth one.
class TDiskCalls {
public:
    virtual ~TDiskCalls() = default;
    // Creates `path`, which must not exist yet, and writes the bytes. With `flush` they are on
    // the disk before it returns; without, the system starts writing them out and the caller
    // waits for them with Flush, together with the rest of a commit. A failed write leaves no
    // file behind.
    virtual std::error_code WriteNew(const std::filesystem::path& path, std::string_view bytes,
                                     bool flush);
    // Puts `from` in the place of `to` in one step, replacing `to` when it exists.
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to);
    // Removes a file; one that is not there is no error.
    virtual std::error_code Remove(const std::filesystem::path& path);
    // Flushes the files' contents and the folders' names (files created, renamed or removed in
    // them) to the disk. The flushes run side by side: a commit waits for the disk once for all
    // of them rather than once for each. The first failure, if any.
    virtual std::error_code Flush(const std::vector<std::filesystem::path>& files,
                                  const std::vector<std::filesystem::path>& folders);
    std::error_code FlushFolder(const std::filesystem::path& folder) { return Flush({}, {folder}); }
};

// The calls in use: the system's, unless a test has set others.
TDiskCalls& DiskCalls();

// Tests: the calls to use from now on; nullptr brings back the system's.
void SetDiskCalls(TDiskCalls* calls);
