// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/book_bytes.h"

#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/mirror_file.h"
#include "frame/os_file.h"
#include "frame/recovery.h"
#include "res/strings.h"

namespace telvaro {

Outcome<FileBytes, std::exception_ptr> ReadWholeFile(const std::string& path) {
    try {
        CFile file;
        file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        FileBytes out;
        // The stamp comes from the open file, before any byte is read, so it describes the file
        // being read even if the path comes to name another one.
        out.stamp = file.StampOfOpenFile();
        out.bytes.resize(static_cast<std::size_t>(file.GetLength()));
        std::size_t got = 0;
        while (got < out.bytes.size()) {
            const std::size_t n = file.Read(out.bytes.data() + got, out.bytes.size() - got);
            // A read may return fewer bytes than asked, hence the loop; zero means the file ended
            // before the length taken above, and the resize below cuts off the unfilled tail.
            if (n == 0) break;
            got += n;
        }
        out.bytes.resize(got);
        file.Close();
        return out;
    } catch (...) {
        // Everything thrown above ends up here, a failed allocation for the buffer included, so
        // callers test the outcome and need no try block.
        return std::current_exception();
    }
}

Outcome<std::string> MergeBaseFolder(bool create) {
    const std::string state = os::StateFolder();
    if (state.empty()) return Status(ENOENT);
    const std::string folder = ProgramFolder(state, "merge-bases");
    // A base holds the book's password in the clear, as the recovery copies do.
    if (Status own = os::EnsurePrivateFolder(folder, create); !own) return own;
    return folder;
}

std::string MergeBasePath(const std::string& bookPath) {
    const Outcome<std::string> folder = MergeBaseFolder(false);
    // No folder is created on this path, so a missing one gives an empty string, which both
    // callers below test for.
    if (!folder) return {};
    return *folder + "/" + HashOf(os::RealPath(bookPath)) + res::kDocumentExtension;
}

bool WriteMergeBase(const std::string& bookPath, std::span<const unsigned char> bytes) {
    // This must come first: MergeBasePath only looks for the folder and would return an empty path
    // before the first base is written.
    if (!MergeBaseFolder(true)) return false;
    const std::string path = MergeBasePath(bookPath);
    if (path.empty()) return false;
    try {
        SaveWholeFile(path, std::string(bytes.begin(), bytes.end()));
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<std::vector<unsigned char>> ReadMergeBase(const std::string& bookPath) {
    const std::string path = MergeBasePath(bookPath);
    if (path.empty() || !FileExists(path)) return std::nullopt;
    Outcome<FileBytes, std::exception_ptr> read = ReadWholeFile(path);
    // An unreadable base counts as no base, so the caller cannot tell the two apart.
    if (!read) return std::nullopt;
    return std::move(read->bytes);
}

}  // namespace telvaro
