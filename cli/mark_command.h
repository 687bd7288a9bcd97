// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// telvaro-book mark BOOK --date YYYY-MM-DD --set Oruç | --clear Oruç
// A made-up fast set or cleared on one day, and the book saved safely.

// Runs the command on telvaro-book's own arguments (argv[1] is "mark"); the exit status.
int RunMarkCommand(int argc, char** argv);
