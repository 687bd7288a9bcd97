// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stdin_gate.h"

#include <cstdio>
#include <string>

#include "cli/book_tool.h"
#include "frame/console.h"
#include "frame/cp1254.h"
#include "res/strings.h"

using namespace telvaro;

namespace {

// The longest password line read: far beyond any password a person types (the window
// program takes 15 letters) and any the format's two-byte length holds, three UTF-8
// bytes to each of its letters; small enough that reading it costs nothing.
constexpr std::size_t kMaxPasswordLine = 1 << 20;
// The longest password the window program's password box takes.
constexpr std::size_t kMaxPasswordLetters = 15;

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
bool ReadLineFromTerminal(const char* prompt, std::string& line, bool& tooLong) {
    const std::string shown = res::Translated(prompt);
    return telvaro::os::ReadWithoutEcho(shown.c_str(), [&] {
        const bool got = ReadLine(line, tooLong);
        if (!got) std::fputc('\n', stderr);
        return got;
    });
}

// Why a new password was refused, and that nothing was written.
struct RefusedPasswordTexts {
    const char* differ;
    const char* tooLong;  // %1: the longest password in letters
    const char* notCp1254;
};

RefusedPasswordTexts RefusalsFor(telvaro::cli::NewPasswordFor purpose) {
    if (purpose == telvaro::cli::NewPasswordFor::NewBook) {
        return {res::kBookToolNewBookPasswordsDiffer, res::kBookToolNewBookPasswordTooLong,
                res::kBookToolNewBookPasswordNotCp1254};
    }
    return {res::kBookToolPasswordsDiffer, res::kBookToolPasswordTooLong,
            res::kBookToolPasswordNotCp1254};
}

}  // namespace

namespace telvaro::cli {

std::optional<PasswordLine> ReadPasswordLine(const char* prompt) {
    PasswordLine line;
    const bool got = telvaro::os::StdinIsConsole()
                         ? ReadLineFromTerminal(prompt, line.text, line.tooLong)
                         : ReadLine(line.text, line.tooLong);
    if (!got) return std::nullopt;
    if (line.tooLong) {
        PrintError(
            res::Format(res::kBookToolPasswordLineTooLong, {std::to_string(kMaxPasswordLine)}));
    }
    return line;
}

int AskNewPassword(CString& password, NewPasswordFor purpose) {
    const RefusedPasswordTexts refused = RefusalsFor(purpose);
    std::optional<PasswordLine> first = ReadPasswordLine(res::kBookToolNewPasswordPrompt);
    if (!first) {
        PrintError(res::Translated(res::kBookToolNoPassword));
        return kExitPassword;
    }
    if (first->tooLong) return kExitPassword;
    if (telvaro::os::StdinIsConsole()) {
        std::optional<PasswordLine> again = ReadPasswordLine(res::kBookToolRepeatPasswordPrompt);
        if (!again || again->tooLong || again->text != first->text) {
            PrintError(res::Translated(refused.differ));
            return kExitPassword;
        }
    }
    std::optional<std::string> bytes = telvaro::Utf8ToCp1254Exact(first->text);
    if (!bytes) {
        PrintError(res::Translated(refused.notCp1254));
        return kExitPassword;
    }
    // One byte of the code page is one letter.
    if (bytes->size() > kMaxPasswordLetters) {
        PrintError(res::Format(refused.tooLong, {std::to_string(kMaxPasswordLetters)}));
        return kExitPassword;
    }
    password = *bytes;
    return kExitOk;
}

}  // namespace telvaro::cli

std::optional<TypedPassword> cli::StdinPasswordGate::AskPassword() {
    m_asked = true;
    std::optional<cli::PasswordLine> line = cli::ReadPasswordLine(res::kBookToolPasswordPrompt);
    if (!line) return std::nullopt;
    if (line->tooLong) return TypedPassword::NotRepresentable();
    // Typed text is UTF-8; the book keeps its password in the Turkish code page, and a
    // character it has no place for makes the answer wrong, never a '?'.
    std::optional<std::string> typed = telvaro::Utf8ToCp1254Exact(line->text);
    if (!typed) return TypedPassword::NotRepresentable();
    return *typed;
}

void cli::StdinPasswordGate::EndProgram(const std::string& text, const std::string& /*caption*/) {
    // The window program's texts say that the program will close; a command only ends,
    // with a message of its own.
    if (text == res::kWrongPasswordText) {
        cli::PrintError(res::Translated(res::kBookToolWrongPassword));
    } else if (text == res::kNoPasswordText) {
        cli::PrintError(res::Translated(res::kBookToolNoPassword));
    } else {
        cli::PrintError(res::Translated(text.c_str()));
    }
    m_ended = true;
}
