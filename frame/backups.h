// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Backups: every version of a book that a save replaces is kept in the program's data
// folder, $XDG_DATA_HOME/Ruvank/Telvaro/backups (~/.local/share/... by default), one
// folder per book, owner-only (folders 0700, copies 0600).
//
// A book's folder is named after the book's file name (made safe for a folder name)
// and a hash of its real path, so that two "kayit.nmz" in different folders never mix;
// a "book-path" file in it names the book. A copy is named after the moment it was
// taken, in UTC to the microsecond, "2026-12-16T11-07-09.123456Z.nmz": names sort as
// times do and parse back. A copy is made under a temporary name of the safe save's
// pattern and takes its own name only when it is whole, so a listing never shows a
// partial one; a temporary name left by a killed save is cleared at the next backup's
// pruning.
//
// Taking the copy is cheap: the old book's file itself becomes the copy (a second name
// for it, made before the new book takes the book's name), so no byte is copied. Only
// when that cannot be done (another file system, a book owned by someone else) are
// the bytes copied. Nothing here ever fails a save: what went wrong is reported.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "frame/os_file.h"
#include "frame/outcome.h"

namespace telvaro {

// A moment, in microseconds since 1970-01-01 UTC.
using BackupTime = std::int64_t;
inline constexpr BackupTime kMicrosPerSecond = 1000000;
inline constexpr BackupTime kMicrosPerDay = 86400 * kMicrosPerSecond;

// The name of a copy taken at `when`, and back; nullopt for a name that is no copy's.
std::string BackupFileName(BackupTime when);
std::optional<BackupTime> ParseBackupFileName(const std::string& name);
// "2026-12-16 11:07:09" in UTC, for messages and listings.
std::string FormatUtc(BackupTime when, bool withMicros = false);

// The folder name of the book whose real path is `realPath`: a readable stem of its
// file name and a hash of the whole path.
std::string BackupFolderName(const std::string& realPath);

// The folder of all backups; empty when the user has no data folder.
std::string BackupsRoot();
// The folder of the book at `bookPath` (links resolved), created owner-only when
// `create`; a failure when it cannot be had or is not this user's own.
Outcome<std::string> BackupFolderOf(const std::string& bookPath, bool create);

// The retention policy, over the moments of a book's copies at `now`:
//   - the kNewestCopies newest copies, always;
//   - in the last 24 hours, the newest copy of each hour (UTC);
//   - in the last 7 days, the newest of each day (UTC);
//   - then, up to 13 weeks back, the newest of each calendar week (Monday to Sunday);
//   - then, up to a year back, the newest of each calendar month;
//   - older, the newest of each calendar year, for the last kYearlyCopies years that
//     have one.
// However often a book is saved, that is at most kMaxKeptCopies copies. Of the copies
// dated after `now` (a clock put back), the newest stays. With `sizes` (bytes,
// one per copy), the oldest of the copies kept go too while together they pass
// kMaxKeptBytes; the newest stays whatever its size. Returns, for each copy in `times`,
// whether it stays.
inline constexpr std::size_t kNewestCopies = 5;
inline constexpr int kYearlyCopies = 10;
inline constexpr std::size_t kMaxKeptCopies = kNewestCopies + 25 + 8 + 14 + 13 + kYearlyCopies;
inline constexpr std::int64_t kMaxKeptBytes = std::int64_t{64} << 20;
std::vector<bool> CopiesToKeep(const std::vector<BackupTime>& times, BackupTime now,
                               const std::vector<std::int64_t>& sizes = {});

struct BackupCopy {
    std::string path;
    BackupTime time = 0;
    FileStamp stamp;  // as listed: which file, its size and last write
};
// The whole copies of the book at `bookPath`, newest first.
std::vector<BackupCopy> ListBackups(const std::string& bookPath);

// The file beside a copy that keeps what the program knows of it ("…Z.summary" beside
// "…Z.nmz"), so that a listing need not read every copy; it goes with its copy.
std::string BackupSummaryPath(const std::string& copyPath);

// Removes the copies of the book's folder that the policy does not keep at `now`, with
// their summaries, summaries whose copy is gone, and what killed saves left under a
// temporary name. Returns how many copies went.
int PruneBackups(const std::string& folder, BackupTime now);

// A copy the policy lets go is not always removed at once: the first one of a pruning,
// when it is a plain file of this user's with no other name, is held open (and locked)
// by the process under a temporary name in its backup folder, and the next save of the
// same book writes the new book over it, there, and renames it over the book, instead
// of writing into a new file: memory and disk blocks that already hold a file are
// overwritten rather than given back and taken again, which on a file system in memory
// costs several times less. Its older bytes never leave the private folder. What a
// killed process held is a leftover like any other, cleared at that folder's next
// pruning; a process that ends normally removes it.
struct SpareFile {
    os::UniqueFile file;  // open for writing, locked, at offset 0
    std::string path;     // its name, in a backup folder
};
// The file held, when it is in the backup folder `folder` (it is then no longer held);
// nullopt otherwise.
std::optional<SpareFile> TakeSpareFile(const std::string& folder);
// Lets go of a spare taken and not used: closed, and removed while its name still holds it.
void DiscardSpareFile(SpareFile& spare);
// Lets go of the file held, if any, in the same way.
void ReleaseSpareFile();

// Removes what killed saves left in the book's backup folder: copies not yet named.
void RemoveStaleBackupParts(const std::string& bookPath);

// The clock of backups: the real one, or a test's.
BackupTime BackupNow();
using BackupClock = BackupTime (*)();
void SetBackupClock(BackupClock clock);  // nullptr: the real clock

// What became of a save's backup.
struct BackupResult {
    bool attempted = false;  // the save replaced a book, so there was a version to keep
    Status status;           // Ok: the copy is kept; else why not
    std::string folder;      // where it went or should have gone
    std::string copy;        // the copy, when kept
    bool ok() const { return attempted && status.Ok(); }
    bool failed() const { return attempted && status.Failed(); }
};

// The Turkish message that tells the user why the version a save replaced of `bookPath`
// was not backed up; the book itself was saved.
std::string BackupFailedMessage(const std::string& bookPath, const BackupResult& result);

// The backup of one save, in the order the save goes: Take before the new book takes
// the book's name (the old version is still there), Keep once it has, Drop when the
// save failed.
class PendingBackup {
public:
    PendingBackup() = default;
    PendingBackup(const PendingBackup&) = delete;
    PendingBackup& operator=(const PendingBackup&) = delete;
    ~PendingBackup();

    // Takes the old version of the book at `bookPath`, open as `oldBook` (the file whose
    // content goes; read from offset 0). `linkSource`, when not empty, names that very
    // file, and the copy is a second name of it when the file system allows.
    void Take(const std::string& bookPath, os::FileHandle oldBook, const std::string& linkSource);
    // The save went through: the copy takes its own name, and old copies the policy
    // lets go are removed.
    void Keep();
    // The save did not go through: the copy in the making goes.
    void Drop();

    const BackupResult& Result() const { return m_result; }

private:
    void Fail(const Status& failure);

    BackupResult m_result;
    std::string m_temp;  // the copy under its temporary name
    os::UniqueFile m_tempFile;
    bool m_linked = false;  // the copy is a second name of the old book's file
};

}  // namespace telvaro
