#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tree to read: this source tree, or another named by VORKA_LAYOUT_ROOT (to try the check
// on an older state of the code).
fs::path SourceRoot() {
    if (const char* other = std::getenv("VORKA_LAYOUT_ROOT"); other && *other) return other;
    return VORKA_SOURCE_DIR;
}

// The folders whose files are compiled, and where their quoted includes are looked for after
// the including file's own folder (the include directories the build sets).
const std::vector<std::string> SourceFolders = {"editor", "cli", "generator", "quickcombat"};
const std::vector<std::string> IncludeRoots = {"editor", "cli", "generator", "quickcombat"};

struct TInclude {
    std::string From; // the including file, relative to the root
    std::string To;   // the included file, relative to the root
};

std::string Relative(const fs::path& path, const fs::path& root) {
    return path.lexically_normal().lexically_relative(root).generic_string();
}

std::string FolderOf(const std::string& file) {
    return fs::path(file).parent_path().generic_string();
}

// Every quoted include of the source folders that names a file of the tree. Others (generated
// files, the system's headers) are no part of the layout.
std::vector<TInclude> Includes(const fs::path& root) {
    std::vector<TInclude> includes;
    for (const std::string& folder : SourceFolders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() ||
                (file.extension() != ".h" && file.extension() != ".cpp"))
                continue;
            std::ifstream in(file);
            std::string line;
            while (std::getline(in, line)) {
                const std::string directive = "#include \"";
                const size_t at = line.find(directive);
                if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
                const size_t start = at + directive.size();
                const size_t end = line.find('"', start);
                if (end == std::string::npos) continue;
                const std::string name = line.substr(start, end - start);
                std::vector<fs::path> candidates = {file.parent_path() / name};
                for (const std::string& include : IncludeRoots)
                    candidates.push_back(root / include / name);
                for (const fs::path& candidate : candidates) {
                    if (fs::is_regular_file(candidate)) {
                        includes.push_back({Relative(file, root), Relative(candidate, root)});
                        break;
                    }
                }
            }
        }
    }
    return includes;
}

// Folder to folder: how many includes lead from one to the other.
using TFolderGraph = std::map<std::pair<std::string, std::string>, int>;

TFolderGraph FolderGraph(const std::vector<TInclude>& includes) {
    TFolderGraph graph;
    for (const TInclude& include : includes) {
        const std::string from = FolderOf(include.From);
        const std::string to = FolderOf(include.To);
        if (from != to) ++graph[{from, to}];
    }
    return graph;
}

// A circle of folders, first folder repeated at the end; empty when there is none.
std::vector<std::string> FindCycle(const TFolderGraph& graph) {
    std::map<std::string, std::vector<std::string>> next;
    for (const auto& [edge, count] : graph) next[edge.first].push_back(edge.second);
    enum TMark { Unseen, OnPath, Done };
    std::map<std::string, TMark> mark;
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        mark[folder] = OnPath;
        path.push_back(folder);
        for (const std::string& to : next[folder]) {
            if (mark[to] == OnPath) {
                cycle.assign(std::find(path.begin(), path.end(), to), path.end());
                cycle.push_back(to);
                return true;
            }
            if (mark[to] == Unseen && visit(to)) return true;
        }
        path.pop_back();
        mark[folder] = Done;
        return false;
    };
    for (const auto& [folder, targets] : next) {
        if (mark[folder] == Unseen && visit(folder)) break;
    }
    return cycle;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

TEST(Layout, CycleFinderNamesTheCircle) {
    struct TCase {
        TFolderGraph Graph;
        std::string Cycle;
    };
    const std::vector<TCase> cases = {
        {{{{"a", "b"}, 1}, {{"b", "c"}, 2}}, ""},
        {{{{"a", "b"}, 1}, {{"b", "c"}, 2}, {{"a", "c"}, 1}}, ""},
        {{{{"a", "b"}, 1}, {{"b", "c"}, 2}, {{"c", "a"}, 1}}, "a -> b -> c -> a"},
        {{{{"x", "a"}, 1}, {{"a", "b"}, 1}, {{"b", "a"}, 1}}, "a -> b -> a"},
    };
    for (const TCase& c : cases) EXPECT_EQ(Joined(FindCycle(c.Graph), " -> "), c.Cycle);
}

TEST(Layout, SourceFoldersIncludeEachOtherOneWay) {
    const TFolderGraph graph = FolderGraph(Includes(SourceRoot()));
    // The GUI reaches the core: the tree was read at all.
    ASSERT_TRUE(graph.count({"editor/map", "editor/document"})) << SourceRoot();
    const std::vector<std::string> cycle = FindCycle(graph);
    EXPECT_TRUE(cycle.empty()) << "folders include each other in a circle: "
                               << Joined(cycle, " -> ");
}

TEST(Layout, MainWindowHeaderOnlyInTheShell) {
    std::set<std::string> outside;
    for (const TInclude& include : Includes(SourceRoot())) {
        if (fs::path(include.To).filename() != "mainwindow.h") continue;
        if (FolderOf(include.From) == "editor/shell" || include.From == "editor/main.cpp") continue;
        outside.insert(include.From);
    }
    EXPECT_TRUE(outside.empty()) << "the main window's header is included outside the shell by: "
                                 << Joined({outside.begin(), outside.end()}, ", ");
}

} // namespace
