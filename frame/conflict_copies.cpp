// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/conflict_copies.h"

#include <algorithm>
#include <cerrno>
#include <regex>

#include "frame/backups.h"
#include "frame/os_file.h"
#include "frame/save_support.h"

namespace telvaro {

namespace {

// `text` taken literally inside a pattern.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Letters and digits must stay bare, since a backslash gives many of them a meaning of
        // their own (\d, \b, \1). Bytes from 0x80 up are parts of UTF-8 characters and pass
        // unchanged; "a.b" becomes "a\.b".
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
            u >= 0x80) {
            out += c;
        } else {
            out += '\\';
            out += c;
        }
    }
    return out;
}

}  // namespace

bool IsConflictCopyName(const std::string& bookName, const std::string& candidate) {
    const std::size_t dot = bookName.rfind('.');
    // A name with no dot, or whose only dot comes first (".nmz"), has no stem to which a conflict
    // mark could be added.
    if (dot == std::string::npos || dot == 0 || candidate == bookName) return false;
    // The split is at the last dot: "a.b.nmz" gives the stem "a.b" and the extension ".nmz".
    const std::string stem = Literal(bookName.substr(0, dot));
    const std::string ext = Literal(bookName.substr(dot));
    const std::regex pattern(
        stem + "(" + R"(\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7})" + "|" +
            R"( \(conflicted copy \d{4}-\d{2}-\d{2} \d{6}\))" + "|" + R"(_conflict-\d{8}-\d{6})" +
            "|" + R"( \([^()/]{1,255}'s conflicted copy \d{4}-\d{2}-\d{2}\))" + ")" + ext,
        std::regex::ECMAScript);
    // The whole name must match: for "kayit.nmz", "kayit_conflict-20260102-030405.nmz" does, but
    // the same name with "x" before it or ".tmp" after it does not.
    return std::regex_match(candidate, pattern);
}

std::vector<std::string> ConflictCopiesOf(const std::string& bookPath) {
    const std::string full = FullPath(bookPath);
    const std::string folder = FolderOf(full);
    const std::string name = NameOf(full);
    std::vector<std::string> copies;
    // A folder that cannot be listed gives an empty result, the same as one with no copies.
    Outcome<std::vector<std::string>> listed = os::ListFolder(folder);
    if (!listed) return copies;
    std::vector<std::string>& names = *listed;
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        if (IsConflictCopyName(name, n)) copies.push_back(folder + "/" + n);
    }
    return copies;
}

Status MoveCopyToBackups(const std::string& copyPath, const std::string& bookPath) {
    const Outcome<os::FileHandle> opened = os::OpenFile(copyPath, {});
    if (!opened) return opened.Failure();
    os::UniqueFile copy(*opened);
    PendingBackup backup;
    // Passing copyPath as the link source lets the backup become a second name of this file, so
    // removing the first name below leaves the content in place.
    backup.Take(bookPath, copy.Get(), copyPath);
    backup.Keep();
    copy.Reset();
    if (!backup.Result().ok()) {
        // A result that is not ok may still carry no failure, when nothing was attempted; EIO then
        // keeps the caller from taking it for success.
        return backup.Result().status.Failed() ? backup.Result().status : Status(EIO);
    }
    return os::RemoveFile(copyPath);
}

}  // namespace telvaro
