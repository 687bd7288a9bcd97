// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open book and the other copies of it: its file watched while it is open (a sync
// tool replaces it, a second program saves it), read again in place or merged into the
// unsaved marks; and conflict copies that sync tools leave beside it, offered for merging.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

class CTelvaroDoc;

namespace telvaro::shell {

class BookSync : public QObject {
    Q_OBJECT
public:
    // `refresh` shows the book in memory anew after a merge changed it.
    BookSync(CTelvaroDoc& doc, std::function<void()> refresh, QObject* parent = nullptr);

    // Watches the book's file (after an opening, a save, a New: whatever the book is now).
    void Rearm();
    // Offers to merge the conflict copies beside the book; merged ones go to the backups.
    void OfferConflictCopies();
    // Takes in what the file became, at once (the watcher waits a moment first).
    void TakeInDiskChanges();

private:
    void OnFileEvent();

    CTelvaroDoc& m_doc;
    std::function<void()> m_refresh;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    std::string m_path;
};

}  // namespace telvaro::shell
