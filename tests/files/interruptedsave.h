#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "files/commitrecord.h"

// A game folder as a crash halfway through a save of mission NAME leaves it: UDL\NAME.UDL
// already replaced (its old file set aside), PDL\NAME.PDL not yet (its new file still staged),
// and the commit record naming both. The old files are those of the folder, or made up when
// it has none. Returns the two old files, which is what recovery must give back.
inline std::map<std::string, std::string> PlantInterruptedSave(const std::filesystem::path& game,
                                                               const std::string& name) {
    namespace fs = std::filesystem;
    auto write = [&](const std::string& relative, const std::string& bytes) {
        fs::create_directories((game / relative).parent_path());
        std::ofstream(game / relative, std::ios::binary) << bytes;
    };
    auto old = [&](const std::string& relative, const std::string& otherwise) {
        std::ifstream in(game / relative, std::ios::binary);
        if (!in.is_open()) return otherwise;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string udl = "UDL/" + name + ".UDL", pdl = "PDL/" + name + ".PDL";
    const std::map<std::string, std::string> before = {{udl, old(udl, "old units\r\n")},
                                                       {pdl, old(pdl, "old world\r\n")}};
    TCommitRecord record;
    record.Label = name;
    record.Entries = {{udl, name + ".UDL.vorka-new-1-1", name + ".UDL.vorka-old-1-2", true},
                      {pdl, name + ".PDL.vorka-new-1-3", name + ".PDL.vorka-old-1-4", true}};
    write(udl, "new units\r\n");
    write("UDL/" + record.Entries[0].Backup, before.at(udl));
    write(pdl, before.at(pdl));
    write("PDL/" + record.Entries[1].Temp, "new world\r\n");
    write(CommitRecordName, record.Serialise());
    return before;
}

// The text recovery tells after undoing it.
inline std::string UndoneText(const std::string& name) {
    return "An interrupted save of " + name +
           " was undone: the mission is as it was before that save.";
}
