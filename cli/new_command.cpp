// SPDX-License-Identifier: GPL-3.0-or-later
// new: an empty book under a name no file has yet.
#include <filesystem>
#include <system_error>

#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

int RunNew(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"new"});
    if (!why.empty()) return UsageError("new", why);
    const std::string& path = a.files[0];

    // Asked before the password, so that nobody types one for nothing. (A link that
    // points nowhere is a name taken too: the book would land where it points.)
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        PrintError(res::Format(res::kBookToolAlreadyExists, {path}));
        return kExitFile;
    }
    BookSession book;
    book.doc.OnNewDocument();  // (which empties the current password)
    if (int status = AskNewPassword(book.app.m_strGecerliSifre, NewPasswordFor::NewBook))
        return status;
    // A file that appears under the name meanwhile is never replaced: a new book takes
    // its name only where none is.
    return SaveBook(book.doc, path);
}

}  // namespace telvaro::cli
