// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password question asked in the middle of reading a record file.
#include <optional>
#include <string>

#include "frame/cstring.h"
#include "res/text.h"

namespace telvaro {

// What was typed, in the book's code page. Text with a character the code page cannot
// hold has no such form: it matches no password, not even one made of '?'.
struct TypedPassword {
    TypedPassword(CString text) : bytes(std::move(text)) {}  // NOLINT: a plain text converts
    TypedPassword(const char* text) : bytes(text) {}         // NOLINT
    static TypedPassword NotRepresentable() {
        TypedPassword p("");
        p.representable = false;
        return p;
    }
    bool Matches(const CString& stored) const { return representable && bytes == stored; }

    CString bytes;
    bool representable = true;
};

class PasswordGate {
public:
    virtual ~PasswordGate() = default;
    // Asks for the password; nullopt when the question was not confirmed.
    virtual std::optional<TypedPassword> AskPassword() = 0;
    // Shows the message (UTF-8 text and caption) and ends the program. When it returns
    // (as test gates do), the reading stops with ProcessEnd.
    virtual void EndProgram(const std::string& text, const std::string& caption) = 0;
};

}  // namespace telvaro
