// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/mirror_file.h"

#include <cerrno>

#include "frame/exceptions.h"
#include "frame/file_calls.h"
#include "frame/os_file.h"
#include "frame/recovery.h"
#include "frame/save_support.h"

namespace os = telvaro::os;
// How often the name may change under a lock just taken before the save gives up as if
// the book were held.
constexpr int kRelockTries = 50;
using telvaro::FolderOf;

CMirrorFile::~CMirrorFile() {
    if (m_mode != Mode::None || IsOpen()) Abort();
    ReleaseTargetLock();
}

telvaro::Outcome<std::string> CMirrorFile::ReadTarget() const {
    const os::FileHandle held = m_mode == Mode::Replace   ? m_targetLockFd
                                : m_mode == Mode::InPlace ? m_fd
                                                          : os::kNoFile;
    if (held == os::kNoFile) return telvaro::Status(ENOENT);
    std::string out;
    char buffer[65536];
    for (std::uint64_t at = 0;;) {
        const telvaro::Outcome<std::size_t> done = os::ReadAt(held, buffer, sizeof buffer, at);
        if (!done) return done.Failure();
        if (*done == 0) return out;
        out.append(buffer, *done);
        at += *done;
    }
}

void CMirrorFile::ReleaseTargetLock() {
    os::CloseQuietly(m_targetLockFd);
    m_targetLockFd = os::kNoFile;
}

void CMirrorFile::DiscardTemporaryFile() {
    CFile::Abort();
    if (!m_tempName.empty()) (void)os::RemoveFile(m_tempName);
    m_tempName.clear();
}

void CMirrorFile::Open(const std::string& path, unsigned flags) {
    (void)flags;
    m_strFileName = path;
    m_tempName.clear();
    m_recoveryCopy.clear();
    m_mode = Mode::None;
    m_written.reset();
    m_before.reset();
    m_restored.reset();
    m_recycled = false;
    m_bytesWritten = 0;
    if (path.empty()) ThrowErrno(ENOENT);

    const telvaro::Outcome<std::string> followed = os::FollowLinks(path);
    if (!followed) ThrowErrno(followed.Error());
    m_target = *followed;
    const std::string folder = FolderOf(m_target);
    // What a killed save left beside the book goes first.
    os::RemoveStaleTemporaryFiles(folder);

    telvaro::Outcome<os::FileInfo> stat = os::InfoOfPath(m_target);
    // A backup of a killed save may have been left as a second name of this book; it
    // would make the book look hard-linked, and so written in place from then on. Only a
    // book with more than one name can have such a leftover, so the backup folder is
    // looked at only then.
    if (stat && stat->links != 1 && m_keepReplaced) {
        telvaro::RemoveStaleBackupParts(m_target);
        stat = os::InfoOfPath(m_target);
    }
    if (!stat) {
        if (stat.Error() != ENOENT) ThrowErrno(stat.Error());
        // A new book (or the target of a dangling link): written whole under a temporary
        // name, then given its name only if nothing took that name meanwhile.
        const telvaro::Outcome<os::NewFile> temp = os::Calls().CreateTemporaryFile(folder);
        if (!temp) ThrowErrno(temp.Error());
        m_tempName = temp->path;
        m_fd = temp->file;
        m_mode = Mode::Create;
        return;
    }
    os::FileInfo info = *stat;
    if (!info.regular) ThrowErrno(info.directory ? EISDIR : EACCES);
    if (telvaro::IsReadOnlyFile(m_target)) ThrowErrno(EACCES);

    // Hold the target exclusively for the whole save: nobody reads it half-replaced and
    // nobody else writes it meanwhile.
    // While we waited for the lock, the writer that held it may have put a new file
    // under the name; a lock on the old one guards nothing, so the name's file is opened
    // and locked again until the lock is on the file the name holds.
    os::OpenOptions hold;
    hold.sharing = os::Sharing::DenyWrite;
    for (int attempt = 0;; ++attempt) {
        const telvaro::Outcome<os::FileHandle> opened = os::OpenFile(m_target, hold);
        if (!opened) ThrowErrno(opened.Error());
        m_targetLockFd = *opened;
        const auto refuse = [this](int err) {
            ReleaseTargetLock();
            ThrowErrno(err);
        };
        const telvaro::Status lockedNow = LockWaiting(m_targetLockFd, os::Lock::Exclusive);
        if (lockedNow.Error() == EWOULDBLOCK) {
            const CFileException held = HeldException(m_targetLockFd, path);
            ReleaseTargetLock();
            throw held;
        }
        if (!lockedNow) refuse(lockedNow.Error());
        const telvaro::Outcome<os::FileInfo> locked = os::InfoOf(m_targetLockFd);
        if (!locked) refuse(locked.Error());
        const telvaro::Outcome<os::FileInfo> named = os::InfoOfPath(m_target);
        if (!named) refuse(named.Error());
        if (named->stamp.device != locked->stamp.device ||
            named->stamp.inode != locked->stamp.inode) {
            ReleaseTargetLock();
            if (attempt < kRelockTries) continue;
            ThrowErrno(EWOULDBLOCK);
        }
        info = *locked;
        break;
    }
    m_before = telvaro::StampOf(m_target);

    // A book with several names is written in place: a rename would give the new book
    // to this name only and leave the other names on the old one. A file with no name
    // left (open elsewhere, or a memory file) can only be written in place.
    if (info.links != 1) return OpenInPlace(info);
    if (m_keepReplaced && OpenRecycled(info)) return;
    const telvaro::Outcome<os::NewFile> temp = os::Calls().CreateTemporaryFile(folder);
    if (!temp) return OpenInPlace(info);
    m_tempName = temp->path;
    m_fd = temp->file;

    // The new file must be the old book's in every way that decides who may read it.
    // What cannot be carried over sends the save in place, which keeps it all; access is
    // never widened.
    if (!os::Calls().CarryAccess(m_targetLockFd, m_fd)) {
        DiscardTemporaryFile();
        return OpenInPlace(info);
    }
    m_mode = Mode::Replace;
}

bool CMirrorFile::OpenRecycled(const os::FileInfo& locked) {
    // Only a backup of this very book: its older bytes never leave the book's private
    // backup folder, where it stays, locked, until it is written and takes the book's
    // place. What a killed save leaves there is cleared at the book's next save.
    const telvaro::Outcome<std::string> backups = telvaro::BackupFolderOf(m_target, false);
    if (!backups) return false;
    std::optional<telvaro::SpareFile> spare = telvaro::TakeSpareFile(*backups);
    if (!spare) return false;
    // It holds an older book, owner-only, until the new bytes are in it; only then may it
    // take the book's mode. So it is used only for a book whose access differs from it
    // in the mode alone (this user's, the same group, no ACL or other attribute): giving
    // it that mode later is then all there is to carry.
    // It must also be able to take the book's place from where it is: a folder closed to
    // new names, or the book's file system mounted at another place, would refuse that
    // only once it is written; such a book gets a new file, or is written in place.
    const telvaro::Outcome<os::FileInfo> held = os::InfoOf(spare->file.Get());
    if (!held || held->stamp.device != locked.stamp.device ||
        !os::AccessDiffersInModeOnly(m_targetLockFd, spare->file.Get()) ||
        !os::CanMoveInto(spare->file.Get(), FolderOf(m_target))) {
        telvaro::DiscardSpareFile(*spare);
        return false;
    }
    m_tempName = spare->path;
    m_fd = spare->file.Release();
    m_recycled = true;
    m_mode = Mode::Replace;
    os::Calls().Reached(os::SavePoint::SpareTaken);
    return true;
}

void CMirrorFile::FinishRecycled() {
    m_recycled = false;
    // What the spare held beyond the new book goes: a shorter book must not keep the
    // older one's tail.
    if (const telvaro::Status cut = os::Truncate(m_fd, m_bytesWritten); !cut) {
        ThrowErrno(cut.Error());
    }
    if (os::Calls().CarryAccess(m_targetLockFd, m_fd)) return;
    // The book's mode could not be given: as when a new file cannot take the book's
    // access, the book is written in place, which keeps it all. The bytes are those
    // written into the spare.
    const telvaro::Outcome<os::FileInfo> locked = os::InfoOf(m_targetLockFd);
    if (!locked) ThrowErrno(locked.Error());
    os::UniqueFile written(m_fd);
    m_fd = -1;
    const std::string writtenName = m_tempName;
    m_tempName.clear();
    struct RemoveName {
        const std::string& name;
        ~RemoveName() { (void)os::RemoveFile(name); }
    } remove{writtenName};
    OpenInPlace(*locked);
    const telvaro::Outcome<std::uint64_t> copied = telvaro::CopyBytes(written.Get(), m_fd);
    if (!copied) ThrowErrno(copied.Error());
    m_bytesWritten = *copied;
}

void CMirrorFile::OpenInPlace(const os::FileInfo& locked) {
    // Our own lock would stand in the way of the write's lock on a second descriptor;
    // the file is checked to be the same one once the write's lock is held.
    ReleaseTargetLock();
    CFile::Open(m_target, modeReadWrite | shareExclusive);
    const telvaro::Outcome<os::FileInfo> opened = os::InfoOf(m_fd);
    if (!opened || opened->stamp.device != locked.stamp.device ||
        opened->stamp.inode != locked.stamp.inode) {
        CFile::Abort();
        ThrowErrno(EWOULDBLOCK);
    }
    const os::FileInfo& info = *opened;
    m_mode = Mode::InPlace;
    // A file without a name cannot be opened again after a crash; there is nothing to
    // recover it for.
    if (info.links == 0) return;
    const telvaro::Outcome<std::string> copy = telvaro::WriteRecoveryCopy(m_fd, m_target);
    if (!copy) {
        m_mode = Mode::None;
        CFile::Abort();
        throw telvaro::RecoveryCopyException(copy.Error(),
                                             telvaro::RecoveryFolder(false).ValueOr({}));
    }
    m_recoveryCopy = *copy;
    // The copy is whole and synced: it is the old book, and may become its backup too.
    if (m_keepReplaced) m_backup.Take(m_target, m_fd, m_recoveryCopy);
    os::Calls().Reached(os::SavePoint::AfterRecoveryCopy);
    // The old bytes are overwritten rather than truncated first, so that on a full disk
    // the blocks they hold are reused instead of given away.
}

void CMirrorFile::ThrowAfterCommit(const telvaro::Status& failure) {
    // The new book is already in place; nothing is left to undo.
    m_mode = Mode::None;
    m_tempName.clear();
    m_recoveryCopy.clear();
    ReleaseTargetLock();
    ThrowErrno(failure.Error());
}

void CMirrorFile::Close() {
    if (m_mode == Mode::None) {
        CFile::Close();
        return;
    }
    if (m_recycled) FinishRecycled();
    if (m_mode == Mode::InPlace) {
        if (const telvaro::Status cut = os::Truncate(m_fd, m_bytesWritten); !cut) {
            ThrowErrno(cut.Error());
        }
        Flush();
        os::Calls().Reached(os::SavePoint::AfterDataSync);
        m_written = StampOfOpenFile();
        CFile::Close();
        if (m_keepReplaced) m_backup.Keep();
        os::Calls().Reached(os::SavePoint::BeforeRecoveryRemoval);
        if (!m_recoveryCopy.empty()) telvaro::RemoveRecoveryCopy(m_recoveryCopy);
        m_recoveryCopy.clear();
        m_mode = Mode::None;
        return;
    }
    Flush();
    os::Calls().Reached(os::SavePoint::AfterDataSync);
    m_written = StampOfOpenFile();
    // The temporary file stays locked until it has the book's name: another program's
    // clean-up of killed saves takes an unlocked temporary file for a leftover and would
    // remove it under this save. Closing still comes first, so that an error the system
    // reports only at close keeps the old book.
    const os::UniqueFile tempLock(os::KeepLockOf(m_fd));
    CFile::Close();
    // The old book's file still has its name: the backup takes it now, while it is held
    // locked, and keeps it only once the new book has its place.
    if (m_keepReplaced && m_mode == Mode::Replace) {
        m_backup.Take(m_target, m_targetLockFd, m_target);
    }
    os::Calls().Reached(os::SavePoint::BeforeRename);
    const telvaro::Status renamed = m_mode == Mode::Create
                                        ? os::RenameNoReplace(m_tempName, m_target)
                                        : os::RenameOver(m_tempName, m_target, &m_targetLockFd);
    if (!renamed) ThrowErrno(renamed.Error());
    m_tempName.clear();
    os::Calls().Reached(os::SavePoint::BeforeFolderSync);
    // Until the folder is synced, a power cut may still bring the old name back.
    const telvaro::Status synced = os::SyncFolder(FolderOf(m_target));
    if (m_keepReplaced && m_mode == Mode::Replace) m_backup.Keep();
    if (!synced) ThrowAfterCommit(synced);
    m_mode = Mode::None;
    ReleaseTargetLock();
}

void CMirrorFile::Abort() {
    if (m_mode == Mode::InPlace && !m_recoveryCopy.empty()) {
        // Put the old book back from its copy; the copy stays when that fails, and the
        // next opening reports it.
        os::UniqueFile opened;
        os::FileHandle file = m_fd;
        if (file < 0) {
            os::OpenOptions options;
            options.access = os::Access::Write;
            options.noFollow = true;
            if (const telvaro::Outcome<os::FileHandle> reopened = os::OpenFile(m_target, options)) {
                opened.Reset(*reopened);
            }
            file = opened.Get();
        }
        const bool restored = file >= 0 && telvaro::RestoreRecoveryCopy(m_recoveryCopy, file).Ok();
        opened.Reset();
        if (restored) {
            telvaro::RemoveRecoveryCopy(m_recoveryCopy);
            m_restored = telvaro::StampOf(m_target);
        }
    }
    DiscardTemporaryFile();
    m_backup.Drop();
    m_recoveryCopy.clear();
    m_recycled = false;
    m_mode = Mode::None;
    ReleaseTargetLock();
}

telvaro::BackupResult telvaro::SaveWholeFile(const std::string& path, const std::string& bytes) {
    CMirrorFile file;
    file.KeepReplacedVersion(true);
    file.Open(path, CFile::modeCreate | CFile::modeWrite);
    try {
        file.Write(bytes.data(), bytes.size());
        file.Close();
    } catch (...) {
        file.Abort();
        throw;
    }
    return file.Backup();
}
