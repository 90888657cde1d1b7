/*
 * Runs the command-line tool. Each command object defined at namespace scope in the other files
 * adds itself to a registry while static objects are constructed. main then runs the handler whose
 * name equals the first argument and passes it the remaining arguments. Help, or a missing command
 * name, prints the command table sorted by name.
 */
#include <algorithm>
#include <cstring>
#include <iostream>

#include "command.h"

namespace {
// This is a function-local static rather than a namespace-scope vector, so it exists before any
// CliCommand constructor in another file calls it, whatever order the files' statics are
// initialised in.
std::vector<const CliCommand*>& Registry() {
    static std::vector<const CliCommand*> commands;
    return commands;
}

void PrintUsage(std::ostream& out) {
    out << "usage: vorka-cli COMMAND [ARGS...]\n\ncommands:\n";
    auto commands = CliCommands();
    // The sort works on a copy, so the table is alphabetical whatever order registration happened
    // in.
    std::sort(commands.begin(), commands.end(),
              [](auto* a, auto* b) { return std::strcmp(a->Name, b->Name) < 0; });
    for (const CliCommand* c : commands) out << "  " << c->Name << "\t" << c->Summary << "\n";
    out << "\nvorka-cli COMMAND --help shows the options of a command.\n";
}
} // namespace

CliCommand::CliCommand(const char* name, const char* summary, Handler run)
    : Name(name), Summary(summary), Run(run) {
    Registry().push_back(this);
}

const std::vector<const CliCommand*>& CliCommands() {
    return Registry();
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(std::cerr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return ExitOk;
    }
    for (const CliCommand* c : CliCommands()) {
        // argv + 2 skips the program name and the command name, so a command given no further
        // arguments receives an empty vector.
        if (name == c->Name) return c->Run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::cerr << "vorka-cli: unknown command '" << name << "'\n";
    PrintUsage(std::cerr);
    return ExitUsage;
}
