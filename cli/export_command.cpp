// SPDX-License-Identifier: GPL-3.0-or-later
// export: the book as CSV.
#include "book/book_export.h"
#include "cli/book_session.h"
#include "cli/book_tool.h"
#include "cli/commands.h"
#include "res/strings.h"

namespace telvaro::cli {

// Reads one book and writes it to standard output as CSV without saving the book, the exit status
// telling whether all of the text went out.
int RunExport(const std::vector<std::string>& args) {
    Arguments a;
    std::string why = ParseArguments(args, {{"--csv", false}, {"--semicolon", false}}, a);
    if (why.empty() && a.files.size() != 1) why = res::Format(res::kBookToolNeedsFile, {"export"});
    // --semicolon only picks the CSV style, so it does not stand in for --csv.
    if (why.empty() && !a.Has("--csv")) why = res::Translated(res::kBookToolExportNeedsFormat);
    if (!why.empty()) return UsageError("export", why);

    BookSession book;
    if (int status = ReadBook(book.doc, a.files[0])) return status;
    return WriteOut(
        BookAsCsv(book.doc, a.Has("--semicolon") ? CsvStyle::TurkishSpreadsheet : CsvStyle::Plain));
}

}  // namespace telvaro::cli
