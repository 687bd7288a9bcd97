// SPDX-License-Identifier: GPL-3.0-or-later
// password: the book's password changed, the book saved back onto itself.
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

int RunPassword(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {}, a);
    if (why.empty() && a.files.size() != 1)
        why = res::Format(res::kBookToolNeedsFile, {"password"});
    if (!why.empty()) return UsageError("password", why);

    BookSession book;
    // The current password first, through the reading's own question.
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    CString fresh;
    if (int status = AskNewPassword(fresh, NewPasswordFor::ExistingBook)) return status;
    book.app.m_strGecerliSifre = fresh;
    return SaveBook(book.doc, a.files[0]);
}

}  // namespace telvaro::cli
