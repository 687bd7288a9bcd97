// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <cstdio>

#include "cli/book_tool.h"
#include "res/strings.h"

namespace telvaro::cli {

// Holds the table that ties each command name to its help text and its function. Lookup, single
// help and full help all read it, so a new row reaches all three. It is built on the first call
// and lives until the program ends, which keeps the pointers FindCommand hands out valid; names
// must match exactly, letter case included.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"show", res::kBookToolHelpShow, RunShow},
        {"export", res::kBookToolHelpExport, RunExport},
        {"stats", res::kBookToolHelpStats, RunStats},
        {"copy", res::kBookToolHelpCopy, RunCopy},
        {"new", res::kBookToolHelpNew, RunNew},
        {"password", res::kBookToolHelpPassword, RunPassword},
        {"initial", res::kBookToolHelpInitial, RunInitial},
        {"owed", res::kBookToolHelpDebt, RunDebt},
        {"mark", res::kBookToolHelpMark, RunMark},
        {"merge", res::kBookToolHelpMerge, RunMerge},
        {"backups", res::kBookToolHelpBackups, RunBackups},
    };
    return commands;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& c : Commands()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

std::string CommandHelp(const Command& command) {
    return res::Format(res::kBookToolCommandUsage, {res::Translated(command.help)});
}

std::string FullHelp() {
    std::string all;
    for (const Command& c : Commands()) all += res::Translated(c.help);
    return res::Format(res::kBookToolUsage, {all});
}

// Looks at the raw arguments without knowing which options take a value, so `--set --help` asks
// for help too.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

int PrintHelp(const Command& command) { return WriteOut(CommandHelp(command)); }

}  // namespace telvaro::cli
