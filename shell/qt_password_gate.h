// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password question of a record file, with the real dialog, and the end of the
// program when it is refused.
#include <functional>

#include "book/password_gate.h"

namespace telvaro::shell {

class QtPasswordGate : public PasswordGate {
public:
    QtPasswordGate();

    std::optional<TypedPassword> AskPassword() override;
    void EndProgram(const std::string& text, const std::string& caption) override;

    // How the process ends (std::exit by default). A replacement that returns lets the
    // reading stop with ProcessEnd instead, which is how tests watch it.
    void SetExitFunction(std::function<void(int)> exitFunction);

private:
    std::function<void(int)> m_exit;
};

}  // namespace telvaro::shell
