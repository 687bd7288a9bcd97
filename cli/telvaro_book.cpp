// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book: the record book from the command line, for scripts and backups.
//
//   telvaro-book COMMAND FILE [OPTION...]     one of the commands of cli/commands.h
//   telvaro-book COMMAND --help               that command's help
//   telvaro-book --help | --version
//
// Every command reads its book through the same document flow as the window program,
// password question included; the password comes from the first line of standard input.
// Books are written through the same safe save as the window program's Save.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/book_tool.h"
#include "cli/commands.h"
#include "cli/english_texts.h"
#include "frame/console.h"
#include "res/strings.h"

using namespace telvaro;
using namespace telvaro::cli;

namespace {

int Dispatch(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("", res::Translated(res::kBookToolNoCommand));
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        if (args.size() == 2 && first == "help") {
            if (const Command* c = FindCommand(args[1])) return PrintHelp(*c);
            return UsageError("", res::Format(res::kBookToolUnknownCommand, {args[1]}));
        }
        return WriteOut(FullHelp());
    }
    if (first == "--version") return WriteOut("telvaro-book " TELVARO_VERSION "\n");
    const Command* command = FindCommand(first);
    if (!command) return UsageError("", res::Format(res::kBookToolUnknownCommand, {first}));
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (AsksForHelp(rest)) return PrintHelp(*command);
    return command->run(rest);
}

}  // namespace

int main(int argc, char** argv) {
    UseLanguageOfEnvironment();
    try {
        return Dispatch(telvaro::os::CommandLineArguments(argc, argv));
    } catch (const std::bad_alloc&) {
        PrintError(res::Translated(res::kBookToolNoMemory));
    } catch (const std::exception& e) {
        PrintError(res::Format(res::kBookToolUnexpected, {e.what()}));
    }
    return kExitFile;
}
