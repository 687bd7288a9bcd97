// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stdin_gate.h"

#include <cstdio>
#include <string>

#include "frame/console.h"
#include "frame/cp1254.h"
#include "res/strings.h"

using namespace telvaro;

namespace {

// The longest password line read: far beyond any password a person types (the window
// program takes 15 letters) and any the format's two-byte length holds, three UTF-8
// bytes to each of its letters; small enough that reading it costs nothing.
constexpr std::size_t kMaxPasswordLine = 1 << 20;

// Reads one line of at most kMaxPasswordLine bytes; false when standard input holds no
// line at all. A longer line is not read further (an endless one would never end):
// `tooLong` is set and what was read is dropped.
bool ReadLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c; (c = std::getchar()) != EOF;) {
        any = true;
        if (c == '\n') break;
        if (line.size() == kMaxPasswordLine) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            return true;
        }
        line += static_cast<char>(c);
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Asks on the terminal with echo off, so the password never shows on the screen, not
// even after a stop and a continue.
bool ReadLineFromTerminal(std::string& line, bool& tooLong) {
    return telvaro::os::ReadWithoutEcho(res::kBookToolPasswordPrompt, [&] {
        const bool got = ReadLine(line, tooLong);
        if (!got) std::fputc('\n', stderr);
        return got;
    });
}

}  // namespace

std::optional<TypedPassword> StdinPasswordGate::AskPassword() {
    m_bAsked = true;
    std::string line;
    bool tooLong = false;
    bool got = telvaro::os::StdinIsConsole() ? ReadLineFromTerminal(line, tooLong)
                                             : ReadLine(line, tooLong);
    if (!got) return std::nullopt;
    if (tooLong) {
        std::fprintf(
            stderr, "%s\n",
            res::Format(res::kBookToolPasswordLineTooLong, {std::to_string(kMaxPasswordLine)})
                .c_str());
        return TypedPassword::NotRepresentable();
    }
    // Typed text is UTF-8; the book keeps its password in the Turkish code page, and a
    // character it has no place for makes the answer wrong, never a '?'.
    std::optional<std::string> typed = telvaro::Utf8ToCp1254Exact(line);
    if (!typed) return TypedPassword::NotRepresentable();
    return *typed;
}

void StdinPasswordGate::EndProgram(const std::string& text, const std::string& /*caption*/) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    m_bEnded = true;
}
