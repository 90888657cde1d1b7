// The settings file reader on hostile input: what it keeps it writes back
// unchanged, and a value it sets reads back as set.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/inifile.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TIniFile ini = TIniFile::Parse(text);
    for (const char* key : {"Top", "Left", "Width", "Height", "State"}) ini.Int("Window", key, 0);
    ini.Text("Folders", "Game");
    const std::string saved = ini.Serialise();
    Check(TIniFile::Parse(saved).Serialise() == saved, "a written file reads back otherwise");

    ini.SetInt("Window", "Width", 1234);
    ini.Set("Folders", "Game", "C:\\Game\\");
    ini.SetBool("View2", "Planes", true);
    const TIniFile again = TIniFile::Parse(ini.Serialise());
    Check(again.Int("Window", "Width", 0) == 1234, "a width set reads back otherwise");
    Check(again.Text("Folders", "Game") == "C:\\Game\\", "a folder set reads back otherwise");
    Check(again.Bool("View2", "Planes", false), "a switch set reads back otherwise");
    return 0;
}
