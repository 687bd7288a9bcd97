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
    if (m_mode != Mode::none || IsOpen()) Abort();
    ReleaseTargetLock();
}

int CMirrorFile::ReadTarget(std::string& out) const {
    out.clear();
    const os::FileHandle held = m_mode == Mode::replace   ? m_targetLockFd
                                : m_mode == Mode::inPlace ? m_fd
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
    if (!m_strTempName.empty()) os::RemoveFile(m_strTempName);
    m_strTempName.clear();
}

void CMirrorFile::Open(const std::string& path, unsigned flags) {
    (void)flags;
    m_strFileName = path;
    m_strTempName.clear();
    m_strRecoveryCopy.clear();
    m_mode = Mode::none;
    m_written.reset();
    m_before.reset();
    m_restored.reset();
    m_nWritten = 0;
    if (path.empty()) ThrowErrno(ENOENT);

    int err = 0;
    m_strTarget = os::FollowLinks(path, err);
    if (err != 0) ThrowErrno(err);
    const std::string folder = FolderOf(m_strTarget);
    // What a killed save left beside the book goes first.
    os::RemoveStaleTemporaryFiles(folder);

    os::FileInfo info;
    int statErr = os::InfoOfPath(m_strTarget, info);
    // A backup of a killed save may have been left as a second name of this book; it
    // would make the book look hard-linked, and so written in place from then on. Only a
    // book with more than one name can have such a leftover, so the backup folder is
    // looked at only then.
    if (statErr == 0 && info.links != 1 && m_bKeepReplaced) {
        telvaro::RemoveStaleBackupParts(m_strTarget);
        statErr = os::InfoOfPath(m_strTarget, info);
    }
    if (statErr != 0) {
        if (statErr != ENOENT) ThrowErrno(statErr);
        // A new book (or the target of a dangling link): written whole under a temporary
        // name, then given its name only if nothing took that name meanwhile.
        if (int tempErr = os::CreateTemporaryFile(folder, m_strTempName, m_fd)) ThrowErrno(tempErr);
        m_mode = Mode::create;
        return;
    }
    if (!info.regular) ThrowErrno(info.directory ? EISDIR : EACCES);
    if (telvaro::IsReadOnlyFile(m_strTarget)) ThrowErrno(EACCES);

    // Hold the target exclusively for the whole save: nobody reads it half-replaced and
    // nobody else writes it meanwhile.
    // While we waited for the lock, the writer that held it may have put a new file
    // under the name; a lock on the old one guards nothing, so the name's file is opened
    // and locked again until the lock is on the file the name holds.
    os::OpenOptions hold;
    hold.sharing = os::Sharing::denyWrite;
    for (int attempt = 0;; ++attempt) {
        if (int openErr = os::OpenFile(m_strTarget, hold, m_targetLockFd)) ThrowErrno(openErr);
        err = LockWaiting(m_targetLockFd, os::Lock::exclusive);
        if (err == EWOULDBLOCK) {
            const CFileException held = HeldException(m_targetLockFd, path);
            ReleaseTargetLock();
            throw held;
        }
        if (err == 0) err = os::InfoOf(m_targetLockFd, info);
        os::FileInfo named;
        if (err == 0) err = os::InfoOfPath(m_strTarget, named);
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
    m_before = telvaro::StampOf(m_strTarget);

    // A book with several names is written in place: a rename would give the new book
    // to this name only and leave the other names on the old one. A file with no name
    // left (open elsewhere, or a memory file) can only be written in place.
    if (info.links != 1) return OpenInPlace(info);
    if (s_bFailTempCreation || os::CreateTemporaryFile(folder, m_strTempName, m_fd) != 0) {
        return OpenInPlace(info);
    }

    // The new file must be the old book's in every way that decides who may read it.
    // What cannot be carried over sends the save in place, which keeps it all; access is
    // never widened.
    if (!os::CarryAccess(m_targetLockFd, m_fd)) {
        DiscardTemporaryFile();
        return OpenInPlace(info);
    }
    m_mode = Mode::replace;
}

void CMirrorFile::OpenInPlace(const os::FileInfo& locked) {
    // Our own lock would stand in the way of the write's lock on a second descriptor;
    // the file is checked to be the same one once the write's lock is held.
    ReleaseTargetLock();
    CFile::Open(m_strTarget, modeReadWrite | shareExclusive);
    os::FileInfo info;
    if (os::InfoOf(m_fd, info) != 0 || info.stamp.device != locked.stamp.device ||
        info.stamp.inode != locked.stamp.inode) {
        CFile::Abort();
        ThrowErrno(EWOULDBLOCK);
    }
    m_mode = Mode::inPlace;
    // A file without a name cannot be opened again after a crash; there is nothing to
    // recover it for.
    if (info.links == 0) return;
    int err = 0;
    m_strRecoveryCopy = telvaro::WriteRecoveryCopy(m_fd, m_strTarget, err);
    if (m_strRecoveryCopy.empty()) {
        m_mode = Mode::none;
        CFile::Abort();
        throw CRecoveryCopyException(err, telvaro::RecoveryFolder(false));
    }
    // The copy is whole and synced: it is the old book, and may become its backup too.
    if (m_bKeepReplaced) m_backup.Take(m_strTarget, m_fd, m_strRecoveryCopy);
    CrashHere(CrashPoint::afterRecoveryCopy);
    // The old bytes are overwritten rather than truncated first, so that on a full disk
    // the blocks they hold are reused instead of given away.
}

void CMirrorFile::ThrowAfterCommit(int err) {
    // The new book is already in place; nothing is left to undo.
    m_mode = Mode::none;
    m_strTempName.clear();
    m_strRecoveryCopy.clear();
    ReleaseTargetLock();
    ThrowErrno(err);
}

void CMirrorFile::Close() {
    if (m_mode == Mode::none) {
        CFile::Close();
        return;
    }
    if (m_mode == Mode::inPlace) {
        if (int err = os::Truncate(m_fd, m_nWritten)) ThrowErrno(err);
        Flush();
        CrashHere(CrashPoint::afterDataSync);
        m_written = StampOfOpenFile();
        CFile::Close();
        if (m_bKeepReplaced) m_backup.Keep();
        CrashHere(CrashPoint::beforeRecoveryRemoval);
        if (!m_strRecoveryCopy.empty()) telvaro::RemoveRecoveryCopy(m_strRecoveryCopy);
        m_strRecoveryCopy.clear();
        m_mode = Mode::none;
        return;
    }
    Flush();
    CrashHere(CrashPoint::afterDataSync);
    m_written = StampOfOpenFile();
    // The temporary file stays locked until it has the book's name: another program's
    // clean-up of killed saves takes an unlocked temporary file for a leftover and would
    // remove it under this save. Closing still comes first, so that an error the system
    // reports only at close keeps the old book.
    const os::UniqueFile tempLock(os::KeepLockOf(m_fd));
    CFile::Close();
    // The old book's file still has its name: the backup takes it now, while it is held
    // locked, and keeps it only once the new book has its place.
    if (m_bKeepReplaced && m_mode == Mode::replace) {
        m_backup.Take(m_strTarget, m_targetLockFd, m_strTarget);
    }
    CrashHere(CrashPoint::beforeRename);
    const int err = m_mode == Mode::create
                        ? os::RenameNoReplace(m_strTempName, m_strTarget)
                        : os::RenameOver(m_strTempName, m_strTarget, &m_targetLockFd);
    if (err != 0) ThrowErrno(err);
    m_strTempName.clear();
    CrashHere(CrashPoint::beforeFolderSync);
    // Until the folder is synced, a power cut may still bring the old name back.
    const int syncErr = os::SyncFolder(FolderOf(m_strTarget));
    if (m_bKeepReplaced && m_mode == Mode::replace) m_backup.Keep();
    if (syncErr != 0) ThrowAfterCommit(syncErr);
    m_mode = Mode::none;
    ReleaseTargetLock();
}

void CMirrorFile::Abort() {
    if (m_mode == Mode::inPlace && !m_strRecoveryCopy.empty()) {
        // Put the old book back from its copy; the copy stays when that fails, and the
        // next opening reports it.
        os::UniqueFile opened;
        os::FileHandle file = m_fd;
        if (file < 0) {
            os::OpenOptions options;
            options.access = os::Access::write;
            options.noFollow = true;
            if (os::OpenFile(m_strTarget, options, opened.Out()) != 0) (void)opened.Release();
            file = opened.Get();
        }
        bool restored = file >= 0 && telvaro::RestoreRecoveryCopy(m_strRecoveryCopy, file);
        opened.Reset();
        if (restored) {
            telvaro::RemoveRecoveryCopy(m_strRecoveryCopy);
            m_restored = telvaro::StampOf(m_strTarget);
        }
    }
    DiscardTemporaryFile();
    m_backup.Drop();
    m_strRecoveryCopy.clear();
    m_mode = Mode::none;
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
