// vorka-cli render: loads a mission set and writes the map view of it as a picture.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "command.h"
#include "files/missionfiles.h"
#include "map/mapart.h"
#include "map/mappainter.h"
#include "map/view.h"
#include "missionargs.h"

namespace {

constexpr const char* Help =
    "usage: vorka-cli render GAME NAME --out FILE.png [--type training|multiplayer|campaign]\n"
    "                        [--group G] [--wizard] [--size WxH] [--zoom Z] [--center X,Y]\n"
    "                        [--layers LIST] [--style 1|2] [--borders] [--select all]\n\n"
    "Loads the mission NAME of the game folder GAME as the editor's Load does and writes\n"
    "the map view of it as a PNG picture.\n\n"
    "  --out FILE.png   the picture to write\n"
    "  --type T         the list type the mission belongs to (default training)\n"
    "  --group G        the campaign player's folder number (campaign type; default 0)\n"
    "  --wizard         read the set from the game folder's wizard folder\n"
    "  --size WxH       picture size in pixels (default 800x800)\n"
    "  --zoom Z         screen pixels per map pixel, 1 to 256 (default: the whole map fits)\n"
    "  --center X,Y     map pixel at the picture's centre, y from the south edge as in the\n"
    "                   files and the status bar (default 200,200)\n"
    "  --layers LIST    comma-separated layers shown: planes, mobiles, waypoints, labels,\n"
    "                   altitudes, airfields, statics, neutrals, threats (the threat\n"
    "                   rings of the ground groups and AAA sites; detection rings from\n"
    "                   zoom 8) (default planes,mobiles,waypoints,labels,altitudes,airfields)\n"
    "  --style 1|2      map style (default 1)\n"
    "  --borders        country borders and names\n"
    "  --select all     select every flight and ground group (routes, numbers, labels)\n";

struct RenderOptions {
    std::string Game, Name, Out;
    TListType Type = TListType::Training;
    int Group = 0;
    bool Wizard = false;
    int Width = 800, Height = 800;
    // Stays empty unless --zoom is given, in which case the view's minimum zoom is used so the
    // whole map fits.
    std::optional<double> Zoom;
    // In map pixels, with y counted from the south edge; RunRender flips it for the view.
    double CenterX = 200, CenterY = 200;
    TView Layers;
    bool Threats = false;
    bool SecondStyle = false;
    bool Borders = false;
    bool SelectAll = false;
};

int Usage(const std::string& why) {
    std::cerr << "vorka-cli render: " << why << "\n\n" << Help;
    return ExitUsage;
}

// Also rejects overflow without errno: strtol then returns LONG_MAX or LONG_MIN, both outside
// ±1000000.
bool ParseInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Infinity and NaN are refused, so "inf" cannot reach the zoom or centre checks.
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Sets exactly the named layers; an empty text when all names were known, else the unknown one.
std::string ParseLayers(const std::string& list, TView& view, bool& threats) {
    // Every flag is cleared first, so a --layers list replaces the defaults instead of adding to
    // them, and a repeated --layers keeps only the last list.
    threats = false;
    view.Planes = view.Mobiles = view.Waypoints = view.Labels = false;
    view.Altitudes = view.Airfields = view.Statics = view.Neutrals = false;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name == "planes")
            view.Planes = true;
        else if (name == "mobiles")
            view.Mobiles = true;
        else if (name == "waypoints")
            view.Waypoints = true;
        else if (name == "labels")
            view.Labels = true;
        else if (name == "altitudes")
            view.Altitudes = true;
        else if (name == "airfields")
            view.Airfields = true;
        else if (name == "statics")
            view.Statics = true;
        else if (name == "neutrals")
            view.Neutrals = true;
        else if (name == "threats")
            threats = true;
        else if (!name.empty())
            return name;
    }
    return {};
}

// The options, or the reason they are not usable.
std::optional<std::string> Parse(const std::vector<std::string>& args, RenderOptions& o) {
    std::vector<std::string> positional;
    // Sets the default layers, which a later --layers replaces entirely.
    ParseLayers("planes,mobiles,waypoints,labels,altitudes,airfields", o.Layers, o.Threats);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the next argument by advancing i, so the loop resumes after the value.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--wizard")
            o.Wizard = true;
        else if (a == "--borders")
            o.Borders = true;
        else if (a.starts_with("--")) {
            const auto v = value();
            if (!v) return a + " needs a value";
            if (a == "--out")
                o.Out = *v;
            else if (a == "--type") {
                if (*v == "training")
                    o.Type = TListType::Training;
                else if (*v == "multiplayer")
                    o.Type = TListType::Multiplayer;
                else if (*v == "campaign")
                    o.Type = TListType::Campaigns;
                else
                    return "--type must be training, multiplayer or campaign, not '" + *v + "'";
            } else if (a == "--group") {
                if (!ParseInt(*v, o.Group) || o.Group < 0) return "--group needs a number >= 0";
            } else if (a == "--size") {
                const size_t x = v->find('x');
                // Both sides are parsed straight into Width and Height, so "800x0" fails only at
                // the range check; each side must be 1 to 8192.
                if (x == std::string::npos || !ParseInt(v->substr(0, x), o.Width) ||
                    !ParseInt(v->substr(x + 1), o.Height) || o.Width < 1 || o.Height < 1 ||
                    o.Width > 8192 || o.Height > 8192)
                    return "--size needs WxH, each 1 to 8192, not '" + *v + "'";
            } else if (a == "--zoom") {
                double z = 0;
                if (!ParseDouble(*v, z) || z < 1 || z > 256)
                    return "--zoom needs a number from 1 to 256, not '" + *v + "'";
                o.Zoom = z;
            } else if (a == "--center") {
                const size_t comma = v->find(',');
                // Both coordinates must lie in 0..400, and fractions are allowed.
                if (comma == std::string::npos || !ParseDouble(v->substr(0, comma), o.CenterX) ||
                    !ParseDouble(v->substr(comma + 1), o.CenterY) || o.CenterX < 0 ||
                    o.CenterY < 0 || o.CenterX > 400 || o.CenterY > 400)
                    return "--center needs X,Y in map pixels (0 to 400), not '" + *v + "'";
            } else if (a == "--layers") {
                const std::string unknown = ParseLayers(*v, o.Layers, o.Threats);
                if (!unknown.empty()) return "--layers: unknown layer '" + unknown + "'";
            } else if (a == "--style") {
                if (*v != "1" && *v != "2") return "--style must be 1 or 2";
                o.SecondStyle = *v == "2";
            } else if (a == "--select") {
                if (*v != "all") return "--select takes 'all'";
                o.SelectAll = true;
            } else {
                return "unknown option " + a;
            }
        } else {
            positional.push_back(a);
        }
    }
    // Checked after every option has been read, so an option error is reported before a missing
    // GAME or NAME.
    if (positional.size() != 2) return std::string("needs GAME and NAME");
    if (o.Out.empty()) return std::string("needs --out FILE.png");
    o.Game = positional[0];
    o.Name = positional[1];
    return std::nullopt;
}

void SelectEverything(Document& doc) {
    // Marks every flight of every PMission row and every group of every GMission row as selected,
    // which the painter uses to show routes, numbers and labels.
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        for (TFlightRec& f : doc.PMission.Table.Row(m)->Flights) f.Selected = true;
    }
    for (int m = 0; m < doc.GMission.Table.Count(); ++m) {
        for (TGroupRec& g : doc.GMission.Table.Row(m)->Groups) g.Selected = true;
    }
}

// Seconds since midnight of the system clock's day, which is UTC; at 13:30:00 this gives 48600.
int32_t TimeOfDayNow() {
    const auto now = std::chrono::system_clock::now();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        now - std::chrono::floor<std::chrono::days>(now));
    return static_cast<int32_t>(seconds.count());
}

int RunRender(const std::vector<std::string>& args) {
    // Help is looked for before parsing, so it works anywhere on the line, even beside bad
    // options.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << Help;
            return ExitOk;
        }
    }
    RenderOptions o;
    if (const auto why = Parse(args, o)) return Usage(*why);

    OpenGameFolder("render", o.Game);
    Document doc(TimeOfDayNow());
    TLoadRequest request;
    request.GameFolder = o.Game;
    request.Name = o.Name;
    request.FromGameFolders = !o.Wizard;
    request.MissionType = o.Type;
    request.Group = o.Group;
    request.EntryText = o.Name;
    // The start time is read back from the document just built from TimeOfDayNow, so the loader
    // gets the same time the document holds.
    request.StartTime = doc.World.Current->Time;
    const TLoadResult loaded = LoadMissionFiles(doc, request);
    if (!loaded.Ok) {
        std::cerr << "vorka-cli render: " << loaded.Message << "\n";
        return ExitFailure;
    }
    if (o.SelectAll) SelectEverything(doc);

    // Painting needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vorka-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    TMapViewModel view;
    // The viewport covers the whole picture, so the --size values also size the view.
    view.SetViewport(0, 0, o.Width, o.Height);
    // The view counts y from the top, the files and the option from the south edge.
    view.Place(o.CenterX, TMapViewModel::MapSize - o.CenterY, o.Zoom.value_or(view.MinZoom));
    TMapPaintState state;
    state.View = o.Layers;
    state.Threats = o.Threats;
    state.SecondStyle = o.SecondStyle;
    state.Borders = o.Borders;
    const TMapArt art = LoadMapArt();

    QImage image(o.Width, o.Height, QImage::Format_RGB32);
    // Filled first, so any part the painter does not cover stays black rather than uninitialised.
    image.fill(Qt::black);
    {
        // The painter lives only inside this block, so painting has ended before the image is
        // saved.
        QPainter painter(&image);
        PaintMap(painter, doc, view, state, art);
    }
    if (!image.save(QString::fromStdString(o.Out), "PNG")) {
        std::cerr << "vorka-cli render: cannot write " << o.Out << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

const CliCommand Command("render", "load a mission and write its map view as a PNG picture",
                         RunRender);

} // namespace
