/*
 * Implements the check command: it parses the shared mission arguments, loads the mission set into
 * a Document the way the CLI loaders do, and hands the document, the loaded briefing and a sea
 * test to CheckMission. The reader's notes from loading are printed first, then the findings,
 * either as one text line each or as a single JSON object built by PrintJson with Json escaping
 * every text. The sea test comes from LoadSea and is empty when no water file loads. The exit code
 * depends only on whether loading failed or any finding counts as an error.
 */
#include <iostream>
#include <memory>

#include "command.h"
#include "files/installpaths.h"
#include "files/missioncheck.h"
#include "missionargs.h"
#include "water.h"

namespace {

constexpr const char* Usage =
    "usage: vorka-cli check GAME NAME [--type training|multiplayer|campaign] [--group G]\n"
    "                       [--wizard] [--json]\n"
    "\n"
    "Loads mission NAME from the game folder GAME (or from its wizard folder) as\n"
    "the editor's Load does and lists first, with file and line, everything the\n"
    "tolerant reader let pass (unknown keywords taken as the table's first row,\n"
    "references to planes, units, flights or groups that do not exist, entries\n"
    "beyond the limits, values outside what the dialogs set such as leg speeds\n"
    "outside 100 to 1100 mph, lines it skipped), then the mistakes in the mission\n"
    "itself, each as \"error\" (the game may refuse it), \"warning\" (it plays badly) or\n"
    "\"info\" (meant, but worth knowing: a flight flying into the ring of its own target),\n"
    "with its rule and the object it names. Ships and land units are checked against\n"
    "the sea grid water.dat (the working folder's, else the installed one).\n"
    "\n"
    "  --json   the same as one JSON object: notes, findings, errors, warnings, infos\n"
    "\n"
    "Exits 1 when the set cannot be loaded or an error is found, 0 otherwise\n"
    "(warnings, information and reader notes are listed but do not fail).\n";

// The sea grid the generator places ships by; no grid found leaves those rules silent.
TSeaTest LoadSea() {
    // The working folder is passed first and the program's folder with its built layout second; an
    // empty path means the water file was found in neither place.
    const std::filesystem::path file = FindDataFile(std::filesystem::current_path(),
                                                    ProgramFolder(), BuiltLayout(), WaterFileName);
    if (file.empty()) return {};
    auto grid = std::make_shared<TWaterGrid>();
    // Load returns an error text, so any non-empty text drops the grid and yields an empty test,
    // exactly as a missing file does.
    if (!grid->Load(file).empty()) return {};
    // The lambda holds the shared_ptr, so the grid stays alive as long as any copy of the returned
    // test does.
    return [grid](int32_t xs, int32_t ys) { return grid->IsSea(xs, ys); };
}

std::string Json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Only flights and groups get their own name; every other kind reports "none", while the JSON
// still carries that finding's mission, slot and waypoint numbers.
const char* KindName(TFindingObject::TKind kind) {
    switch (kind) {
    case TFindingObject::TKind::Flight:
        return "flight";
    case TFindingObject::TKind::Group:
        return "group";
    default:
        return "none";
    }
}

// The first element of each array follows a newline and each later one a comma and newline. The
// closing newline is written only when there were elements, so an empty array prints as []. Counts
// and object numbers go out unquoted, and every text passes through Json.
void PrintJson(const std::vector<TFileNote>& notes, const std::vector<TFinding>& findings) {
    std::cout << "{\n  \"notes\": [";
    for (size_t i = 0; i < notes.size(); ++i) {
        std::cout << (i ? ",\n    " : "\n    ") << "{\"file\": " << Json(notes[i].File)
                  << ", \"line\": " << notes[i].Line << ", \"text\": " << Json(notes[i].Text)
                  << "}";
    }
    std::cout << (notes.empty() ? "" : "\n  ") << "],\n  \"findings\": [";
    for (size_t i = 0; i < findings.size(); ++i) {
        const TFinding& f = findings[i];
        std::cout << (i ? ",\n    " : "\n    ") << "{\"rule\": " << Json(f.Rule)
                  << ", \"severity\": " << Json(SeverityName(f.Severity))
                  << ", \"text\": " << Json(f.Text)
                  << ", \"object\": " << Json(KindName(f.Object.Kind))
                  << ", \"mission\": " << f.Object.Mission << ", \"slot\": " << f.Object.Slot
                  << ", \"waypoint\": " << f.Object.Waypoint << "}";
    }
    std::cout << (findings.empty() ? "" : "\n  ") << "],\n  \"errors\": " << CountErrors(findings)
              << ",\n  \"warnings\": " << CountOf(findings, TSeverity::Warning)
              << ",\n  \"infos\": " << CountOf(findings, TSeverity::Info) << "\n}\n";
}

int RunCheck(const std::vector<std::string>& args) {
    TMissionArgs parsed;
    TMissionOptionSet options{2};
    options.Wizard = true;
    options.Json = true;
    // A returned value is the exit code to stop with, as for help or bad arguments; nullopt means
    // parsed now holds usable options.
    if (auto exit = ParseOrExit("check", Usage, args, options, parsed)) return *exit;
    Document doc;
    const TLoadResult result = LoadForCli("check", parsed, doc);
    if (!result.Ok) {
        std::cerr << "vorka-cli check: " << result.Message << "\n";
        return ExitFailure;
    }
    // The sea grid is loaded on each run; when no grid loads, the checker receives an empty test.
    const std::vector<TFinding> findings = CheckMission({doc, &result.Briefing, LoadSea()});
    if (parsed.Json) {
        PrintJson(result.Notes, findings);
    } else {
        for (const TFileNote& note : result.Notes) {
            std::cout << note.File;
            // A note whose line is 0 or less prints as "file: text", with no line number.
            if (note.Line > 0) std::cout << ":" << note.Line;
            std::cout << ": " << note.Text << "\n";
        }
        for (const TFinding& f : findings)
            std::cout << SeverityName(f.Severity) << ": " << f.Rule << ": " << f.Text << "\n";
    }
    // Only errors decide the exit code; warnings, infos and reader notes are printed but still end
    // with 0.
    return CountErrors(findings) > 0 ? ExitFailure : ExitOk;
}

const CliCommand Check("check", "list what the reader tolerated and the mistakes in a mission",
                       RunCheck);

} // namespace
