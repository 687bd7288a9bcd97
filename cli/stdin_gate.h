// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password question of the command line: the first line of standard input, asked
// without echo when standard input is a terminal.
#include <optional>
#include <string>

#include "book/password_gate.h"

namespace telvaro::cli {

// One line of standard input: at a terminal asked with `prompt` and without echo. Empty
// when standard input holds no line at all; a line too long to be a password is said so
// on standard error and comes back as `tooLong`.
struct PasswordLine {
    std::string text;
    bool tooLong = false;
};
std::optional<PasswordLine> ReadPasswordLine(const char* prompt);

// What a new password is for: a book to be made (a refusal means no book was created)
// or a book whose password changes (a refusal leaves it unchanged).
enum class NewPasswordFor { NewBook, ExistingBook };

// A new password: one line of standard input, asked twice at a terminal. Checked as
// the window program's password box would take it: at most 15 letters, each one the
// book's code page holds. The book's bytes in `password`, or the exit status with the
// reason on standard error.
int AskNewPassword(CString& password, NewPasswordFor purpose);

class StdinPasswordGate : public telvaro::PasswordGate {
public:
    std::optional<telvaro::TypedPassword> AskPassword() override;
    // Prints the message on standard error and remembers that the program must end;
    // the reading then stops and the caller leaves with the password status.
    void EndProgram(const std::string& text, const std::string& caption) override;

    bool Ended() const { return m_ended; }
    bool Asked() const { return m_asked; }

private:
    bool m_ended = false;
    bool m_asked = false;
};

}  // namespace telvaro::cli
