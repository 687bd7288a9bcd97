// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/os_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "frame/save_support.h"
#include "frame/win32/win32_support.h"

namespace telvaro::os {
namespace {

using win32::Handle;
using win32::Narrow;
using win32::WidePath;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The locks stand for the whole file but cover one byte far beyond any book's end: a
// byte-range lock here keeps other handles from reading and writing what it covers,
// and books stay readable and writable by everyone the locks themselves let in, as
// advisory locks elsewhere leave them.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

// 100-nanosecond ticks from 1601 to 1970.
constexpr std::int64_t kEpochTicks = 116444736000000000LL;

void Fill(const BY_HANDLE_FILE_INFORMATION& fi, FileInfo& info) {
    const std::int64_t ticks =
        static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(fi.ftLastWriteTime.dwHighDateTime) << 32) |
            fi.ftLastWriteTime.dwLowDateTime) -
        kEpochTicks;
    info.stamp.device = fi.dwVolumeSerialNumber;
    info.stamp.inode = (static_cast<std::uint64_t>(fi.nFileIndexHigh) << 32) | fi.nFileIndexLow;
    info.stamp.size = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow);
    info.stamp.mtimeSec = ticks / 10000000;
    info.stamp.mtimeNsec = ticks % 10000000 * 100;
    info.links = fi.nNumberOfLinks;
    info.directory = (fi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.regular = !info.directory && (fi.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

// Sharing is decided when a file is opened, for every program alike: a book being read
// may be read by others but not changed, renamed or replaced (the shared lock of other
// systems), and a book written in place may not even be read (the exclusive lock).
// Another program's conflicting handle makes the open fail as a held lock would.
DWORD ShareModeOf(Sharing sharing) {
    switch (sharing) {
        case Sharing::DenyWrite:
            return FILE_SHARE_READ;
        case Sharing::Exclusive:
            return 0;
        case Sharing::All:
            break;
    }
    return kShareAll;
}

// Gives the new file `to` what the user sees of the old file `from` besides its bytes:
// the attributes they set (hidden, not indexed, ...) and its creation time. ReplaceFileW
// keeps them itself where it works; a move does not, nor does every implementation of
// ReplaceFileW. Best effort: a book whose looks could not be kept is still saved.
void KeepLooksOf(const std::wstring& from, const std::wstring& to) {
    WIN32_FILE_ATTRIBUTE_DATA old{};
    if (!::GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &old)) return;
    HANDLE h = ::CreateFileW(to.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    ::SetFileTime(h, &old.ftCreationTime, nullptr, nullptr);
    ::CloseHandle(h);
    const DWORD keep =
        old.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (keep != 0) ::SetFileAttributesW(to.c_str(), keep);
}

bool FileExistsW(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file pointer as it is now, and put back: the calls that work at an offset must
// leave it where the reads and writes of the file layer expect it.
class KeepPosition {
public:
    explicit KeepPosition(HANDLE h) : m_h(h) {
        LARGE_INTEGER zero{};
        m_ok = ::SetFilePointerEx(h, zero, &m_at, FILE_CURRENT) != 0;
    }
    ~KeepPosition() {
        if (m_ok) ::SetFilePointerEx(m_h, m_at, nullptr, FILE_BEGIN);
    }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    HANDLE m_h;
    LARGE_INTEGER m_at{};
    bool m_ok = false;
};

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED ov{};
    ov.Offset = static_cast<DWORD>(offset);
    ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return ov;
}

DWORD Chunk(std::size_t count) {
    // ReadFile and WriteFile take 32-bit counts; the callers loop over the rest.
    return static_cast<DWORD>(count < 0x40000000u ? count : 0x40000000u);
}

}  // namespace

const char* const kPathSeparators = "/\\";

Outcome<FileHandle> OpenFile(const std::string& path, const OpenOptions& options) {
    if (path.empty()) return Status(ENOENT);
    DWORD access = GENERIC_READ;
    if (options.access == Access::Write) access = GENERIC_WRITE;
    if (options.access == Access::ReadWrite) access = GENERIC_READ | GENERIC_WRITE;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (options.noFollow) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    const std::wstring wide = WidePath(path);
    HANDLE h = ::CreateFileW(wide.c_str(), access, ShareModeOf(options.sharing), nullptr,
                             options.create ? OPEN_ALWAYS : OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file at all; say what it is.
        if (error == ERROR_ACCESS_DENIED && IsFolder(wide)) return Status(EISDIR);
        return Status(win32::ErrnoOf(error));
    }
    return Handle(h);
}

void CloseQuietly(FileHandle file) {
    if (file != kNoFile) ::CloseHandle(win32::Native(file));
}

FileHandle KeepLockOf(FileHandle) {
    // A byte-range lock here belongs to the handle that took it; a duplicate holds none.
    return kNoFile;
}

Status CloseFile(FileHandle file) {
    return Status(::CloseHandle(win32::Native(file)) ? 0 : win32::ErrnoOf(::GetLastError()));
}

// Windows does not say who holds a byte-range lock.
std::string LockHolder(FileHandle) { return {}; }

Status LockFile(FileHandle file, Lock lock) {
    OVERLAPPED ov{};
    ov.OffsetHigh = kLockOffsetHigh;
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (lock == Lock::Exclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
    if (::LockFileEx(win32::Native(file), flags, 0, 1, 0, &ov)) return {};
    const DWORD error = ::GetLastError();
    return Status(error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
                      ? EWOULDBLOCK
                      : win32::ErrnoOf(error));
}

Outcome<FileInfo> InfoOf(FileHandle file) {
    BY_HANDLE_FILE_INFORMATION fi{};
    if (!::GetFileInformationByHandle(win32::Native(file), &fi)) {
        return Status(win32::ErrnoOf(::GetLastError()));
    }
    FileInfo info;
    Fill(fi, info);
    return info;
}

Outcome<FileInfo> InfoOfPath(const std::string& path) {
    if (path.empty()) return Status(ENOENT);
    // No access beyond the attributes, so that even a file locked or opened without
    // sharing by another program can be looked at.
    HANDLE h = ::CreateFileW(WidePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Status(win32::ErrnoOf(::GetLastError()));
    Outcome<FileInfo> info = InfoOf(Handle(h));
    ::CloseHandle(h);
    return info;
}

Outcome<std::size_t> ReadSome(FileHandle file, void* buffer, std::size_t count) {
    DWORD n = 0;
    if (!::ReadFile(win32::Native(file), buffer, Chunk(count), &n, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return std::size_t{0};
        return Status(win32::ErrnoOf(error));
    }
    return std::size_t{n};
}

Outcome<std::size_t> WriteSome(FileHandle file, const void* buffer, std::size_t count) {
    DWORD n = 0;
    if (!::WriteFile(win32::Native(file), buffer, Chunk(count), &n, nullptr)) {
        return Status(win32::ErrnoOf(::GetLastError()));
    }
    return std::size_t{n};
}

Outcome<std::size_t> ReadAt(FileHandle file, void* buffer, std::size_t count, std::uint64_t at) {
    HANDLE h = win32::Native(file);
    KeepPosition keep(h);
    OVERLAPPED ov = At(at);
    DWORD n = 0;
    if (!::ReadFile(h, buffer, Chunk(count), &n, &ov)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) return std::size_t{0};
        return Status(win32::ErrnoOf(error));
    }
    return std::size_t{n};
}

Outcome<std::size_t> WriteAt(FileHandle file, const void* buffer, std::size_t count,
                             std::uint64_t at) {
    HANDLE h = win32::Native(file);
    KeepPosition keep(h);
    OVERLAPPED ov = At(at);
    DWORD n = 0;
    if (!::WriteFile(h, buffer, Chunk(count), &n, &ov)) {
        return Status(win32::ErrnoOf(::GetLastError()));
    }
    return std::size_t{n};
}

Status SyncFile(FileHandle file) {
    return Status(::FlushFileBuffers(win32::Native(file)) ? 0 : win32::ErrnoOf(::GetLastError()));
}

Status Truncate(FileHandle file, std::uint64_t length) {
    HANDLE h = win32::Native(file);
    KeepPosition keep(h);
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(length);
    if (!::SetFilePointerEx(h, to, nullptr, FILE_BEGIN) || !::SetEndOfFile(h)) {
        return Status(win32::ErrnoOf(::GetLastError()));
    }
    return {};
}

bool IsReadOnlyFile(const std::string& path) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_READONLY) return true;
    // What the file's access list allows this user, found the only sure way.
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Refused by the access list or a read-only share, or on a medium that is
        // write-protected as a whole.
        const DWORD error = ::GetLastError();
        return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
    }
    ::CloseHandle(h);
    return false;
}

std::string RealPath(const std::string& path) {
    HANDLE h = ::CreateFileW(WidePath(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return path;
    wchar_t buffer[32768];
    const DWORD n = ::GetFinalPathNameByHandleW(h, buffer, 32768, FILE_NAME_NORMALIZED);
    ::CloseHandle(h);
    if (n == 0 || n >= 32768) return path;
    std::wstring out(buffer, n);
    // "\\?\C:\..." is the long form of "C:\...", "\\?\UNC\server\..." of "\\server\...".
    if (out.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        out.erase(0, 8);
        out.insert(0, L"\\\\");
    } else if (out.rfind(L"\\\\?\\", 0) == 0) {
        out.erase(0, 4);
    }
    // The program's paths have "/" between their parts, as on the other systems.
    for (wchar_t& c : out) {
        if (c == L'\\') c = L'/';
    }
    return Narrow(out);
}

Outcome<std::string> FollowLinks(const std::string& path) {
    // Links are rare here (making one takes a privilege); an existing book is named by
    // its real path all the same, and a name that does not exist is taken as it is.
    if (InfoOfPath(path)) return RealPath(path);
    return path;
}

Status RemoveFile(const std::string& path) {
    return Status(::DeleteFileW(WidePath(path).c_str()) ? 0 : win32::ErrnoOf(::GetLastError()));
}

Outcome<std::vector<std::string>> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE h = ::FindFirstFileW(WidePath(folder + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return names;
        return Status(win32::ErrnoOf(error));
    }
    do {
        const std::string name = Narrow(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
    return names;
}

Outcome<std::vector<FolderEntry>> ListFolder(const std::string& folder,
                                             bool (*look)(const std::string& name)) {
    Outcome<std::vector<std::string>> names = ListFolder(folder);
    if (!names) return names.Failure();
    std::vector<FolderEntry> entries;
    for (std::string& name : *names) {
        FolderEntry entry;
        entry.name = std::move(name);
        if (look && look(entry.name)) {
            if (const Outcome<FileInfo> info = InfoOfPath(folder + "\\" + entry.name)) {
                entry.info = *info;
                entry.looked = true;
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

Status EnsurePrivateFolder(const std::string& folder, bool create) {
    // A folder under the user's own profile is closed to other users by the access list
    // it inherits; nothing is widened or narrowed here.
    const std::wstring wide = WidePath(folder);
    if (create && !IsFolder(wide)) {
        const std::string parent = FolderOf(folder);
        if (parent != folder && parent != "." && !IsFolder(WidePath(parent))) {
            if (Status made = EnsurePrivateFolder(parent, true); !made) return made;
        }
        if (!::CreateDirectoryW(wide.c_str(), nullptr) &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            return Status(win32::ErrnoOf(::GetLastError()));
        }
    }
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Status(win32::ErrnoOf(::GetLastError()));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return Status(EACCES);
    }
    return {};
}

Outcome<bool> InspectFolder(const std::string&) {
    // Who may enter a folder is its access list's to say, which is not read here.
    return Status(ENOSYS);
}

Outcome<FileStamp> IdentifyPrivateFolder(const std::string&) {
    // The access list decides who may enter, and it is not read here: every use of the
    // folder goes through EnsurePrivateFolder instead.
    return Status(ENOSYS);
}

Outcome<NewFile> CreateUniqueFile(const std::string& folder, const std::string& prefix,
                                  const std::string& suffix) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        name += suffix;
        const std::string candidate = folder + "\\" + name;
        // CREATE_NEW: never an existing file, never through a link. The access list is
        // the one every new file of the folder inherits; the access rules of a book it
        // replaces are carried over before it takes the book's place.
        HANDLE h = ::CreateFileW(WidePath(candidate).c_str(),
                                 GENERIC_READ | GENERIC_WRITE | READ_CONTROL | WRITE_DAC, kShareAll,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return NewFile{candidate, Handle(h)};
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return Status(win32::ErrnoOf(error));
        }
    }
    return Status(EEXIST);
}

Status RenameOver(const std::string& from, const std::string& to, FileHandle* heldTarget) {
    // A file that is open cannot be replaced here, not even through a handle that shares
    // its deletion: the lock is let go at the last moment.
    if (heldTarget && *heldTarget != kNoFile) {
        CloseQuietly(*heldTarget);
        *heldTarget = kNoFile;
    }
    const std::wstring source = WidePath(from);
    const std::wstring target = WidePath(to);
    KeepLooksOf(target, source);
    // ReplaceFileW keeps what the old file was besides its bytes: its access list, its
    // attributes, its creation time, its short name. The new file's data was flushed
    // before; the replacement is a rename inside the file system.
    if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr)) {
        return {};
    }
    const DWORD replaceError = ::GetLastError();
    // The old file held by someone else: nothing changed, and a move would fail alike.
    if (replaceError == ERROR_SHARING_VIOLATION || replaceError == ERROR_LOCK_VIOLATION ||
        (replaceError == ERROR_FILE_NOT_FOUND && !FileExistsW(source))) {
        return Status(win32::ErrnoOf(replaceError));
    }
    // File systems that cannot replace (FAT, some network shares) move the new file over
    // the old one instead; so does the case where the old file was already taken away
    // and the new one kept its name (ERROR_UNABLE_TO_MOVE_REPLACEMENT). Its attributes
    // and creation time were given to the new file above, its access list before.
    // Write-through: the move is on disk when the call returns, as a synced folder is.
    if (::MoveFileExW(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return Status(win32::ErrnoOf(::GetLastError()));
}

Status RenameNoReplace(const std::string& from, const std::string& to) {
    if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return {};
    return Status(win32::ErrnoOf(::GetLastError()));
}

Status SyncFolder(const std::string& folder) {
    // The moves are written through; a folder itself cannot be synced here.
    (void)folder;
    return {};
}

std::string StateFolder() {
    wchar_t buffer[32768];
    const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, 32768);
    if (n == 0 || n >= 32768) return {};
    return Narrow(std::wstring(buffer, n));
}

std::string DataFolder() { return StateFolder(); }

Status LinkFile(const std::string& from, const std::string& to) {
    // A second name would keep the old book's access list; backups copy the bytes into a
    // file that takes the folder's own.
    (void)from;
    (void)to;
    return Status(ENOTSUP);
}

Status MakeOwnerOnly(FileHandle file) {
    // The backup folder under the user's own profile hands down an access list that is
    // the user's alone.
    (void)file;
    return {};
}

void ForgetCachedData(FileHandle) {
    // The cache manager lets a closed file's pages go on its own.
}

bool LocalTime(std::time_t when, std::tm& out) { return ::localtime_s(&out, &when) == 0; }

void EndProcessNow() {
    ::TerminateProcess(::GetCurrentProcess(), 137);
    std::_Exit(137);
}

}  // namespace telvaro::os
