// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Yedekler": the open book's backups, newest first, with what each holds and how it
// differs from the book in memory. The list is up at once, whatever the number of
// copies: what each holds comes from the summary kept beside it, and the copies are
// read and compared on a thread of the window's own, newest first, filling their rows
// as they are done. "Geri Yükle" hands the chosen copy to the application, which asks
// about it and puts it back in memory; the window closes once that happened and stays
// open otherwise. "Klasörü Aç" shows the backup folder in the desktop's file manager.
#include <QDialog>
#include <QString>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "book/backup_reading.h"
#include "frame/backups.h"
#include "frame/cstring.h"

class CTelvaroDoc;
class QTreeWidget;
class QPushButton;

namespace telvaro::shell {

class BackupsWindow : public QDialog {
    Q_OBJECT
public:
    // `passwords`: the ones a copy is tried with, for its days and marks (the book's own
    // first); a copy none of them opens shows that its password is another.
    BackupsWindow(CTelvaroDoc& book, std::vector<CString> passwords, QWidget* owner);
    ~BackupsWindow() override;

    // What "Geri Yükle" does with the chosen copy's path: true when the window's work
    // is done (the book in memory is another now), false when nothing changed.
    using RestoreFunction = std::function<bool(const std::string& copyPath)>;
    void SetRestore(RestoreFunction restore) { m_restoreCopy = std::move(restore); }
    QTreeWidget* List() const { return m_list; }
    // Rows whose copy is still being read.
    int PendingRows() const { return m_pending; }

    // "Farkları Göster" (and Enter or a double click in the list): what restoring the
    // selected copy would change, in plain words. Restoring is a button of its own and
    // never the default.
    void ShowComparison();

private:
    void Fill(const std::vector<CString>& passwords);
    void StartReading(CTelvaroDoc& book, std::vector<CString> passwords);
    void ShowReport(int row, const CopyReport& report);
    void Restore();
    void OpenFolder();

    CTelvaroDoc& m_book;
    std::vector<CString> m_passwords;
    std::string m_folder;
    RestoreFunction m_restoreCopy;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_restore = nullptr;
    std::vector<BackupCopy> m_copies;
    int m_pending = 0;
    // Last, so that it is stopped and joined before anything it reads goes.
    std::jthread m_reader;
};

}  // namespace telvaro::shell
