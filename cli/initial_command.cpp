// SPDX-License-Identifier: GPL-3.0-or-later
// initial: the six initial values replaced, the book saved back onto itself.
#include <limits>

#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

int RunInitial(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {{"--set", true}}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"initial"});
    if (why.empty() && !a.Has("--set")) why = res::Translated(res::kBookToolInitialNeedsSet);
    std::optional<SixCounts> initial;
    if (why.empty()) {
        // The whole range the initial-values dialog takes.
        initial = ParseSix(a.Value("--set"), std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
        if (!initial) why = res::Format(res::kBookToolBadInitial, {a.Value("--set")});
    }
    if (!why.empty()) return UsageError("initial", why);

    BookSession book;
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    // They replace the old values, as the dialog's do.
    book.app.m_aIlkDegerler = *initial;
    return SaveBook(book.doc, a.files[0]);
}

}  // namespace telvaro::cli
