// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs telvaro-book as a child process with a given standard input and collects what
// it prints and how it ended.
#include <string>
#include <utility>
#include <vector>

struct RunResult {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    int signal = 0;   // the signal that ended it, if any
    std::string out;
    std::string err;
};

// `input` goes to standard input (then it is closed); nullptr leaves standard input
// at /dev/null.
RunResult RunBook(const std::vector<std::string>& args, const std::string* input);

// The same on a pseudo-terminal, answering `typed` once `prompt` has appeared. All
// that the terminal shows comes back in `out`.
RunResult RunBookOnTerminal(const std::vector<std::string>& args, const std::string& prompt,
                            const std::string& typed);

// The same with several prompts, each answered in turn once it has appeared.
RunResult RunBookOnTerminal(const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& dialogue);
