// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/mark_command.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "book/telvaro_doc.h"
#include "cli/console_port.h"
#include "cli/stdin_gate.h"
#include "frame/exceptions.h"
#include "res/ledger_strings.h"
#include "res/strings.h"

using namespace telvaro;

namespace {

// Sets or clears the made-up fast of one day in a book file. The arguments are checked in full
// before the file is touched; then the book is opened through the password gate, changed in
// memory, and saved to the same path only if the ledger changed. Each way out has its exit code:
// bad usage, a refused password, or a file that could not be opened, changed or saved.
constexpr int kExitOk = 0;
constexpr int kExitFile = 1;
constexpr int kExitPassword = 2;
constexpr int kExitUsage = 64;

int Usage(const std::string& why) {
    std::fprintf(stderr, "telvaro-book: %s\n\n%s", why.c_str(), res::kBookToolUsage);
    return kExitUsage;
}

// The eight digits are packed into one number, "2024-03-09" giving 20240309, which UnpackDate
// turns into the date. Eight digits always fit in 32 bits.
std::optional<Date> ParseDay(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    std::uint32_t packed = 0;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        packed = packed * 10 + static_cast<std::uint32_t>(s[i] - '0');
    }
    return UnpackDate(packed);
}

// The fast by its name, as the form shows it, or written without the Turkish letter.
bool IsFastName(const std::string& s) {
    return s == "Oruç" || s == "oruç" || s == "ORUÇ" || s == "Oruc" || s == "oruc" || s == "ORUC";
}

}  // namespace

int RunMarkCommand(int argc, char** argv) {
    std::string path;
    std::optional<Date> day;
    std::optional<bool> made;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes both "--date=X" and "--date X". The second form advances i, so the loop does not
        // see the value again as an argument; with nothing after the option the result is empty.
        auto value = [&](const char* option) -> std::optional<std::string> {
            const std::string eq = std::string(option) + "=";
            if (a.rfind(eq, 0) == 0) return a.substr(eq.size());
            if (a == option && i + 1 < argc) return std::string(argv[++i]);
            return std::nullopt;
        };
        if (a == "--date" || a.rfind("--date=", 0) == 0) {
            const std::optional<std::string> v = value("--date");
            if (!v) return Usage(res::kBookToolTodayNeedsDate);
            day = ParseDay(*v);
            if (!day) return Usage(res::Format(res::kBookToolBadDate, {*v}));
        } else if (a == "--set" || a.rfind("--set=", 0) == 0 || a == "--clear" ||
                   a.rfind("--clear=", 0) == 0) {
            // The branch has let in only the two options, so the prefix is enough to tell them
            // apart.
            const bool set = a.rfind("--set", 0) == 0;
            const std::optional<std::string> v = value(set ? "--set" : "--clear");
            // One change a run: a second --set or --clear is refused, even if it repeats the
            // first. A repeated --date simply replaces the earlier day.
            if (!v || made) return Usage(res::kMarkToolNeedsOne);
            if (!IsFastName(*v)) return Usage(res::Format(res::kMarkToolOnlyFast, {*v}));
            made = set;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage(res::Format(res::kBookToolUnknownOption, {a}));
        } else if (path.empty()) {
            path = a;
        } else {
            return Usage(res::Format(res::kBookToolNeedsFile, {"mark"}));
        }
    }
    if (path.empty()) return Usage(res::Format(res::kBookToolNeedsFile, {"mark"}));
    if (!day) return Usage(res::kBookToolTodayNeedsDate);
    if (!made) return Usage(res::kMarkToolNeedsOne);

    // Declared before the document, which holds on to app and gate by reference and pointer, so
    // they outlive it.
    ProgramValues app;
    StdinPasswordGate gate;
    ConsolePort port;
    DocHost host;
    CTelvaroDoc doc(app, &gate);
    doc.Attach(&port, &host);
    try {
        if (!doc.OnOpenDocument(path)) return kExitFile;
    } catch (const CProcessEnd&) {
        // Thrown by the document's reading when the password is missing or wrong, once the gate's
        // EndProgram has returned.
        return kExitPassword;
    }
    if (doc.OwedUnreadable()) std::fputs(res::kBookToolOwedUnreadable, stderr);
    switch (doc.SetFastMade(*day, *made)) {
        case FastMarkResult::Unchanged:
            // Nothing to write: the file stays as it is.
            return kExitOk;
        case FastMarkResult::Full:
            std::fprintf(stderr, "telvaro-book: %s\n", res::kMarkToolFull);
            return kExitFile;
        case FastMarkResult::BadDate:
            return Usage(res::Format(res::kBookToolBadDate, {"--date"}));
        case FastMarkResult::Changed:
            break;
    }
    // Only a changed ledger gets here. The password is written back as it was, since loading made
    // the file's password the current one.
    return doc.OnSaveDocument(path) ? kExitOk : kExitFile;
}
