// SPDX-License-Identifier: GPL-3.0-or-later
// telvaro-book: the record book from the command line, for scripts and backups.
//
//   telvaro-book show FILE [--today YYYY-MM-DD]   the book as one JSON object
//   telvaro-book export FILE --csv                one CSV line per day
//   telvaro-book copy IN OUT                      IN saved again to OUT, safely
//   telvaro-book owed FILE --set A,B,C,D,E,F      the owed counts set, FILE saved safely
//   telvaro-book owed FILE --clear                the owed counts removed, FILE saved safely
//   telvaro-book backups FILE                     the book's backups as JSON
//   telvaro-book merge FILE OTHER... [--base B]   other copies merged into FILE
//   telvaro-book mark FILE --date D|--today [--set SLOTS] [--clear SLOTS]
//                                                 one day's marks set or cleared
//
// Every command that writes its book checks, under the save's lock, that the file is
// still what it read; when another writer came in between, its version is merged in
// first (and nothing is written when the two changed one thing differently).
//
// Every command reads its book through the same document flow as the window program,
// password question included; the password comes from the first line of standard input.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "book/backup_reading.h"
#include "book/book_export.h"
#include "book/book_merge.h"
#include "book/disk_merge.h"
#include "book/telvaro_doc.h"
#include "cli/console_port.h"
#include "cli/mark_command.h"
#include "cli/stdin_gate.h"
#include "frame/backups.h"
#include "frame/book_bytes.h"
#include "frame/exceptions.h"
#include "frame/os_file.h"
#include "frame/save_support.h"
#include "res/merge_strings.h"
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

struct Day {
    std::int32_t year = 0, month = 0, day = 0;
};

// YYYY-MM-DD as a calendar day.
std::optional<Day> ParseDay(const std::string& s) {
    if (!ParseDate(s)) return std::nullopt;
    return Day{std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
}

// Today on this computer's calendar.
std::optional<Day> Today() {
    std::tm tm{};
    if (!telvaro::os::LocalTime(std::time(nullptr), tm)) return std::nullopt;
    return Day{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// A comma-separated list of prayer times, by their Turkish names (any letter case, with
// or without the Turkish letters: "Öğle", "ogle", "OGLE"); a bit for each.
std::optional<unsigned> ParseSlots(const std::string& s) {
    static const char* const kSpellings[VAKIT_SAYISI][4] = {
        {"sabah", "Sabah", "SABAH", nullptr},    {"ogle", "öğle", "Öğle", "ÖĞLE"},
        {"ikindi", "İkindi", "İKİNDİ", nullptr}, {"aksam", "akşam", "Akşam", "AKŞAM"},
        {"yatsi", "yatsı", "Yatsı", "YATSI"},    {"vitir", "Vitir", "VİTİR", nullptr},
    };
    unsigned bits = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = std::min(s.find(',', at), s.size());
        std::string part = s.substr(at, end - at);
        std::string folded;
        for (char c : part) folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        bool found = false;
        for (int v = 0; v < VAKIT_SAYISI && !found; ++v) {
            for (const char* spelling : kSpellings[v]) {
                if (spelling && (part == spelling || folded == spelling)) {
                    bits |= 1u << v;
                    found = true;
                    break;
                }
            }
        }
        if (!found) return std::nullopt;
        if (end == s.size()) break;
        at = end + 1;
    }
    return bits;
}

struct Options {
    std::string command;
    std::vector<std::string> files;
    std::optional<YearMonth> today;
    std::optional<std::string> base;  // merge --base
    std::optional<Day> day;           // mark --date / --today
    unsigned setSlots = 0;            // mark --set
    unsigned clearSlots = 0;          // mark --clear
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
        } else if ((a == "--base" || a.rfind("--base=", 0) == 0) && o.command == "merge") {
            if (a == "--base") {
                if (i + 1 >= argc) return res::kBookToolBaseNeedsFile;
                o.base = argv[++i];
            } else {
                o.base = a.substr(7);
            }
        } else if ((a == "--date" || a.rfind("--date=", 0) == 0) && o.command == "mark") {
            std::string value;
            if (a == "--date") {
                if (i + 1 >= argc) return res::kBookToolMarkNeedsDate;
                value = argv[++i];
            } else {
                value = a.substr(7);
            }
            o.day = ParseDay(value);
            if (!o.day) return res::Format(res::kBookToolBadDate, {value});
        } else if (a == "--today" && o.command == "mark") {
            o.day = Today();
            if (!o.day) return res::kBookToolMarkNeedsDate;
        } else if ((a == "--set" || a == "--clear" || a.rfind("--set=", 0) == 0 ||
                    a.rfind("--clear=", 0) == 0) &&
                   o.command == "mark") {
            const bool set = a.rfind("--set", 0) == 0;
            std::string value;
            if (a == "--set" || a == "--clear") {
                if (i + 1 >= argc) return res::kBookToolMarkNeedsSlots;
                value = argv[++i];
            } else {
                value = a.substr(set ? 6 : 8);
            }
            const std::optional<unsigned> slots = ParseSlots(value);
            if (!slots) return res::Format(res::kBookToolBadSlots, {value});
            (set ? o.setSlots : o.clearSlots) |= *slots;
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
        o.command != "owed" && o.command != "backups" && o.command != "merge" &&
        o.command != "mark") {
        return res::Format(res::kBookToolUnknownCommand, {o.command});
    }
    if (o.command == "merge") {
        if (o.files.size() < 2) return res::kBookToolMergeNeedsOther;
    } else if (o.files.size() != want) {
        return o.command == "copy" ? std::string(res::kBookToolCopyNeedsTwo)
                                   : res::Format(res::kBookToolNeedsFile, {o.command});
    }
    if (o.command == "export" && !o.csv) return res::kBookToolExportNeedsFormat;
    if (o.command == "owed" && o.owed.has_value() == o.clearOwed) {
        return res::kBookToolOwedNeedsOne;
    }
    if (o.command == "mark") {
        if (!o.day) return res::kBookToolMarkNeedsDate;
        if ((o.setSlots | o.clearSlots) == 0) return res::kBookToolMarkNeedsSlots;
        if (const unsigned both = o.setSlots & o.clearSlots) {
            for (int v = 0; v < VAKIT_SAYISI; ++v) {
                if (both & (1u << v))
                    return res::Format(res::kBookToolSlotTwice, {res::kSlotNames[v]});
            }
        }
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

// ---- writing back, merge and mark ------------------------------------------------

void Complain(const std::string& text) { std::fprintf(stderr, "telvaro-book: %s\n", text.c_str()); }

// The exit status of a merge with another copy, its reason written to standard error.
int MergeStatusOf(const DiskMerge& m, const std::string& bookPath, const std::string& otherPath) {
    switch (m.status) {
        case DiskMergeStatus::Done:
            return kExitOk;
        case DiskMergeStatus::Failed:
            return kExitFile;  // the flow has already written why
        case DiskMergeStatus::Conflict: {
            std::string list = ConflictsText(m.conflicts);
            std::fprintf(stderr, "telvaro-book: %s",
                         res::Format(res::kBookToolConflicts, {bookPath, list}).c_str());
            return kExitFile;
        }
        case DiskMergeStatus::Full:
            Complain(res::kBookFullText);
            return kExitFile;
        case DiskMergeStatus::NotABook:
            Complain(res::Format(res::kMergeNotABook, {otherPath}));
            return kExitFile;
        case DiskMergeStatus::PasswordRefused:
            Complain(res::Format(res::kMergeOtherPassword, {otherPath}));
            return kExitPassword;
        case DiskMergeStatus::KeepsChanging:
            Complain(res::Format(res::kMergeKeepsChanging, {otherPath}));
            return kExitFile;
    }
    return kExitFile;
}

// Saves the book back onto the file it was read from. Another writer that came in since
// the reading is merged in first; what it brought is told on standard error.
int SaveBack(CTelvaroDoc& doc, const std::string& path) {
    const DiskMerge m = doc.SaveMerging(path);
    if (m.status == DiskMergeStatus::Done && m.merged) {
        std::fprintf(
            stderr, "telvaro-book: %s",
            res::Format(res::kBookToolMerged, {path, MergeSummaryText(m.summary)}).c_str());
    }
    return MergeStatusOf(m, path, path);
}

// A copy of the book as bytes: nullopt with the exit status when it cannot be merged.
std::optional<BookImage> ReadCopy(CTelvaroDoc& doc, const std::string& path, int& status) {
    std::exception_ptr failure;
    const std::optional<FileBytes> read = ReadWholeFile(path, &failure);
    if (!read) {
        doc.ReportSaveLoadException(path, failure, false);
        status = kExitFile;
        return std::nullopt;
    }
    std::optional<BookImage> image = ReadBookImage(read->bytes);
    DiskMerge refused;
    if (!image) {
        refused.status = DiskMergeStatus::NotABook;
    } else if (!doc.OtherCopyReadable(*image)) {
        refused.status = DiskMergeStatus::PasswordRefused;
    } else {
        return image;
    }
    status = MergeStatusOf(refused, doc.GetPathName(), path);
    return std::nullopt;
}

// merge: each other copy in turn into the book in memory (three-way against --base, else
// two-way), then one save. Nothing is written when any of them conflicts or cannot be
// read, nor when the book already holds every one of them.
int MergeCopies(CTelvaroDoc& doc, const Options& o) {
    int status = kExitOk;
    std::optional<BookImage> base;
    if (o.base) {
        base = ReadCopy(doc, *o.base, status);
        if (!base) return status;
    }
    bool changed = false;
    std::string told;
    for (std::size_t i = 1; i < o.files.size(); ++i) {
        const std::optional<BookImage> other = ReadCopy(doc, o.files[i], status);
        if (!other) return status;
        const BookImage ours = ImageOfDoc(doc);
        MergeResult r = base ? MergeBooks(*base, ours, *other) : MergeBooksTwoWay(ours, *other);
        DiskMerge m;
        m.summary = r.summary;
        if (r.status == MergeStatus::Conflict) {
            m.status = DiskMergeStatus::Conflict;
            m.conflicts = std::move(r.conflicts);
        } else if (r.status == MergeStatus::Full) {
            m.status = DiskMergeStatus::Full;
        }
        if (m.status != DiskMergeStatus::Done) return MergeStatusOf(m, o.files[0], o.files[i]);
        if (r.summary.oursChanged) {
            PutImageInDoc(r.book, doc);
            changed = true;
        }
        told += res::Format(res::kBookToolMerged, {o.files[i], MergeSummaryText(r.summary)});
    }
    if (changed) {
        doc.SetModifiedFlag(true);
        status = SaveBack(doc, o.files[0]);
        if (status != kExitOk) return status;
    }
    return WriteOut(told);
}

// mark: the day's marks set or cleared, as a tick in the window sets them, and the book
// saved back. A day the book has not got is added only to set a mark on it; nothing is
// written when the day already stands so.
int MarkDay(CTelvaroDoc& doc, const Options& o) {
    const Day d = *o.day;
    const std::int32_t found = doc.FindRecord(d.day, d.month, d.year);
    if (found < 0 && o.setSlots == 0) return kExitOk;
    bool changed = found < 0;
    std::int32_t at = 0;
    try {
        at = doc.KaydiSec(d.day, d.month, d.year);
    } catch (const BookFull&) {
        Complain(res::kBookFullText);
        return kExitFile;
    }
    const GunlukKayit& k = doc.Records()[static_cast<std::size_t>(at)];
    std::array<bool, VAKIT_SAYISI> marks{};
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        const auto slot = static_cast<Vakit>(v);
        const unsigned bit = 1u << v;
        marks[v] = (o.setSlots & bit) ? true : (o.clearSlots & bit) ? false : k.IsMarked(slot);
        changed |= k.Mark(slot) != (marks[v] ? 1 : 0);
    }
    if (!changed) return kExitOk;
    doc.IsaretleriYaz(marks);
    doc.SetModifiedFlag(true);
    return SaveBack(doc, o.files[0]);
}

int Run(const Options& o) {
    if (o.command == "backups") return ListBackups(o.files[0]);
    ProgramValues app;
    StdinPasswordGate gate;
    ConsolePort port;
    DocHost host;
    CTelvaroDoc doc(app, &gate);
    doc.Attach(&port, &host);
    // Another copy with another password asks the next line of standard input.
    doc.SetOtherCopyGate(&gate);
    doc.SetKeepMergeBase(o.command != "show" && o.command != "export");
    if (o.today) {
        YearMonth today = *o.today;
        doc.SetClock([today] { return today; });
    }

    int status = ReadBook(doc, o.files[0]);
    if (status != kExitOk) return status;
    if (doc.OwedUnreadable()) std::fputs(res::kBookToolOwedUnreadable, stderr);
    if (doc.WrittenByNewerVersion()) std::fputs(res::kBookToolNewerBlock, stderr);

    if (o.command == "show") return WriteOut(telvaro::BookAsJson(doc));
    if (o.command == "export") return WriteOut(telvaro::BookAsCsv(doc));
    if (o.command == "owed") {
        // Saved like the window program's Save, back onto the same file.
        doc.SetOwed(o.owed);
        return SaveBack(doc, o.files[0]);
    }
    if (o.command == "merge") return MergeCopies(doc, o);
    if (o.command == "mark") return MarkDay(doc, o);
    // copy: the same safe save as the window program's Save; back onto the book itself,
    // it is a save back.
    if (telvaro::SameFile(o.files[0], o.files[1])) return SaveBack(doc, o.files[0]);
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
