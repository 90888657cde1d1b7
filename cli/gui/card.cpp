// vorka-cli card: loads a mission set and writes a flight's mission card as a PDF.
#include <QGuiApplication>

#include <algorithm>
#include <iostream>

#include "command.h"
#include "map/cardpdf.h"
#include "missionargs.h"

namespace {

constexpr const char* Usage =
    "usage: vorka-cli card GAME NAME --out FILE.pdf [--flight CALLSIGN] [--page a4|letter]\n"
    "                      [--type training|multiplayer|campaign] [--group G] [--wizard]\n"
    "\n"
    "Loads mission NAME from the game folder GAME as the editor's Load does and\n"
    "writes the mission card of the player's flight (or of the flight with that\n"
    "callsign) as a PDF: the map around its route with the waypoint numbers and\n"
    "targets, its waypoint table (time, speed, altitude, the length in nm and miles\n"
    "and the course of the leg that starts there, target), and the briefing on the\n"
    "next page. A4 portrait unless --page letter.\n";

int RunCard(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::string out, flight;
    TCardPaper paper = TCardPaper::A4;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Pulls --out, --flight and --page out together with their values; everything else,
        // including its positional arguments, goes to ParseOrExit unchanged.
        if (a != "--out" && a != "--flight" && a != "--page") {
            rest.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            std::cerr << "vorka-cli card: " << a << " needs a value\n" << Usage;
            return ExitUsage;
        }
        const std::string& v = args[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--flight") {
            flight = v;
        } else if (v == "letter" || v == "a4") {
            // Repeating --page keeps the last value; a4 is also the default.
            paper = v == "letter" ? TCardPaper::Letter : TCardPaper::A4;
        } else {
            std::cerr << "vorka-cli card: --page must be a4 or letter\n" << Usage;
            return ExitUsage;
        }
    }
    TMissionArgs parsed;
    TMissionOptionSet options{2};
    options.Wizard = true;
    if (auto exit = ParseOrExit("card", Usage, rest, options, parsed)) return *exit;
    // The --out check comes after ParseOrExit, so that call's own exits, such as help or a bad
    // mission argument, take precedence.
    if (out.empty()) {
        std::cerr << "vorka-cli card: needs --out FILE.pdf\n" << Usage;
        return ExitUsage;
    }
    Document doc;
    const TLoadResult loaded = LoadForCli("card", parsed, doc);
    if (!loaded.Ok) {
        std::cerr << "vorka-cli card: " << loaded.Message << "\n";
        return ExitFailure;
    }
    // An empty flight is passed as is; per the usage text, the player's flight is used then.
    const TMissionCard card = PlanMissionCard(doc, flight);
    if (!card.Ok) {
        std::cerr << "vorka-cli card: " << card.Message << "\n";
        return ExitFailure;
    }
    // Painting needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static and
    // cannot dangle.
    static int argc = 1;
    static char name[] = "vorka-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    // WriteCardPdf reports failure as a non-empty text instead of throwing; the output path is
    // converted from the local 8-bit encoding.
    const QString failure =
        WriteCardPdf(doc, loaded.Briefing, card, paper, QString::fromLocal8Bit(out.c_str()));
    if (!failure.isEmpty()) {
        std::cerr << "vorka-cli card: " << failure.toStdString() << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

const CliCommand Card("card", "write a flight's mission card (map, waypoints, briefing) as PDF",
                      RunCard);

} // namespace
