// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "frame/os_file.h"
#include "frame/save_support.h"

namespace telvaro {
namespace {

constexpr const char* kPathSuffix = ".path";
constexpr std::size_t kMaxNameBytes = 120;

// The book's name, cut at a character boundary so the copy's name stays well inside
// the file system's limit.
std::string ShortName(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name;
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut);
}

// Writes a new file of the folder through a temporary name, synced, then renames it to
// `finalName`.
template <typename Fill>
Status WriteFileAs(const std::string& folder, const std::string& finalName, Fill fill) {
    Outcome<os::NewFile> made = os::CreateUniqueFile(folder, ".part-", "");
    if (!made) return made.Failure();
    Status written = fill(made->file);
    if (written) written = os::SyncFile(made->file);
    if (const Status closed = os::CloseFile(made->file); !closed && written) written = closed;
    if (written) written = os::RenameOver(made->path, folder + "/" + finalName);
    if (!written) (void)os::RemoveFile(made->path);
    return written;
}

}  // namespace

Outcome<std::string> RecoveryFolder(bool create) {
    const std::string state = os::StateFolder();
    if (state.empty()) return Status(ENOENT);
    const std::string folder = ProgramFolder(state, "recovery");
    // Copies hold the password in the clear: only a folder of this user, closed to
    // everyone else, may take them.
    if (Status own = os::EnsurePrivateFolder(folder, create); !own) return own;
    return folder;
}

Outcome<std::string> WriteRecoveryCopy(os::FileHandle book, const std::string& bookPath) {
    const Outcome<std::string> folderOrFailure = RecoveryFolder(true);
    if (!folderOrFailure) return folderOrFailure;
    const std::string& folder = *folderOrFailure;
    const std::string real = os::RealPath(bookPath);
    char stamp[32] = "";
    std::tm tm{};
    if (os::LocalTime(std::time(nullptr), tm)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    }
    // A random part from the temporary name keeps two copies of one second apart.
    std::string unique;
    {
        const Outcome<os::NewFile> probe = os::CreateUniqueFile(folder, ".name-", "");
        if (!probe) return probe.Failure();
        os::CloseQuietly(probe->file);
        unique = probe->path;
    }
    (void)os::RemoveFile(unique);
    const std::string name = HashOf(real) + "-" + stamp + "-" + unique.substr(unique.size() - 6) +
                             "-" + ShortName(NameOf(real));

    // The path file first: a copy is never there without the note of whose it is.
    Status written = WriteFileAs(folder, name + kPathSuffix, [&](os::FileHandle out) {
        const std::string text = real + "\n";
        return WriteAllAt(out, text.data(), text.size(), 0);
    });
    if (written) {
        written = WriteFileAs(folder, name,
                              [&](os::FileHandle out) { return CopyBytes(book, out).Failure(); });
    }
    if (written) written = os::SyncFolder(folder);
    if (!written) {
        (void)os::RemoveFile(folder + "/" + name);
        (void)os::RemoveFile(folder + "/" + name + kPathSuffix);
        return written;
    }
    return folder + "/" + name;
}

Status RestoreRecoveryCopy(const std::string& copyPath, os::FileHandle book) {
    os::OpenOptions options;
    options.noFollow = true;
    const Outcome<os::FileHandle> opened = os::OpenFile(copyPath, options);
    if (!opened) return opened.Failure();
    os::UniqueFile in(*opened);
    const Outcome<std::uint64_t> copied = CopyBytes(in.Get(), book);
    in.Reset();
    if (!copied) return copied.Failure();
    if (Status cut = os::Truncate(book, *copied); !cut) return cut;
    return os::SyncFile(book);
}

void RemoveRecoveryCopy(const std::string& copyPath) {
    (void)os::RemoveFile(copyPath);
    (void)os::RemoveFile(copyPath + kPathSuffix);
    (void)os::SyncFolder(FolderOf(copyPath));
}

std::vector<std::string> RecoveryCopiesOf(const std::string& bookPath) {
    std::vector<std::string> out;
    // The folder is missing or empty nearly always, and a look says so at once: then
    // neither the check that it is this user's own (a look at each of the program's
    // folders on the way) nor the book's real path is needed. What it holds is trusted
    // only after that check, and listed again for it.
    const std::string state = os::StateFolder();
    if (state.empty()) return out;
    const Outcome<std::vector<std::string>> first =
        os::ListFolder(ProgramFolder(state, "recovery"));
    if (!first || first->empty()) return out;
    const Outcome<std::string> recovery = RecoveryFolder(false);
    if (!recovery) return out;
    const std::string& folder = *recovery;
    const Outcome<std::vector<std::string>> names = os::ListFolder(folder);
    if (!names) return out;
    const std::string real = os::RealPath(bookPath);
    const std::string prefix = HashOf(real) + "-";
    const std::string suffix = kPathSuffix;
    for (const std::string& name : *names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            continue;
        }
        // Two paths may share a hash; the path file says whose copy it is.
        std::string owner;
        if (const Outcome<os::FileHandle> opened = os::OpenFile(folder + "/" + name + suffix, {})) {
            os::UniqueFile note(*opened);
            char buf[4096];
            if (const Outcome<std::size_t> n = os::ReadAt(note.Get(), buf, sizeof buf, 0)) {
                owner.assign(buf, *n);
            }
            note.Reset();
            while (!owner.empty() && owner.back() == '\n') owner.pop_back();
        }
        if (!owner.empty() && owner != real) continue;
        out.push_back(folder + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string HashOf(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

Status WriteAllAt(os::FileHandle file, const char* data, std::size_t size, std::uint64_t at) {
    std::size_t done = 0;
    while (done < size) {
        const Outcome<std::size_t> n = os::WriteAt(file, data + done, size - done, at + done);
        if (!n) return n.Failure();
        if (*n == 0) return Status(ENOSPC);
        done += *n;
    }
    return {};
}

Outcome<std::uint64_t> CopyBytes(os::FileHandle from, os::FileHandle to) {
    std::vector<char> buf(1 << 16);
    std::uint64_t at = 0;
    for (;;) {
        const Outcome<std::size_t> n = os::ReadAt(from, buf.data(), buf.size(), at);
        if (!n) return n.Failure();
        if (*n == 0) break;
        if (Status written = WriteAllAt(to, buf.data(), *n, at); !written) return written;
        at += *n;
    }
    return at;
}

}  // namespace telvaro
