// SPDX-License-Identifier: GPL-3.0-or-later
// owed: the kaza debt set or removed, the book saved back onto itself.
#include <limits>

#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

// Sets or clears the debt of one book and saves it to the same path, with the options checked and
// the numbers parsed before the session exists, so that a usage error leaves the book unread.
int RunDebt(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {{"--set", true}, {"--clear", false}}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"owed"});
    // Equal means both were given or neither; exactly one is required.
    if (why.empty() && a.Has("--set") == a.Has("--clear"))
        why = res::Translated(res::kBookToolDebtNeedsOne);
    std::optional<SixCounts> debt;
    if (why.empty() && a.Has("--set")) {
        debt = ParseSix(a.Value("--set"), 0, std::numeric_limits<std::int32_t>::max());
        if (!debt) why = res::Format(res::kBookToolBadDebt, {a.Value("--set")});
    }
    if (!why.empty()) return UsageError("owed", why);

    BookSession book;
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    // After --clear `debt` is still empty, and passing it so removes the debt.
    book.doc.SetDebt(debt);
    return SaveBook(book.doc, a.files[0]);
}

}  // namespace telvaro::cli
