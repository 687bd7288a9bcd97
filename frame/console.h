// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console of the command-line program: a password typed there must never show.
#include <functional>
#include <string>
#include <vector>

namespace telvaro::os {

// The program's arguments (its own name left out) in UTF-8, as every path inside the
// program is: on Windows from the wide command line, where argv would hold the ANSI code
// page and lose every letter outside it.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// True when standard input is a console a person types into.
bool StdinIsConsole();

// Turns the console's echo off, shows `prompt` on standard error and runs `read`, then
// puts the console back as it was; returns what `read` returned. The echo comes back on
// every way out, also when the program is ended or stopped meanwhile, and goes off again
// (with the prompt once more) when a stopped program continues. Where the console's
// settings cannot be had, `read` runs as it is, with no prompt.
bool ReadWithoutEcho(const char* prompt, const std::function<bool()>& read);

}  // namespace telvaro::os
