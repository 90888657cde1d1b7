#pragma once

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tempfolder.h"

// One run of vorka-cli: its exit code and what it wrote on each stream.
struct TRun {
    int Code;
    std::string Out, Err;
};

inline TRun Cli(const TempFolder& scratch, const std::string& args) {
    const std::filesystem::path out = scratch.Path / "stdout", err = scratch.Path / "stderr";
    const std::string command = std::string(VORKA_BIN_DIR) + "/vorka-cli " + args + " >" +
                                out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}
