// SPDX-License-Identifier: GPL-3.0-or-later
// stats: the figures of the progress window as one JSON object.
#include "book/prayer_debt.h"
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {
namespace {

// Elements go through std::to_string, so they must be numbers; nothing is quoted or escaped. {3,
// 0, 12} gives [3,0,12], and an empty array gives [].
template <typename Array>
std::string JsonArray(const Array& values) {
    std::string out = "[";
    for (std::size_t v = 0; v < values.size(); ++v) {
        if (v) out += ',';
        out += std::to_string(values[v]);
    }
    return out + ']';
}

// A slot without a date still writes null, so that an entry's position keeps naming the same slot.
std::string JsonDates(
    const std::array<std::optional<std::chrono::year_month_day>, kSlotCount>& days) {
    std::string out = "[";
    for (std::size_t v = 0; v < days.size(); ++v) {
        if (v) out += ',';
        if (days[v]) {
            out += '"';
            out += FormatDate(*days[v]);
            out += '"';
        } else {
            out += "null";
        }
    }
    return out + ']';
}

}  // namespace

// As in a usage error, a bad date or file count ends the command before the book is read. The
// figures come from one Progress value, summed up after ReadBook has filled the document.
int RunStats(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {{"--today", true}}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"stats"});
    std::optional<std::chrono::year_month_day> today;
    if (why.empty()) today = TodayFrom(a, why);
    if (!why.empty()) return UsageError("stats", why);

    BookSession book;
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    const Progress p =
        SummarizeProgress(book.doc.Records(), book.app.m_aIlkDegerler, book.doc.Debt(), *today);
    std::string out = "{\"today\":\"" + FormatDate(*today) + "\"";
    // Without a debt, owed, remaining and both finish keys are null rather than left out, so the
    // object has the same keys for every book; made_up, last30 and last365 are written either way.
    out += ",\"owed\":" + (p.debt ? JsonArray(*p.debt) : std::string("null"));
    out += ",\"made_up\":" + JsonArray(p.done);
    out += ",\"remaining\":" + (p.debt ? JsonArray(p.remaining) : std::string("null"));
    out += ",\"last30\":" + JsonArray(p.last30);
    out += ",\"last365\":" + JsonArray(p.last365);
    out += ",\"finish30\":" + (p.debt ? JsonDates(p.finish30) : std::string("null"));
    out += ",\"finish365\":" + (p.debt ? JsonDates(p.finish365) : std::string("null"));
    out += "}\n";
    return WriteOut(out);
}

}  // namespace telvaro::cli
