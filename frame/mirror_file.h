// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a book without ever harming the one already there.
//
// The bytes go to a temporary file of the program's own pattern in the target's folder,
// created exclusively and owner-only; it gets the old book's owner, group, mode, ACL and
// other extended attributes, is synced and closed, and only then takes the target's
// place (a rename, or for a new book a rename that never replaces a file that appeared
// meanwhile), after which the folder is synced.
//
// Some books cannot be replaced that way: no temporary file can be made beside them,
// their owner or group could not be given to a new file, an attribute could not be
// copied, or they have more than one name (hard links, which a rename would split).
// Those are written in place, but only after a whole, synced copy of the old book is in
// the program's recovery folder; the copy is removed once the new book is synced, or
// written back when the write fails. A copy that outlives its save is found and
// reported at the next opening of the book.
#include <optional>
#include <string>

#include "frame/backups.h"
#include "frame/file.h"
#include "frame/os_file.h"
#include "frame/paths.h"

class CMirrorFile : public CFile {
public:
    ~CMirrorFile() override;
    // Always opens for a whole new version of `path` (created when missing, written, put
    // in its place at Close): `flags`, which callers give as modeCreate with modeWrite or
    // modeReadWrite, are not looked at.
    void Open(const std::string& path, unsigned flags) override;
    // Syncs and closes, then puts the new book in the target's place.
    void Close() override;
    // Leaves the target as it was: the temporary file goes, a book written in place
    // gets its old bytes back from its recovery copy.
    void Abort() override;

    // How this save goes about it: a new file put in the target's place, or the target
    // written in place after its recovery copy.
    bool UsesTemporaryFile() const { return m_mode == Mode::Replace || m_mode == Mode::Create; }
    bool WritesInPlace() const { return m_mode == Mode::InPlace; }
    // What the target is after a successful Close.
    const std::optional<telvaro::FileStamp>& WrittenStamp() const { return m_written; }
    // What the target was when this save took hold of it (nullopt for a new file), and
    // what it is after Abort put its old bytes back (nullopt when nothing was put back).
    const std::optional<telvaro::FileStamp>& StampBefore() const { return m_before; }
    const std::optional<telvaro::FileStamp>& RestoredStamp() const { return m_restored; }
    // The target's bytes as they stand under this save's lock (before anything is
    // written); ENOENT for a new file.
    telvaro::Outcome<std::string> ReadTarget() const;

    // Keep the version of the book this save replaces among the book's backups. Off by
    // default: the program's own files (the recovery journal) are not backed up. Such a
    // save may also write over a backup let go before (see SpareFile).
    void KeepReplacedVersion(bool keep) { m_keepReplaced = keep; }
    // What became of that backup, after Close.
    const telvaro::BackupResult& Backup() const { return m_backup.Result(); }

private:
    enum class Mode { None, Create, Replace, InPlace };

    void OpenInPlace(const telvaro::os::FileInfo& locked);
    bool OpenRecycled(const telvaro::os::FileInfo& locked);
    void FinishRecycled();
    void DiscardTemporaryFile();
    void ReleaseTargetLock();
    void ThrowAfterCommit(const telvaro::Status& failure);

    Mode m_mode = Mode::None;
    std::string m_target;
    std::string m_tempName;
    std::string m_recoveryCopy;
    telvaro::os::FileHandle m_targetLockFd = telvaro::os::kNoFile;
    std::optional<telvaro::FileStamp> m_written;
    std::optional<telvaro::FileStamp> m_before;
    std::optional<telvaro::FileStamp> m_restored;
    bool m_keepReplaced = false;
    // The temporary file is a backup let go (a spare), written over where it is, in the
    // book's backup folder: until its end is cut and it takes the book's access, at
    // Close, it may still hold older bytes.
    bool m_recycled = false;
    telvaro::PendingBackup m_backup;
};

namespace telvaro {

// Writes `bytes` as the whole file `path` through the same safe save as a book; a file it
// replaces is kept among the backups like a book's replaced version. Throws
// CFileException when it fails; the file is then as it was. Returns what became of the
// backup (a failed backup does not fail the write).
BackupResult SaveWholeFile(const std::string& path, const std::string& bytes);

}  // namespace telvaro
