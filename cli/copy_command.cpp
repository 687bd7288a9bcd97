// SPDX-License-Identifier: GPL-3.0-or-later
// copy: a book read and saved again under another name, through the safe save.
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

int RunCopy(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {}, a);
    if (why.empty() && a.files.size() != 2) why = res::Translated(res::kBookToolCopyNeedsTwo);
    if (!why.empty()) return UsageError("copy", why);

    BookSession book;
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    return SaveBook(book.doc, a.files[1]);
}

}  // namespace telvaro::cli
