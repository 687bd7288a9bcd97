// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password question of the command line: the first line of standard input, asked
// without echo when standard input is a terminal.
#include <optional>
#include <string>

#include "book/password_gate.h"

class StdinPasswordGate : public telvaro::PasswordGate {
public:
    std::optional<telvaro::TypedPassword> AskPassword() override;
    // Prints the message on standard error and remembers that the program must end;
    // the reading then stops and the caller leaves with the password status.
    void EndProgram(const std::string& text, const std::string& caption) override;

    bool Ended() const { return m_bEnded; }
    bool Asked() const { return m_bAsked; }

private:
    bool m_bEnded = false;
    bool m_bAsked = false;
};
