// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/mirror_file.h"

#include <cerrno>

#include "frame/exceptions.h"
#include "frame/os_file.h"
#include "frame/recovery.h"
#include "frame/save_support.h"

namespace os = telvaro::os;
// How often the name may change under a lock just taken before the save gives up as if
// the book were held.
constexpr int kRelockTries = 50;
using telvaro::FolderOf;

bool CMirrorFile::s_bFailTempCreation = false;

CMirrorFile::~CMirrorFile() {
    if (m_mode != Mode::None || IsOpen()) Abort();
    ReleaseTargetLock();
}

int CMirrorFile::ReadTarget(std::string& out) const {
    out.clear();
    const os::FileHandle held = m_mode == Mode::Replace   ? m_targetLockFd
                                : m_mode == Mode::InPlace ? m_fd
                                                          : os::kNoFile;
    if (held == os::kNoFile) return ENOENT;
    char buffer[65536];
    for (std::uint64_t at = 0;;) {
        std::size_t done = 0;
        if (int err = os::ReadAt(held, buffer, sizeof buffer, at, done)) return err;
        if (done == 0) return 0;
        out.append(buffer, done);
        at += done;
    }
}

void CMirrorFile::ReleaseTargetLock() {
    os::CloseQuietly(m_targetLockFd);
    m_targetLockFd = os::kNoFile;
}

void CMirrorFile::DiscardTemporaryFile() {
    CFile::Abort();
    if (!m_tempName.empty()) os::RemoveFile(m_tempName);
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
    m_bytesWritten = 0;
    if (path.empty()) ThrowErrno(ENOENT);

    int err = 0;
    m_target = os::FollowLinks(path, err);
    if (err != 0) ThrowErrno(err);
    const std::string folder = FolderOf(m_target);
    // What a killed save left beside the book goes first.
    os::RemoveStaleTemporaryFiles(folder);

    os::FileInfo info;
    int statErr = os::InfoOfPath(m_target, info);
    // A backup of a killed save may have been left as a second name of this book; it
    // would make the book look hard-linked, and so written in place from then on. Only a
    // book with more than one name can have such a leftover, so the backup folder is
    // looked at only then.
    if (statErr == 0 && info.links != 1 && m_keepReplaced) {
        telvaro::RemoveStaleBackupParts(m_target);
        statErr = os::InfoOfPath(m_target, info);
    }
    if (statErr != 0) {
        if (statErr != ENOENT) ThrowErrno(statErr);
        // A new book (or the target of a dangling link): written whole under a temporary
        // name, then given its name only if nothing took that name meanwhile.
        if (int tempErr = os::CreateTemporaryFile(folder, m_tempName, m_fd)) ThrowErrno(tempErr);
        m_mode = Mode::Create;
        return;
    }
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
        if (int openErr = os::OpenFile(m_target, hold, m_targetLockFd)) ThrowErrno(openErr);
        err = LockWaiting(m_targetLockFd, os::Lock::Exclusive);
        if (err == EWOULDBLOCK) {
            const CFileException held = HeldException(m_targetLockFd, path);
            ReleaseTargetLock();
            throw held;
        }
        if (err == 0) err = os::InfoOf(m_targetLockFd, info);
        os::FileInfo named;
        if (err == 0) err = os::InfoOfPath(m_target, named);
        if (err == 0 &&
            (named.stamp.device != info.stamp.device || named.stamp.inode != info.stamp.inode)) {
            ReleaseTargetLock();
            if (attempt < kRelockTries) continue;
            err = EWOULDBLOCK;
        }
        if (err != 0) {
            ReleaseTargetLock();
            ThrowErrno(err);
        }
        break;
    }
    m_before = telvaro::StampOf(m_target);

    // A book with several names is written in place: a rename would give the new book
    // to this name only and leave the other names on the old one. A file with no name
    // left (open elsewhere, or a memory file) can only be written in place.
    if (info.links != 1) return OpenInPlace(info);
    if (s_bFailTempCreation || os::CreateTemporaryFile(folder, m_tempName, m_fd) != 0) {
        return OpenInPlace(info);
    }

    // The new file must be the old book's in every way that decides who may read it.
    // What cannot be carried over sends the save in place, which keeps it all; access is
    // never widened.
    if (!os::CarryAccess(m_targetLockFd, m_fd)) {
        DiscardTemporaryFile();
        return OpenInPlace(info);
    }
    m_mode = Mode::Replace;
}

void CMirrorFile::OpenInPlace(const os::FileInfo& locked) {
    // Our own lock would stand in the way of the write's lock on a second descriptor;
    // the file is checked to be the same one once the write's lock is held.
    ReleaseTargetLock();
    CFile::Open(m_target, modeReadWrite | shareExclusive);
    os::FileInfo info;
    if (os::InfoOf(m_fd, info) != 0 || info.stamp.device != locked.stamp.device ||
        info.stamp.inode != locked.stamp.inode) {
        CFile::Abort();
        ThrowErrno(EWOULDBLOCK);
    }
    m_mode = Mode::InPlace;
    // A file without a name cannot be opened again after a crash; there is nothing to
    // recover it for.
    if (info.links == 0) return;
    int err = 0;
    m_recoveryCopy = telvaro::WriteRecoveryCopy(m_fd, m_target, err);
    if (m_recoveryCopy.empty()) {
        m_mode = Mode::None;
        CFile::Abort();
        throw telvaro::RecoveryCopyException(err, telvaro::RecoveryFolder(false));
    }
    // The copy is whole and synced: it is the old book, and may become its backup too.
    if (m_keepReplaced) m_backup.Take(m_target, m_fd, m_recoveryCopy);
    CrashHere(CrashPoint::AfterRecoveryCopy);
    // The old bytes are overwritten rather than truncated first, so that on a full disk
    // the blocks they hold are reused instead of given away.
}

void CMirrorFile::ThrowAfterCommit(int err) {
    // The new book is already in place; nothing is left to undo.
    m_mode = Mode::None;
    m_tempName.clear();
    m_recoveryCopy.clear();
    ReleaseTargetLock();
    ThrowErrno(err);
}

void CMirrorFile::Close() {
    if (m_mode == Mode::None) {
        CFile::Close();
        return;
    }
    if (m_mode == Mode::InPlace) {
        if (int err = os::Truncate(m_fd, m_bytesWritten)) ThrowErrno(err);
        Flush();
        CrashHere(CrashPoint::AfterDataSync);
        m_written = StampOfOpenFile();
        CFile::Close();
        if (m_keepReplaced) m_backup.Keep();
        CrashHere(CrashPoint::BeforeRecoveryRemoval);
        if (!m_recoveryCopy.empty()) telvaro::RemoveRecoveryCopy(m_recoveryCopy);
        m_recoveryCopy.clear();
        m_mode = Mode::None;
        return;
    }
    Flush();
    CrashHere(CrashPoint::AfterDataSync);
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
    CrashHere(CrashPoint::BeforeRename);
    const int err = m_mode == Mode::Create ? os::RenameNoReplace(m_tempName, m_target)
                                           : os::RenameOver(m_tempName, m_target, &m_targetLockFd);
    if (err != 0) ThrowErrno(err);
    m_tempName.clear();
    CrashHere(CrashPoint::BeforeFolderSync);
    // Until the folder is synced, a power cut may still bring the old name back.
    const int syncErr = os::SyncFolder(FolderOf(m_target));
    if (m_keepReplaced && m_mode == Mode::Replace) m_backup.Keep();
    if (syncErr != 0) ThrowAfterCommit(syncErr);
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
            if (os::OpenFile(m_target, options, opened.Out()) != 0) (void)opened.Release();
            file = opened.Get();
        }
        bool restored = file >= 0 && telvaro::RestoreRecoveryCopy(m_recoveryCopy, file);
        opened.Reset();
        if (restored) {
            telvaro::RemoveRecoveryCopy(m_recoveryCopy);
            m_restored = telvaro::StampOf(m_target);
        }
    }
    DiscardTemporaryFile();
    m_backup.Drop();
    m_recoveryCopy.clear();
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
