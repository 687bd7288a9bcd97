// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Path helpers of the document flow. Paths are file-system byte strings (UTF-8 here).
#include <cstdint>
#include <optional>
#include <string>

namespace telvaro {

// What a file is on disk, as far as a save needs to know whether someone else changed
// it since it was read or written: which file (device and inode), how long, and when it
// was last written, to the nanosecond where the file system keeps that.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file `path` names (links followed); nullopt when there is none.
std::optional<FileStamp> StampOf(const std::string& path);

// Surrounding double quotes removed, made absolute against the current folder and
// cleaned of "." and ".." parts. Symbolic links are left as they are.
std::string FullPath(const std::string& path);

// True when both name the same file on disk (same device and inode); when either does
// not exist, true only for the same full path, letter case counting.
bool SameFile(const std::string& a, const std::string& b);

// The name a book takes from its file: the file name without its folder, and without
// the record-file extension ".nmz", which the desktop knows as a registered type.
std::string DisplayName(const std::string& path);

// The short form of a path for a menu: the display name when the file is in the
// current folder, else the path cut to at most `maxChars` characters (UTF-8 aware)
// with the display name kept at its end.
std::string AbbreviatePath(const std::string& fullPath, std::size_t maxChars,
                           const std::string& currentDir);

bool FileExists(const std::string& path);
// A file its owner may not write to, or that this process cannot write.
bool IsReadOnlyFile(const std::string& path);

// The program's own folder `part` in a folder of the user's (state, data):
// "<root>/Ruvank/Telvaro/<part>", under the organisation and name of the profile.
std::string ProgramFolder(const std::string& root, const std::string& part);

}  // namespace telvaro
