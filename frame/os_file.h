// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating system's file calls, as the file layer needs them. Everything above this
// header is standard C++; one implementation per system lives in frame/posix/ and
// frame/win32/. A call that can fail returns a Status, or an Outcome of what it gives;
// the failure is an errno value (ENOENT, EACCES, EWOULDBLOCK...) whatever the system,
// so that one table turns it into the user's message.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "frame/outcome.h"
#include "frame/paths.h"

namespace telvaro::os {

// An open file: a descriptor or a handle, whichever the system gives.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

enum class Access { Read, Write, ReadWrite };
enum class Lock { Shared, Exclusive };
// all: others may read, write, rename and remove; denyWrite: others may only read;
// exclusive: others may do nothing with the file's contents.
enum class Sharing { All, DenyWrite, Exclusive };

struct OpenOptions {
    Access access = Access::Read;
    bool create = false;    // create when missing (never truncates)
    bool noFollow = false;  // refuse a symbolic link in the last part of the name
    // Where a system decides sharing when a file is opened (Windows), what other
    // programs may do with it meanwhile; elsewhere the locks below decide, and this is
    // not looked at. A conflict with a handle already open fails as a lock would
    // (EWOULDBLOCK).
    Sharing sharing = Sharing::All;
};

// What a file is: its stamp (which file, size, last write), how many names it has, and
// its kind.
struct FileInfo {
    FileStamp stamp;
    std::uint64_t links = 0;
    bool regular = false;
    bool directory = false;
};

// Opens `path` without ever waiting on it (a pipe or a device opens at once, and is then
// refused by the caller for not being a regular file); other programs may still read,
// write, rename and remove it: sharing is decided by the locks below.
Outcome<FileHandle> OpenFile(const std::string& path, const OpenOptions& options);
// Ignores every failure; for clean-up.
void CloseQuietly(FileHandle file);

// Owns an open file and closes it (quietly) when it goes out of scope, so that no path
// out of a function leaves a handle open.
class UniqueFile {
public:
    UniqueFile() = default;
    explicit UniqueFile(FileHandle file) : m_file(file) {}
    ~UniqueFile() { Reset(); }
    UniqueFile(UniqueFile&& other) noexcept : m_file(other.Release()) {}
    UniqueFile& operator=(UniqueFile&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueFile(const UniqueFile&) = delete;
    UniqueFile& operator=(const UniqueFile&) = delete;

    FileHandle Get() const { return m_file; }
    bool IsOpen() const { return m_file != kNoFile; }
    FileHandle Release() {
        const FileHandle file = m_file;
        m_file = kNoFile;
        return file;
    }
    void Reset(FileHandle file = kNoFile) {
        if (m_file != kNoFile) CloseQuietly(m_file);
        m_file = file;
    }

private:
    FileHandle m_file = kNoFile;
};
// A second handle on the same open file that keeps its lock held after the first one is
// closed; kNoFile where the system's locks belong to the handle itself.
FileHandle KeepLockOf(FileHandle file);
// Closes; an interrupted close counts as closed.
Status CloseFile(FileHandle file);
// Takes an advisory lock on the whole file without waiting: EWOULDBLOCK when another
// open file holds a conflicting one.
Status LockFile(FileHandle file, Lock lock);
// The program holding a conflicting lock on the open file, as "name (PID n)", when the
// system can say; empty otherwise.
std::string LockHolder(FileHandle file);
Outcome<FileInfo> InfoOf(FileHandle file);
// Links followed.
Outcome<FileInfo> InfoOfPath(const std::string& path);
// One read or write of up to `count` bytes at the file's position (an interruption is
// retried); gives how many moved, 0 at the end of the file.
Outcome<std::size_t> ReadSome(FileHandle file, void* buffer, std::size_t count);
Outcome<std::size_t> WriteSome(FileHandle file, const void* buffer, std::size_t count);
// The same at an offset, leaving the position alone.
Outcome<std::size_t> ReadAt(FileHandle file, void* buffer, std::size_t count, std::uint64_t at);
Outcome<std::size_t> WriteAt(FileHandle file, const void* buffer, std::size_t count,
                             std::uint64_t at);
// Pushes the file's data to the disk.
Status SyncFile(FileHandle file);
Status Truncate(FileHandle file, std::uint64_t length);

// A file its owner may not write to, or that this process cannot write.
bool IsReadOnlyFile(const std::string& path);
// The path with its links resolved; `path` itself when that cannot be done.
std::string RealPath(const std::string& path);
// Follows a chain of symbolic links as far as it leads: to an existing file (named by
// its real path, so that a save replaces the real book, not the link), or to the name a
// dangling link points at. Relative links count from the link's own folder.
Outcome<std::string> FollowLinks(const std::string& path);
Status RemoveFile(const std::string& path);
// The names in `folder` ("." and ".." left out).
Outcome<std::vector<std::string>> ListFolder(const std::string& folder);
// The same, and for each name that `look` picks what the file is (links followed), as
// InfoOfPath would tell but found from the folder already open; `looked` is false when
// it could not be told (the file went meanwhile).
struct FolderEntry {
    std::string name;
    FileInfo info;
    bool looked = false;
};
Outcome<std::vector<FolderEntry>> ListFolder(const std::string& folder,
                                             bool (*look)(const std::string& name));
// Makes `folder` and the folders above it that are missing, each readable by this user
// only; then checks that `folder` is this user's own and closed to everyone else
// (closing it when it is not). With `create` false nothing is made, only checked.
Status EnsurePrivateFolder(const std::string& folder, bool create);
// When `folder` is a real folder (not a link) of this user's own, whether everyone else
// is shut out of it; EACCES when it is no folder or someone else's. Nothing is changed.
Outcome<bool> InspectFolder(const std::string& folder);
// When `folder` is, as EnsurePrivateFolder leaves it, a real folder (not a link) of this
// user's own closed to everyone else, which folder it is (its device and inode); EACCES
// when it is not, ENOSYS where the system cannot say. One look at the folder alone,
// nothing above it, and nothing is changed: a caller that checked the folders above once
// may trust them while the folder is still the one it checked.
Outcome<FileStamp> IdentifyPrivateFolder(const std::string& folder);
// A file just made, and its name.
struct NewFile {
    std::string path;
    FileHandle file = kNoFile;
};
// Creates a new file "<folder>/<prefix>XXXXXX<suffix>" (six random letters and
// digits), exclusively and readable by its owner only.
Outcome<NewFile> CreateUniqueFile(const std::string& folder, const std::string& prefix,
                                  const std::string& suffix);
// Puts `from` in the place of `to`, replacing it, in one step that a crash leaves
// either before or after. `heldTarget`, when given, is this process's own open handle
// of `to` (holding its lock): where an open file cannot be replaced, it is closed first
// and set to kNoFile.
Status RenameOver(const std::string& from, const std::string& to, FileHandle* heldTarget = nullptr);
// The same, but only when `to` does not exist (EEXIST otherwise).
Status RenameNoReplace(const std::string& from, const std::string& to);
// Syncs the folder itself, so that names created or renamed in it are on disk.
Status SyncFolder(const std::string& folder);

// The folder of the program's state (recovery copies): the user's state folder of the
// desktop; empty when there is none.
std::string StateFolder();
// The folder of the user's own data (backups): $XDG_DATA_HOME or ~/.local/share here;
// empty when there is none.
std::string DataFolder();
// Gives the file `from` the second name `to` (EEXIST when `to` exists). Where the system
// or the file system has no such thing, or the file is not this user's own, the failure
// says so and the caller copies instead.
Status LinkFile(const std::string& from, const std::string& to);
// Makes the open file readable and writable by its owner only; EPERM when this user
// is not its owner.
Status MakeOwnerOnly(FileHandle file);
// Tells the system that the open file's data, already on the disk, will not be read
// again soon, so that the memory caching it may go now rather than later. Only a hint:
// nothing is lost or changed whatever the system does with it.
void ForgetCachedData(FileHandle file);
// The characters that separate a path's parts.
extern const char* const kPathSeparators;
// Local time, as std::localtime but safe from other threads.
bool LocalTime(std::time_t when, std::tm& out);

// Ends the process at once, as a kill or a power cut would: nothing is flushed.
[[noreturn]] void EndProcessNow();

}  // namespace telvaro::os
