// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book: the record book from the command line, for scripts and backups.
//
//   telvaro-book show FILE [--today YYYY-MM-DD]   the book as one JSON object
//   telvaro-book export FILE --csv                one CSV line per day
//   telvaro-book copy IN OUT                      IN saved again to OUT, safely
//   telvaro-book owed FILE --set A,B,C,D,E,F      the owed counts set, FILE saved safely
//   telvaro-book owed FILE --clear                the owed counts removed, FILE saved safely
//   telvaro-book backups FILE                     the book's backups as JSON
//
// Every command reads its book through the same document flow as the window program,
// password question included; the password comes from the first line of standard input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "book/backup_reading.h"
#include "book/book_export.h"
#include "book/telvaro_doc.h"
#include "cli/console_port.h"
#include "cli/mark_command.h"
#include "cli/stdin_gate.h"
#include "frame/backups.h"
#include "frame/exceptions.h"
#include "res/strings.h"

using namespace telvaro;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFile = 1;
constexpr int kExitPassword = 2;
constexpr int kExitUsage = 64;

int UsageError(const std::string& why) {
    std::fprintf(stderr, "telvaro-book: %s\n\n%s", why.c_str(), res::kBookToolUsage);
    return kExitUsage;
}

// Parses YYYY-MM-DD into a real calendar date.
std::optional<YearMonth> ParseDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    }
    int y = std::stoi(s.substr(0, 4));
    int m = std::stoi(s.substr(5, 2));
    int d = std::stoi(s.substr(8, 2));
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int last = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
    if (d > last) return std::nullopt;
    return YearMonth{y, m};
}

struct Options {
    std::string command;
    std::vector<std::string> files;
    std::optional<YearMonth> today;
    bool csv = false;
    std::optional<SixCounts> owed;  // owed --set
    bool clearOwed = false;         // owed --clear
};

// Six counts separated by commas, each a plain decimal number 0..2^31-1, as the owed
// counts may hold.
std::optional<SixCounts> ParseOwed(const std::string& s) {
    SixCounts owed{};
    std::size_t at = 0;
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        const std::size_t end = v + 1 < VAKIT_SAYISI ? s.find(',', at) : s.size();
        if (end == std::string::npos) return std::nullopt;
        const std::string part = s.substr(at, end - at);
        if (part.empty() || part.size() > 10) return std::nullopt;
        std::int64_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        owed[v] = static_cast<std::int32_t>(value);
        at = end + 1;
    }
    return owed;
}

// Returns an empty string when the arguments make sense, else why not.
std::string ParseArguments(int argc, char** argv, Options& o) {
    if (argc < 2) return res::kBookToolNoCommand;
    o.command = argv[1];
    bool endOfOptions = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (endOfOptions || a.size() < 2 || a[0] != '-') {
            o.files.push_back(a);
        } else if (a == "--") {
            endOfOptions = true;
        } else if (a == "--csv" && o.command == "export") {
            o.csv = true;
        } else if ((a == "--set" || a.rfind("--set=", 0) == 0) && o.command == "owed") {
            std::string value;
            if (a == "--set") {
                if (i + 1 >= argc) return res::kBookToolSetNeedsCounts;
                value = argv[++i];
            } else {
                value = a.substr(6);
            }
            o.owed = ParseOwed(value);
            if (!o.owed) {
                return res::Format(res::kBookToolBadOwed, {value});
            }
        } else if (a == "--clear" && o.command == "owed") {
            o.clearOwed = true;
        } else if ((a == "--today" || a.rfind("--today=", 0) == 0) && o.command == "show") {
            std::string value;
            if (a == "--today") {
                if (i + 1 >= argc) return res::kBookToolTodayNeedsDate;
                value = argv[++i];
            } else {
                value = a.substr(8);
            }
            o.today = ParseDate(value);
            if (!o.today) return res::Format(res::kBookToolBadDate, {value});
        } else {
            return res::Format(res::kBookToolUnknownOption, {a});
        }
    }
    std::size_t want = o.command == "copy" ? 2 : 1;
    if (o.command != "show" && o.command != "export" && o.command != "copy" &&
        o.command != "owed" && o.command != "backups") {
        return res::Format(res::kBookToolUnknownCommand, {o.command});
    }
    if (o.files.size() != want) {
        return o.command == "copy" ? std::string(res::kBookToolCopyNeedsTwo)
                                   : res::Format(res::kBookToolNeedsFile, {o.command});
    }
    if (o.command == "export" && !o.csv) return res::kBookToolExportNeedsFormat;
    if (o.command == "owed" && o.owed.has_value() == o.clearOwed) {
        return res::kBookToolOwedNeedsOne;
    }
    return {};
}

// What a read came to: 0 when the book is in `doc`, else the exit status.
// A password not given or wrong ends the reading before any record is read; the gate
// has then written its message, and nothing is written anywhere.
int ReadBook(CTelvaroDoc& doc, const std::string& path) {
    try {
        if (doc.OnOpenDocument(path)) return kExitOk;
        return kExitFile;  // the flow has already written why
    } catch (const CProcessEnd&) {
        return kExitPassword;
    }
}

// Writes all of `text` to standard output; a script must learn when it got less.
int WriteOut(const std::string& text) {
    std::size_t n = std::fwrite(text.data(), 1, text.size(), stdout);
    if (n != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "telvaro-book: %s\n",
                     res::Format(res::kBookToolOutputFailed, {std::strerror(errno)}).c_str());
        return kExitFile;
    }
    return kExitOk;
}

// ---- backups ---------------------------------------------------------------------

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The book's backups, newest first, each read with the password of standard input.
// The book itself need not be there any more: its backups are what is left of it.
int ListBackups(const std::string& bookPath) {
    const std::vector<telvaro::BackupCopy> copies = telvaro::ListBackups(bookPath);
    std::optional<TypedPassword> password;
    if (!copies.empty()) {
        StdinPasswordGate gate;
        password = gate.AskPassword();
        if (!password) {
            std::fprintf(stderr, "telvaro-book: %s\n", res::kNoPasswordText);
            return kExitPassword;
        }
    }
    std::string out = "[";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const telvaro::BackupCopy& c = copies[i];
        std::string name = telvaro::FormatUtc(c.time, true);
        name[10] = 'T';
        out += i ? ",\n" : "\n";
        out += "{\"path\":" + JsonString(c.path) + ",\"time\":\"" + name + "Z\"";
        ProgramValues values;
        CTelvaroDoc backup(values);
        std::string error;
        // A typed text the code page cannot hold matches no password at all.
        telvaro::ReadOutcome read = telvaro::ReadOutcome::OtherPassword;
        if (password->representable) {
            telvaro::KnownPasswordGate known(password->bytes);
            read = telvaro::ReadBookFile(c.path, backup, known, &error);
        }
        if (read == telvaro::ReadOutcome::Read) {
            const telvaro::BookSize size = telvaro::SizeOf(backup.Records());
            out += ",\"days\":" + std::to_string(size.days) +
                   ",\"marks\":" + std::to_string(size.marks) + "}";
        } else {
            out += ",\"days\":null,\"marks\":null,\"error\":" +
                   JsonString(read == telvaro::ReadOutcome::OtherPassword
                                  ? telvaro::res::kBackupsOtherPassword
                                  : error) +
                   "}";
        }
    }
    out += copies.empty() ? "]\n" : "\n]\n";
    return WriteOut(out);
}

int Run(const Options& o) {
    if (o.command == "backups") return ListBackups(o.files[0]);
    ProgramValues app;
    StdinPasswordGate gate;
    ConsolePort port;
    DocHost host;
    CTelvaroDoc doc(app, &gate);
    doc.Attach(&port, &host);
    if (o.today) {
        YearMonth today = *o.today;
        doc.SetClock([today] { return today; });
    }

    int status = ReadBook(doc, o.files[0]);
    if (status != kExitOk) return status;
    if (doc.OwedUnreadable()) std::fputs(res::kBookToolOwedUnreadable, stderr);

    if (o.command == "show") return WriteOut(telvaro::BookAsJson(doc));
    if (o.command == "export") return WriteOut(telvaro::BookAsCsv(doc));
    if (o.command == "owed") {
        // Saved like the window program's Save, back onto the same file.
        doc.SetOwed(o.owed);
        return doc.OnSaveDocument(o.files[0]) ? kExitOk : kExitFile;
    }
    // copy: the same safe save as the window program's Save.
    return doc.OnSaveDocument(o.files[1]) ? kExitOk : kExitFile;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                      std::strcmp(argv[1], "help") == 0)) {
        std::fputs(res::kBookToolUsage, stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("telvaro-book " TELVARO_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
    }
    if (argc >= 2 && std::strcmp(argv[1], "mark") == 0) {
        try {
            return RunMarkCommand(argc, argv);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "telvaro-book: %s\n", res::kBookToolNoMemory);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "telvaro-book: %s\n",
                         res::Format(res::kBookToolUnexpected, {e.what()}).c_str());
        }
        return kExitFile;
    }
    Options o;
    std::string why = ParseArguments(argc, argv, o);
    if (!why.empty()) return UsageError(why);
    try {
        return Run(o);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "telvaro-book: %s\n", res::kBookToolNoMemory);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "telvaro-book: %s\n",
                     res::Format(res::kBookToolUnexpected, {e.what()}).c_str());
    }
    return kExitFile;
}
