// The package reader on hostile input: whatever it accepts keeps within the limits, names
// only files of its own set, and packs and reads back to the same package.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/package.h"

namespace {
// Prints what failed and aborts, which the fuzzer counts as a crash and keeps the input for.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TPackageResult read = ReadPackageBytes(bytes, "fuzz.orvpack");
    // The two bools must differ: a refused read has to start its message with this prefix, and an
    // accepted one must not.
    Check(read.Ok != read.Message.starts_with("The package fuzz.orvpack is refused: "),
          "a refusal does not name the package, or an accepted one has a message");
    if (!read.Ok) return 0;
    const TPackage& package = read.Package;
    Check(package.Files.size() >= 3 && package.Files.size() <= 5, "the set has a wrong size");
    uint64_t total = 0;
    for (const TPackageFile& file : package.Files) {
        // A prefix test plus a size of base plus four allows exactly a dot and three characters:
        // base NILE admits NILE.PDL, eight characters, and nothing longer.
        Check(file.Name.rfind(package.Base + ".", 0) == 0 &&
                  file.Name.size() == package.Base.size() + 4,
              "an accepted file is not of the set's base name");
        Check(file.Bytes.size() <= MaxPackageEntryBytes, "an accepted file is over the limit");
        // The total is summed in 64 bits before it is held against the package limit.
        total += file.Bytes.size();
    }
    Check(total <= MaxPackageTotalBytes, "an accepted package is over the limit");
    std::string message;
    // An empty result is how packing reports that it failed; the message goes to the
    // out-parameter.
    const std::string again = PackageBytes(package, &message);
    Check(!again.empty(), "an accepted package cannot be packed again");
    const TPackageResult reread = ReadPackageBytes(again, "fuzz.orvpack");
    Check(reread.Ok, "a package packed again is refused");
    Check(reread.Package.Title == package.Title && reread.Package.Base == package.Base &&
              reread.Package.Type == package.Type &&
              reread.Package.Files.size() == package.Files.size(),
          "a package packed again reads back otherwise");
    // Files are compared by position, so the order of the set must also survive the round trip.
    for (size_t i = 0; i < package.Files.size(); ++i)
        Check(reread.Package.Files[i].Name == package.Files[i].Name &&
                  reread.Package.Files[i].Bytes == package.Files[i].Bytes,
              "a file packed again reads back otherwise");
    return 0;
}
