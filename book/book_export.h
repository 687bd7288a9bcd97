// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The book as text for other programs: one JSON object (initial values, the days in
// table order, the month and total columns) or one CSV line a day. The command-line
// companion prints them and the window's export writes them to a file, so both give
// the same bytes. The password is never part of either.
#include <string>

class CTelvaroDoc;

namespace telvaro {

// The month column ("this_month") counts the month of the book's clock; "month" is only
// ever a record's own month.
std::string BookAsJson(CTelvaroDoc& doc);

// Plain: comma-separated, as most programs read CSV. TurkishSpreadsheet: what a
// spreadsheet in a Turkish (comma-decimal) locale opens without asking: semicolons, and
// a UTF-8 byte order mark first.
enum class CsvStyle { Plain, TurkishSpreadsheet };
// The header line, then a row "ilk" with the initial values and, for a book with a debt,
// a row "borc" with the owed counts, then one row a day: its date and its six marks.
std::string BookAsCsv(CTelvaroDoc& doc, CsvStyle style = CsvStyle::Plain);

// True when the file at `path` reads as a record book: a password, a record count the
// table can hold, six initial values and every body the count announces. An export
// never replaces such a file. False for a missing, empty or foreign file.
bool ReadsAsBook(const std::string& path);

}  // namespace telvaro
