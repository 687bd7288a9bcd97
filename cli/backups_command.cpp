// SPDX-License-Identifier: GPL-3.0-or-later
// backups: the book's backups, newest first, as one JSON array.
#include "book/backup_reading.h"
#include "book/telvaro_doc.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "cli/stdin_gate.h"
#include "frame/backups.h"
#include "res/strings.h"

namespace telvaro::cli {

// Each backup is read with the password of standard input. The book itself need not be
// there any more: its backups are what is left of it.
int RunBackups(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"backups"});
    if (!why.empty()) return UsageError("backups", why);

    const std::vector<BackupCopy> copies = ListBackups(a.files[0]);
    std::optional<TypedPassword> password;
    if (!copies.empty()) {
        StdinPasswordGate gate;
        password = gate.AskPassword();
        if (!password) {
            PrintError(res::Translated(res::kBookToolNoPassword));
            return kExitPassword;
        }
    }
    std::string out = "[";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const BackupCopy& c = copies[i];
        std::string name = FormatUtc(c.time, true);
        name[10] = 'T';
        out += i ? ",\n" : "\n";
        out += "{\"path\":" + JsonString(c.path) + ",\"time\":\"" + name + "Z\"";
        ProgramValues values;
        CTelvaroDoc backup(values);
        // A typed text the code page cannot hold matches no password at all.
        Outcome<ReadOutcome> read = ReadOutcome::OtherPassword;
        if (password->representable) {
            KnownPasswordGate known(password->bytes);
            read = ReadBookFile(c.path, backup, known);
        }
        const std::string& error = read.Failure().Message();
        if (read == ReadOutcome::Read) {
            const BookSize size = SizeOf(backup.Records());
            out += ",\"days\":" + std::to_string(size.days) +
                   ",\"marks\":" + std::to_string(size.marks) + "}";
        } else {
            // "reason" is for scripts and the same in every language; "error" for people.
            const bool otherPassword = read == ReadOutcome::OtherPassword;
            out += ",\"days\":null,\"marks\":null,\"error\":" +
                   JsonString(otherPassword ? res::Translated(res::kBackupsOtherPassword) : error) +
                   ",\"reason\":" + (otherPassword ? "\"password\"" : "\"unreadable\"") + "}";
        }
    }
    out += copies.empty() ? "]\n" : "\n]\n";
    return WriteOut(out);
}

}  // namespace telvaro::cli
