// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The book as text for other programs: one JSON object (initial values, the days in
// table order, the month and total columns) or one CSV line a day. The command-line
// companion prints them and the window's export writes them to a file, so both give
// the same bytes. The password is never part of either.
#include <string>

class CTelvaroDoc;

namespace telvaro {

// The month column counts the month of the book's clock.
std::string BookAsJson(CTelvaroDoc& doc);
std::string BookAsCsv(const CTelvaroDoc& doc);

}  // namespace telvaro
