// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/book_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "book/disk_merge.h"
#include "book/telvaro_doc.h"
#include "cli/commands.h"
#include "frame/calendar.h"
#include "frame/exceptions.h"
#include "frame/os_file.h"
#include "frame/paths.h"
#include "res/merge_strings.h"
#include "res/strings.h"

namespace telvaro::cli {

// Carries the work the telvaro-book commands share: turning argument text into checked values,
// loading a book, saving it and reporting the outcome as an exit status. A command on an existing
// book parses first, ends in UsageError if anything does not fit, then calls ReadBook and, if it
// has something to save, SaveBook on the same document. SaveBook depends on that order, because it
// compares its target with the path ReadBook stored to choose between a merging save and a plain
// one. Answers go to standard output and messages to standard error, so a script can parse the
// first undisturbed.
void PrintError(const std::string& message) {
    std::fprintf(stderr, "telvaro-book: %s\n", message.c_str());
    std::fflush(stderr);
}

int UsageError(const std::string& command, const std::string& why) {
    const Command* c = FindCommand(command);
    const std::string help = c ? CommandHelp(*c) : FullHelp();
    std::fprintf(stderr, "telvaro-book: %s\n\n%s", why.c_str(), help.c_str());
    return kExitUsage;
}

int WriteOut(const std::string& text) {
    // fwrite may only fill the buffer, so a full disk can first show up in the flush; both results
    // are checked before success is reported.
    std::size_t n = std::fwrite(text.data(), 1, text.size(), stdout);
    if (n != text.size() || std::fflush(stdout) != 0) {
        PrintError(res::Format(res::kBookToolOutputFailed, {std::strerror(errno)}));
        return kExitFile;
    }
    return kExitOk;
}

// Stops at the first argument that does not fit, so `out` may be partly filled when a reason is
// returned. An option given twice keeps its last value. Counting the files and checking which
// options go together is left to the caller.
std::string ParseArguments(const std::vector<std::string>& args,
                           std::initializer_list<OptionSpec> spec, Arguments& out) {
    bool endOfOptions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (endOfOptions || a.size() < 2 || a[0] != '-') {
            out.files.push_back(a);
            continue;
        }
        if (a == "--") {
            endOfOptions = true;
            continue;
        }
        const std::size_t eq = a.find('=');
        // Without a '=' the position is npos and substr takes the whole argument, so `--set` and
        // `--set=1` both give the name `--set`.
        const std::string name = a.substr(0, eq);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : spec) {
            if (name == s.name) known = &s;
        }
        if (!known || (!known->takesValue && eq != std::string::npos)) {
            return res::Format(res::kBookToolUnknownOption, {a});
        }
        std::string value;
        if (known->takesValue) {
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so `--set -1,0,0,0,0,0` works
                // although the value begins with a dash.
                value = args[++i];
            } else {
                return res::Format(res::kBookToolOptionNeedsValue, {name});
            }
        }
        out.options[name] = value;
    }
    return {};
}

std::optional<std::chrono::year_month_day> ParseDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    // Digits are checked first because stoi would accept a sign or a blank, and throws where it
    // finds no number.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    }
    const int y = std::stoi(s.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(s.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(s.substr(8, 2)));
    if (!IsCalendarDay(y, m, d)) return std::nullopt;
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                       std::chrono::day{d}};
}

std::optional<std::chrono::year_month_day> TodayFrom(const Arguments& args, std::string& why) {
    if (args.Has("--today")) {
        auto day = ParseDate(args.Value("--today"));
        if (!day) why = res::Format(res::kBookToolBadDate, {args.Value("--today")});
        return day;
    }
    // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2.
    std::tm local{};
    telvaro::os::LocalTime(std::time(nullptr), local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::string FormatDate(std::chrono::year_month_day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::optional<SixCounts> ParseSix(const std::string& s, std::int64_t low, std::int64_t high) {
    SixCounts six{};
    std::size_t at = 0;
    for (int v = 0; v < kSlotCount; ++v) {
        // The last part runs to the end of the text, so a seventh number leaves a comma in it, as
        // in "6,7", and the digit check refuses it.
        const std::size_t end = v + 1 < kSlotCount ? s.find(',', at) : s.size();
        if (end == std::string::npos) return std::nullopt;
        std::string part = s.substr(at, end - at);
        bool negative = false;
        if (!part.empty() && part[0] == '-') {
            negative = true;
            part.erase(0, 1);
        }
        // Ten digits cover the 32-bit range, and even 9999999999 fits the 64-bit `value`, so the
        // sum cannot overflow before the range check.
        if (part.empty() || part.size() > 10) return std::nullopt;
        std::int64_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (negative) value = -value;
        if (value < low || value > high) return std::nullopt;
        six[v] = static_cast<std::int32_t>(value);
        at = end + 1;
    }
    return six;
}

namespace {

// The length of the UTF-8 sequence at `i`, or 0 when the bytes there are none (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8SequenceAt(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    if (b < 0x80) return 1;
    std::size_t n;
    // These bound the second byte only; later bytes take the full range 80 to BF. ED A0 80 would
    // be the surrogate U+D800 and fails because A0 is above the 9F set for ED.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, or a sequence cut short would be indexed
    // past the end of the text.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return n;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    char buf[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        const std::size_t n = Utf8SequenceAt(text, i);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\udc%02x", u);
            out += buf;
            ++i;
        } else if (text[i] == '"' || text[i] == '\\') {
            out += '\\';
            out += text[i++];
        } else if (u < 0x20 || u == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out + "\"";
}

int ReadBook(CTelvaroDoc& doc, const std::string& path) {
    // The password gate gives up by throwing ProcessEnd; it is turned into an exit status here so
    // that callers only have to test a number.
    try {
        if (!doc.OnOpenDocument(path)) return kExitFile;  // the flow has already said why
        // The book is now this file's: a save back onto it checks for other writers.
        doc.SetPathName(path, false);
    } catch (const ProcessEnd&) {
        // The gate has said why; nothing is written anywhere.
        return kExitPassword;
    }
    // An unreadable debt is only a warning: the book counts as read and the command goes on.
    if (doc.DebtUnreadable()) PrintError(res::Translated(res::kBookToolDebtUnreadable));
    return kExitOk;
}

int MergeStatusOf(const DiskMerge& m, const std::string& bookPath, const std::string& otherPath) {
    switch (m.status) {
        case DiskMergeStatus::Done:
            return kExitOk;
        case DiskMergeStatus::Failed:
            return kExitFile;  // the flow has already written why
        case DiskMergeStatus::Conflict:
            std::fprintf(
                stderr, "telvaro-book: %s",
                res::Format(res::kBookToolConflicts, {bookPath, ConflictsText(m.conflicts)})
                    .c_str());
            return kExitFile;
        case DiskMergeStatus::Full:
            PrintError(res::Translated(res::kBookFullText));
            return kExitFile;
        case DiskMergeStatus::NotABook:
            PrintError(res::Format(res::kMergeNotABook, {otherPath}));
            return kExitFile;
        case DiskMergeStatus::PasswordRefused:
            PrintError(res::Format(res::kMergeOtherPassword, {otherPath}));
            return kExitPassword;
        case DiskMergeStatus::KeepsChanging:
            PrintError(res::Format(res::kMergeKeepsChanging, {otherPath}));
            return kExitFile;
    }
    // A value outside the enumerators counts as a failure, not as success.
    return kExitFile;
}

// Back onto the file the book was read from, another writer that came in since the
// reading is merged in first (what it brought is told on standard error); elsewhere, the
// window program's Save.
int SaveBook(CTelvaroDoc& doc, const std::string& path) {
    // An empty path means the document was not read from a file, and a different one means a copy;
    // both take the plain save.
    if (doc.GetPathName().empty() || !SameFile(doc.GetPathName(), path)) {
        return doc.OnSaveDocument(path) ? kExitOk : kExitFile;
    }
    doc.SetKeepMergeBase(true);
    const DiskMerge m = doc.SaveMerging(path);
    if (m.status == DiskMergeStatus::Done && m.merged) {
        std::fprintf(
            stderr, "telvaro-book: %s",
            res::Format(res::kBookToolMerged, {path, MergeSummaryText(m.summary)}).c_str());
    }
    return MergeStatusOf(m, path, path);
}

}  // namespace telvaro::cli
