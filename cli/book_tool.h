// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every command of telvaro-book shares: the exit statuses, the messages on standard
// error, the options, the reading of a book and the writing of the answer.
#include <chrono>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "book/program_values.h"

class CTelvaroDoc;
namespace telvaro {
struct DiskMerge;
}

namespace telvaro::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;
inline constexpr int kExitPassword = 2;
inline constexpr int kExitUsage = 64;

// "telvaro-book: " and `message` on standard error, one line.
void PrintError(const std::string& message);

// A usage error of `command` (empty: of no command in particular): the reason, then the
// help of that command (or the whole help), on standard error. Returns kExitUsage.
int UsageError(const std::string& command, const std::string& why);

// Writes all of `text` to standard output; a script must learn when it got less.
int WriteOut(const std::string& text);

// The arguments after the command's name, sorted: the files, and the options given with
// their values. `--name value` and `--name=value` are the same; "--" ends the options;
// "-" alone is a file name.
struct Arguments {
    std::vector<std::string> files;
    std::map<std::string, std::string> options;  // a flag's value is empty
    bool Has(const std::string& name) const { return options.count(name) != 0; }
    const std::string& Value(const std::string& name) const { return options.at(name); }
};
struct OptionSpec {
    const char* name;  // with its dashes: "--set"
    bool takesValue;
};
// Empty when the arguments fit `spec`, else why not (an unknown option, a value missing).
std::string ParseArguments(const std::vector<std::string>& args,
                           std::initializer_list<OptionSpec> spec, Arguments& out);

// A calendar day written YYYY-MM-DD.
std::optional<std::chrono::year_month_day> ParseDate(const std::string& text);
// "today" for a command: the --today option when given (checked), else the local date.
// An empty result means the option was not a date; `why` then says so.
std::optional<std::chrono::year_month_day> TodayFrom(const Arguments& args, std::string& why);
std::string FormatDate(std::chrono::year_month_day day);

// Six whole numbers separated by commas, each in [low, high].
std::optional<SixCounts> ParseSix(const std::string& text, std::int64_t low, std::int64_t high);

// A JSON string. Bytes that are not UTF-8 (a file name may hold any) are written as
// \udcXX, XX the byte, so that the output stays valid JSON and the bytes can be had back.
std::string JsonString(const std::string& text);

// Reads the book at `path` with the password of standard input into `doc` (whose gate,
// port and host the caller attached). 0 when the book is in `doc`, else the exit status;
// the reason is already on standard error.
int ReadBook(CTelvaroDoc& doc, const std::string& path);

// Saves `doc` to `path` the way the window program's Save does; back onto the book's own
// file, what another writer put there since the reading is merged in first (nothing is
// written when the two changed one thing differently).
int SaveBook(CTelvaroDoc& doc, const std::string& path);

// The exit status of a merge of `otherPath` into the book at `bookPath`, its reason
// written to standard error.
int MergeStatusOf(const DiskMerge& m, const std::string& bookPath, const std::string& otherPath);

}  // namespace telvaro::cli
