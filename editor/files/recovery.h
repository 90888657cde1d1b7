#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"

// The crash-recovery copy of a document with unsaved changes: the records exactly as they are
// in memory, the briefing's tagged lines and when it was written. It is only ever read back by
// the same build, so the rows are stored as they lie in memory, guarded by their sizes.
struct TRecovery {
    int64_t Written = 0; // seconds since 1970
    std::string Title;   // the mission's title
    std::string File;    // the mission's world file name, empty for a new mission
    std::vector<std::string> Briefing;
};

// Writes the document and briefing atomically. Empty text on success, else the message.
std::string WriteRecovery(const std::filesystem::path& path, const Document& document,
                          const std::vector<std::string>& briefing, int64_t written);

// Reads a recovery file into `document` (replaced only on success) and the rest into `info`.
// Empty text on success, else a message naming the file.
std::string ReadRecovery(const std::filesystem::path& path, Document& document, TRecovery& info);
