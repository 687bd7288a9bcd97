// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document flow's questions and messages, answered with real dialogs.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

#include "frame/user_port.h"

namespace telvaro::shell {

class QtUserPort : public UserPort {
public:
    Answer AfxMessageBox(const std::string& text, Buttons buttons) override;
    std::optional<std::string> PromptSaveAsFileName(const std::string& proposed) override;
    ChangedFileAnswer AskOverwriteChanged(const std::string& path,
                                          const std::string& text) override;
    ConflictAnswer AskMergeConflict(const std::string& text) override;
    InterruptedSaveAnswer AskInterruptedSave(const std::string& text,
                                             const std::string& report) override;
    void Merged(const std::string& text) override;
    // Told once a run: a disk that refuses backups refuses every save's, and the book
    // is saved each time all the same.
    void BackupFailed(const std::string& text) override;

private:
    bool m_backupFailureTold = false;
};

// The record-file choices of the Open and Save As dialogs.
QStringList RecordFileFilters();
// The Open dialog; nullopt when cancelled. Returns a file-system path.
std::optional<std::string> PromptOpenFileName(QWidget* owner);
}  // namespace telvaro::shell
