// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// telvaro-book's commands: each is a function on the arguments after its name, in a file
// of its own, and one row of the table below.
#include <string>
#include <vector>

namespace telvaro::cli {

using CommandMain = int (*)(const std::vector<std::string>& args);

struct Command {
    const char* name;
    const char* help;  // res/ text, in the language of the run when shown
    CommandMain run;
};

int RunShow(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunStats(const std::vector<std::string>& args);
int RunCopy(const std::vector<std::string>& args);
int RunDebt(const std::vector<std::string>& args);
int RunInitial(const std::vector<std::string>& args);
int RunNew(const std::vector<std::string>& args);
int RunPassword(const std::vector<std::string>& args);
int RunBackups(const std::vector<std::string>& args);
int RunMark(const std::vector<std::string>& args);
int RunMerge(const std::vector<std::string>& args);

// Every command, in the order of the help.
const std::vector<Command>& Commands();
// The command of that name, or null.
const Command* FindCommand(const std::string& name);

// The help of one command, and the whole help.
std::string CommandHelp(const Command& command);
std::string FullHelp();

// True when `args` asks for the command's help ("--help" or "-h" before any "--").
bool AsksForHelp(const std::vector<std::string>& args);
// Prints the command's help on standard output.
int PrintHelp(const Command& command);

}  // namespace telvaro::cli
