// vorka-cli generate: has the generator library (or the Quick Combat library)
// compose a mission, loading it from the program's folder as the Combat Wizard does.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "command.h"
#include "files/installpaths.h"
#include "pelvrin.h"
#include "quarlen.h"

namespace fs = std::filesystem;

namespace {

// A library of this program, loaded by its full path from the program's folder (or, when
// installed, its library folder) for the duration of one call: never by bare name, so a
// planted copy in the current folder or on the search path is not picked up.
class GeneratorLibrary {
public:
    // The file name gets the platform's form, so "pelvrin" becomes pelvrin.dll on Windows and
    // libpelvrin.so elsewhere. An empty folder from FindLibraryFolder leaves Handle null, and
    // Error then explains why.
    explicit GeneratorLibrary(const std::string& base) {
#ifdef _WIN32
        File = base + ".dll";
#else
        File = "lib" + base + ".so";
#endif
        const fs::path folder = FindLibraryFolder(ProgramFolder(), BuiltLayout(), File);
        if (folder.empty()) {
            Error = "cannot tell the program's folder to load " + File + " from";
            return;
        }
        const fs::path path = folder / File;
#ifdef _WIN32
        // LOAD_WITH_ALTERED_SEARCH_PATH makes Windows resolve the library's own dependencies from
        // the folder of this full path rather than from the process's usual search order.
        Handle = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!Handle) Error = "cannot load " + path.string();
#else
        // RTLD_NOW resolves every symbol while loading, so a library with unresolved references
        // fails here with dlerror's text instead of at the first call.
        Handle = dlopen(path.c_str(), RTLD_NOW);
        if (!Handle) Error = dlerror();
#endif
    }
    // The handle is released when the object goes out of scope, which is why the functions found
    // in it must not be called after the enclosing Run function returns.
    ~GeneratorLibrary() {
#ifdef _WIN32
        if (Handle) FreeLibrary(static_cast<HMODULE>(Handle));
#else
        if (Handle) dlclose(Handle);
#endif
    }
    // Copying is deleted because each copy's destructor would release the same handle.
    GeneratorLibrary(const GeneratorLibrary&) = delete;
    GeneratorLibrary& operator=(const GeneratorLibrary&) = delete;

    // When the library did not load, this returns null and leaves the load error in Error.
    // Otherwise a missing symbol overwrites Error with its own name, so after several lookups
    // Error names the last one that failed.
    template <typename F> F Find(const char* name) {
        if (!Handle) return nullptr;
#ifdef _WIN32
        // Through void(*)(), the type that stands for any function, as GetProcAddress means it.
        auto f = reinterpret_cast<F>(
            reinterpret_cast<void (*)()>(GetProcAddress(static_cast<HMODULE>(Handle), name)));
#else
        auto f = reinterpret_cast<F>(dlsym(Handle, name));
#endif
        if (!f) Error = File + " lacks " + name;
        return f;
    }

    std::string Error;

private:
    std::string File;
    void* Handle = nullptr;
};

// One settable field of the record: how wide it is and where it lives.
struct ParamField {
    const char* Name;
    // Text fields hold a char pointer, U8 and U16 unsigned integers of 8 and 16 bits, and I32 a
    // signed 32-bit integer; SetField picks its accepted range from this.
    enum Kind { Text, U8, U16, I32 } Type;
    size_t Offset;
};

// The macro stringizes the member name, so the name typed after --set must match the TMisParams
// member exactly.
#define QUARLEN_FIELD(name, kind)                                                                  \
    { #name, ParamField::kind, offsetof(TMisParams, name) }
// Allegiance is an array of char pointers, so each of its six slots gets its own entry at the
// array's offset plus its index times the pointer size.
const std::vector<ParamField> Fields = {
    {"Allegiance0", ParamField::Text, offsetof(TMisParams, Allegiance) + 0 * sizeof(char*)},
    {"Allegiance1", ParamField::Text, offsetof(TMisParams, Allegiance) + 1 * sizeof(char*)},
    {"Allegiance2", ParamField::Text, offsetof(TMisParams, Allegiance) + 2 * sizeof(char*)},
    {"Allegiance3", ParamField::Text, offsetof(TMisParams, Allegiance) + 3 * sizeof(char*)},
    {"Allegiance4", ParamField::Text, offsetof(TMisParams, Allegiance) + 4 * sizeof(char*)},
    {"Allegiance5", ParamField::Text, offsetof(TMisParams, Allegiance) + 5 * sizeof(char*)},
    QUARLEN_FIELD(HomeAirfield, Text),
    QUARLEN_FIELD(PlayerKind, U8),
    QUARLEN_FIELD(IncludeAwacs, U8),
    QUARLEN_FIELD(FlyAsWingman, U8),
    QUARLEN_FIELD(SkillMax, U8),
    QUARLEN_FIELD(SkillMin, U8),
    QUARLEN_FIELD(IncludeFailures, U8),
    QUARLEN_FIELD(GroundEnemyShare, U8),
    QUARLEN_FIELD(AirEnemyShare, U8),
    QUARLEN_FIELD(StrikeShare, U8),
    QUARLEN_FIELD(ShipsMin, U16),
    QUARLEN_FIELD(ShipsMax, U16),
    QUARLEN_FIELD(GroupsMin, U16),
    QUARLEN_FIELD(GroupsMax, U16),
    QUARLEN_FIELD(FlightsMin, U16),
    QUARLEN_FIELD(FlightsMax, U16),
    QUARLEN_FIELD(MixedNations, U8),
    QUARLEN_FIELD(PlayerSide, U8),
    QUARLEN_FIELD(EnemySide, U8),
    QUARLEN_FIELD(TimeOfDay, U8),
    QUARLEN_FIELD(StartSpread, I32),
    QUARLEN_FIELD(Multiplay, U8),
    QUARLEN_FIELD(FlyAsAwacs, U8),
    QUARLEN_FIELD(StartInAir, U8),
    QUARLEN_FIELD(AirStartShare, I32),
};
#undef QUARLEN_FIELD

#define QUICK_FIELD(name, kind)                                                                    \
    { #name, ParamField::kind, offsetof(TQuickParams, name) }
const std::vector<ParamField> QuickFields = {
    QUICK_FIELD(Count, I32),        QUICK_FIELD(RandomCount, U8), QUICK_FIELD(Difficulty, U16),
    QUICK_FIELD(RandomSkill, U8),   QUICK_FIELD(GunsOnly, U8),    QUICK_FIELD(Missiles, U8),
    QUICK_FIELD(RandomLoadout, U8), QUICK_FIELD(Proximity, I32),  QUICK_FIELD(RandomProximity, U8),
    QUICK_FIELD(Ufo, U8),
};
#undef QUICK_FIELD

// The wizard's Quick Combat record in its initial state: Complexity 35, Difficulty 50,
// Proximity 4, guns only.
TQuickParams QuickDefaults() {
    TQuickParams p{};
    // 35 / 2 + 1 is 18 in integer division.
    p.Count = 35 / 2 + 1;
    p.Difficulty = 50;
    p.GunsOnly = 1;
    p.Proximity = 4;
    return p;
}

// The wizard's record in its initial state (Obock home, runway attack,
// Complexity 40, Difficulty 40, sunrise); r are its small draws 0..19.
TMisParams WizardDefaults(std::mt19937& rng) {
    std::uniform_int_distribution<int> r(0, 19);
    // With home at index 3 and states[3] equal to 2, slots 0 to 2 become enemy, slot 3 friendly
    // and slots 4 and 5 inactive.
    const int states[6] = {1, 1, 1, 2, 0, 0};
    const int home = 3, complexity = 40, difficulty = 40;
    TMisParams p{};
    for (int i = 0; i < 6; ++i) {
        p.Allegiance[i] = states[i] == 0              ? "inactive"
                          : states[i] == states[home] ? "friendly"
                                                      : "enemy";
    }
    p.PlayerKind = 12;
    // Each r(rng) draw is 0..19, so both enemy shares fall in 40..59 and StrikeShare falls in
    // 20..39. The draws run in source order, so reordering these lines changes what a given --seed
    // produces.
    p.GroundEnemyShare = static_cast<uint8_t>(r(rng) + difficulty);
    p.AirEnemyShare = static_cast<uint8_t>(r(rng) + difficulty);
    p.StrikeShare = static_cast<uint8_t>(r(rng) + 20);
    // With complexity 40: ships 10..20, groups 20..40, flights 20..40.
    p.ShipsMin = complexity / 4;
    p.ShipsMax = complexity / 2;
    p.GroupsMin = complexity / 2;
    p.GroupsMax = complexity;
    p.FlightsMin = complexity / 2;
    p.FlightsMax = complexity;
    p.HomeAirfield = "Obock";
    // states[home] is 2, so PlayerSide is 1 and EnemySide is 3 - 1 = 2.
    p.PlayerSide = states[home] == 1 ? 2 : 1;
    p.EnemySide = 3 - p.PlayerSide;
    p.TimeOfDay = 0;
    p.StartSpread = 7200;
    // The fourth draw, giving 10..29.
    p.AirStartShare = r(rng) + 10;
    return p;
}

// Applies FIELD=VALUE; texts point into `value`, which outlives the call.
std::optional<std::string> SetField(void* record, const std::vector<ParamField>& fields,
                                    const std::string& assignment) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) return "--set needs FIELD=VALUE, got '" + assignment + "'";
    const std::string name = assignment.substr(0, eq);
    const char* value = assignment.c_str() + eq + 1;
    for (const ParamField& f : fields) {
        if (name != f.Name) continue;
        // The field's address comes from the record's raw bytes plus the table's offset; every
        // write goes through memcpy or a single byte, so no typed pointer to the member is formed.
        auto* at = static_cast<unsigned char*>(record) + f.Offset;
        if (f.Type == ParamField::Text) {
            // Copies the pointer itself, not the text, into the char-pointer field. The record
            // then depends on the assignment string staying alive until the library call.
            std::memcpy(at, &value, sizeof value);
            return std::nullopt;
        }
        char* end = nullptr;
        errno = 0;
        // Every numeric kind is read as a base-10 long long and only then range-checked, so
        // "SkillMax=300" parses but is rejected against 0..255.
        const long long n = std::strtoll(value, &end, 10);
        const long long lo = f.Type == ParamField::I32 ? INT32_MIN : 0;
        const long long hi = f.Type == ParamField::U8    ? UINT8_MAX
                             : f.Type == ParamField::U16 ? UINT16_MAX
                                                         : INT32_MAX;
        // Rejects an empty value ("Count="), trailing characters ("12x"), strtoll overflow through
        // errno, and anything outside the field's range.
        if (!*value || *end || errno || n < lo || n > hi)
            return "--set " + name + ": '" + value + "' is not a whole number in " +
                   std::to_string(lo) + ".." + std::to_string(hi);
        if (f.Type == ParamField::U8) *at = static_cast<uint8_t>(n);
        if (f.Type == ParamField::U16) {
            const auto v = static_cast<uint16_t>(n);
            std::memcpy(at, &v, sizeof v);
        }
        if (f.Type == ParamField::I32) {
            const auto v = static_cast<int32_t>(n);
            std::memcpy(at, &v, sizeof v);
        }
        return std::nullopt;
    }
    // Reached only when no entry in the table has this name; the first matching entry is the one
    // set.
    return "--set: unknown field '" + name + "' (see vorka-cli generate --help)";
}

void PrintHelp(std::ostream& out) {
    out << "usage: vorka-cli generate OUT NAME [--mode advanced|random|coop|quick] [--seed N]\n"
           "                          [--set FIELD=VALUE ...]\n\n"
           "Has the generator library compose a mission and write OUT/NAME.pdl, .udl,\n"
           ".mdl, .txt (and .kdl in coop); --mode quick has the Quick Combat library\n"
           "write an air-to-air engagement instead. The record starts as the Combat\n"
           "Wizard's initial settings; --seed N reproduces a mission exactly. Fields:\n ";
    // The field names come from the same tables SetField searches, so the help lists exactly the
    // accepted names.
    for (const ParamField& f : Fields) out << ' ' << f.Name;
    out << "\nAllegiances are friendly, enemy or inactive, in the order Lalibela, Mekele,\n"
           "Serba, Obock, Al Hudaydah, Al Ittihad.\nFields of --mode quick:\n ";
    for (const ParamField& f : QuickFields) out << ' ' << f.Name;
    out << "\nCount is the number of bandits' record value (2..50), Difficulty 30..99 picks\n"
           "their aircraft, Proximity 1..9 their distance; the Random fields draw them.\n";
}

int Usage(const std::string& why) {
    std::cerr << "vorka-cli generate: " << why << "\n";
    PrintHelp(std::cerr);
    return ExitUsage;
}

// The file set the call left, one path a line; the extensions in the libraries' lower case.
void PrintWritten(const std::string& folder, const std::string& name, bool coop) {
    // Only files that exist afterwards are printed; an error from fs::exists counts as absent.
    std::vector<const char*> extensions = {".pdl", ".udl", ".mdl", ".txt"};
    if (coop) extensions.push_back(".kdl");
    std::error_code ec;
    for (const char* ext : extensions) {
        const std::string file = folder + name + ext;
        if (fs::exists(file, ec)) std::cout << file << "\n";
    }
}

int Failed(const std::string& why) {
    std::cerr << "vorka-cli generate: " << why << "\n";
    return ExitFailure;
}

int RunQuick(const std::vector<std::string>& sets, std::optional<uint32_t> seed,
             const std::string& folder, const std::string& name) {
    TQuickParams params = QuickDefaults();
    for (const std::string& s : sets) {
        if (auto why = SetField(&params, QuickFields, s)) return Usage(*why);
    }
    GeneratorLibrary library("pelvrin");
    auto go = library.Find<TGoPelvrin>("GoPelvrin");
    auto goSeeded = library.Find<TGoPelvrinSeeded>("GoPelvrinSeeded");
    auto lastFailure = library.Find<TPelvrinLastFailure>("PelvrinLastFailure");
    // All three lookups run before the check, and any missing one stops the command with the
    // library's error text.
    if (!go || !goSeeded || !lastFailure) return Failed(library.Error);
    if (seed)
        goSeeded(params, folder.c_str(), name.c_str(), *seed);
    else
        go(params, folder.c_str(), name.c_str());
    // The library reports failure through PelvrinLastFailure rather than a return value; a
    // non-empty text means no mission was written.
    if (const std::string failure = lastFailure(); !failure.empty()) return Failed(failure);
    PrintWritten(folder, name, false);
    return ExitOk;
}

int RunGenerate(const std::vector<std::string>& args) {
    std::vector<std::string> positional, sets;
    int32_t mode = bmAdvanced;
    bool quick = false;
    std::optional<uint32_t> seed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help wins only if it comes before any bad option, because arguments are checked in
        // order.
        if (a == "--help" || a == "-h") {
            PrintHelp(std::cout);
            return ExitOk;
        }
        const bool hasValue = i + 1 < args.size();
        if (a == "--mode" || a == "--seed" || a == "--set") {
            if (!hasValue) return Usage(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--set") {
                sets.push_back(v);
            } else if (a == "--mode") {
                // A later --mode replaces an earlier one, including whether it was quick. Quick
                // keeps bmAdvanced here, but RunQuick never reads mode.
                quick = v == "quick";
                if (v == "advanced" || v == "quick")
                    mode = bmAdvanced;
                else if (v == "random")
                    mode = bmRandom;
                else if (v == "coop")
                    mode = bmCoop;
                else
                    return Usage("--mode must be advanced, random, coop or quick, not '" + v + "'");
            } else {
                char* end = nullptr;
                errno = 0;
                const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
                // strtoull accepts a leading minus and wraps it around, so a '-' is refused
                // explicitly. Values above 4294967295 also fail, while 0 is a valid seed.
                if (v.empty() || v[0] == '-' || *end || errno || n > UINT32_MAX)
                    return Usage("--seed must be a whole number in 0..4294967295, not '" + v + "'");
                seed = static_cast<uint32_t>(n);
            }
        } else if (a.starts_with("--")) {
            return Usage("unknown option '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return Usage("needs OUT and NAME");

    // The same seed seeds this generator and is also passed to the library, so both the record's
    // draws and the library's own draws repeat.
    std::mt19937 rng(seed ? *seed : std::random_device{}());
    // The record's defaults are drawn even in quick mode, although RunQuick starts from
    // QuickDefaults and never uses them.
    TMisParams params = WizardDefaults(rng);
    // Multiplay is set before the --set values are applied, so a --set Multiplay=... still
    // replaces it.
    if (mode == bmCoop) params.Multiplay = 1;
    if (!quick) {
        for (const std::string& s : sets) {
            // Quick mode skips these fields, because RunQuick checks the same --set values against
            // QuickFields instead.
            if (auto why = SetField(&params, Fields, s)) return Usage(*why);
        }
    }

    std::error_code ec;
    fs::create_directories(positional[0], ec);
    if (ec) return Failed("cannot create " + positional[0] + ": " + ec.message());
    // The libraries join folder and name as they are.
    std::string folder = positional[0];
    // The separator is added after the folder is created, so "out" with name "m1" yields
    // out/m1.pdl.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    const std::string& name = positional[1];
    if (quick) return RunQuick(sets, seed, folder, name);

    GeneratorLibrary library("quarlen");
    auto build = library.Find<TBuildMisFile>("BuildMisFile");
    auto buildSeeded = library.Find<TBuildMisFileSeeded>("BuildMisFileSeeded");
    auto lastFailure = library.Find<TQuarlenLastFailure>("QuarlenLastFailure");
    if (!build || !buildSeeded || !lastFailure) return Failed(library.Error);
    if (seed)
        buildSeeded(params, mode, folder.c_str(), name.c_str(), *seed);
    else
        build(params, mode, folder.c_str(), name.c_str());
    if (const std::string failure = lastFailure(); !failure.empty()) return Failed(failure);
    // Coop also lists the .kdl file, matching the extra file the usage text says coop writes.
    PrintWritten(folder, name, mode == bmCoop);
    return ExitOk;
}

const CliCommand generate("generate",
                          "compose a random mission with the generator or Quick Combat library",
                          RunGenerate);

} // namespace
