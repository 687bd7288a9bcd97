// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document flow's messages, written to standard error after the program's name, as
// every message of telvaro-book. Nothing here asks a person:
// a save-changes question is answered No and no "Save As" name is ever chosen.
#include <cstdio>
#include <optional>
#include <string>

#include "frame/user_port.h"

namespace telvaro::cli {

class ConsolePort : public UserPort {
public:
    Answer AfxMessageBox(const std::string& text, Buttons buttons) override {
        std::fprintf(stderr, "telvaro-book: %s\n", text.c_str());
        std::fflush(stderr);
        m_lastMessage = text;
        return buttons == Buttons::YesNoCancel ? Answer::No : Answer::Ok;
    }
    std::optional<std::string> PromptSaveAsFileName(const std::string&) override {
        return std::nullopt;
    }
    const std::string& LastMessage() const { return m_lastMessage; }

private:
    std::string m_lastMessage;
};

}  // namespace telvaro::cli
