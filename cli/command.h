#pragma once

#include <string>
#include <vector>

// A sub-command of vorka-cli. Each command file registers itself with a
// static CliCommand object, so commands can be added without touching main.
struct CliCommand {
    using Handler = int (*)(const std::vector<std::string>& args);
    CliCommand(const char* name, const char* summary, Handler run);

    const char* Name;
    const char* Summary;
    Handler Run;
};

const std::vector<const CliCommand*>& CliCommands();

// Exit codes shared by every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
