// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/qt_password_gate.h"

#include <QMessageBox>
#include <cstdlib>

#include "desktop/language.h"
#include "frame/cp1254.h"
#include "shell/password_dialogs.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {

QtPasswordGate::QtPasswordGate() : m_exit([](int status) { std::exit(status); }) {}

void QtPasswordGate::SetExitFunction(std::function<void(int)> exitFunction) {
    m_exit = std::move(exitFunction);
}

std::optional<TypedPassword> QtPasswordGate::AskPassword() {
    CSifreGirisDlg dlg(DialogOwner());
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    std::optional<std::string> typed =
        telvaro::Utf8ToCp1254Exact(dlg.m_strGirilenSifre.toStdString());
    if (!typed) return TypedPassword::NotRepresentable();
    return *typed;
}

void QtPasswordGate::EndProgram(const std::string& text, const std::string& caption) {
    // No owner: the box stands alone and, while it is up, no window takes input.
    QMessageBox box(QMessageBox::Warning, desktop::Text(caption.c_str()),
                    desktop::Text(text.c_str()), QMessageBox::Ok, nullptr);
    box.setObjectName(QStringLiteral("ProgramEndMessage"));
    box.exec();
    // Nothing is saved and no window is closed in the normal way.
    m_exit(0);
}

}  // namespace telvaro::shell
