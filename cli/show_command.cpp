// SPDX-License-Identifier: GPL-3.0-or-later
// show: the book as one JSON object.
#include "book/book_export.h"
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

// Nothing is opened until the arguments are settled: each check runs only while `why` is empty, so
// the first complaint is the one reported and no password is asked.
int RunShow(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {{"--today", true}}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"show"});
    std::optional<std::chrono::year_month_day> today;
    if (why.empty()) today = TodayFrom(a, why);
    if (!why.empty()) return UsageError("show", why);

    BookSession book;
    const YearMonth month{static_cast<int>(today->year()),
                          static_cast<int>(unsigned(today->month()))};
    // Set before ReadBook, with the month captured by value; 2024-03-15 becomes {2024, 3}, the day
    // dropped.
    book.doc.SetClock([month] { return month; });
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    return WriteOut(BookAsJson(book.doc));
}

}  // namespace telvaro::cli
