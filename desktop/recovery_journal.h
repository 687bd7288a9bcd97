// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery journal: the unsaved state of the open book, kept in the program's state
// folder so that marks not yet saved outlive the process (a kill, a logout that does not
// ask, a lost display). A journal is a copy of the book as a save would write it, behind
// a short header naming the book it belongs to; it never changes the book's own file.
#include <QDateTime>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book/telvaro_doc.h"

class CFile;

namespace telvaro::desktop {

// One journal found in the folder.
struct JournalInfo {
    QString file;          // the journal file
    std::string bookPath;  // the book's own full path; empty for a book never saved
    std::string title;     // the book's title (UTF-8) when the journal was written
    QDateTime written;     // when it was written
};

// The journal folder and the files in it.
class RecoveryJournal {
public:
    explicit RecoveryJournal(QString folder);

    // $XDG_STATE_HOME (or ~/.local/state), then Ruvank/Telvaro/journal; on Windows
    // %LOCALAPPDATA%\Ruvank\Telvaro\journal.
    static QString DefaultFolder();
    const QString& Folder() const { return m_folder; }

    // The journal file of the book at `bookPath` ("" for a book without a path).
    QString FileFor(const std::string& bookPath) const;

    // Writes the book in memory (as a save would) with its path, title and the time,
    // through a temporary file; the folder owner-only, the file readable by its owner
    // only. Returns the file, or nullopt with `error` set.
    std::optional<QString> Write(CTelvaroDoc& doc, QString* error = nullptr);
    // The header of a journal; nullopt when the file is not one.
    std::optional<JournalInfo> Peek(const QString& file) const;
    // The journals no running copy of the program holds, newest first.
    std::vector<JournalInfo> List() const;
    // Puts the journal's book into `doc`: records, initial values and password, and the
    // program values that go with them. A damaged journal leaves `doc` as it was (or,
    // should it change between the trial read and the real one, a new book).
    // `gate` is the password gate `doc` has afterwards.
    bool Restore(const JournalInfo& info, CTelvaroDoc& doc, PasswordGate* gate,
                 QString* error = nullptr) const;
    // Removes a journal and its lock.
    void Remove(const QString& file) const;

    // Holds the journal's lock while this process keeps it, so that another copy of the
    // program neither offers it nor removes it. False when someone else holds it.
    std::unique_ptr<CFile> Lock(const QString& file) const;
    bool IsHeldElsewhere(const QString& file) const;

private:
    bool EnsureFolder(QString* error) const;
    QString m_folder;
};

// Keeps the journal of the one book in step with it: written shortly after every
// change, removed once the book is saved, read again, started afresh or its changes
// are given up.
class JournalKeeper : public QObject {
    Q_OBJECT
public:
    JournalKeeper(RecoveryJournal& journal, CTelvaroDoc& doc, QObject* parent = nullptr);
    ~JournalKeeper() override;

    // How long after a change the journal is written at the latest.
    static constexpr int kDelayMs = 1000;

    // The book in memory changed.
    void Changed();
    // The book in memory holds nothing unsaved any more, or its changes were given up.
    void Discarded();
    // While a file is being read the book in memory is not a whole book: nothing is
    // written then.
    void SetReading(bool reading) { m_reading = reading; }
    bool Reading() const { return m_reading; }
    // Writes the journal now when the book holds unsaved changes. True when nothing
    // unsaved is left unwritten.
    bool WriteNow();
    // A restored journal now stands for the book in memory.
    void Adopt(const QString& file);
    // On the way out: nothing is written or removed any more.
    void Freeze();

    bool Pending() const { return m_timer.isActive(); }
    // The journal this process keeps, empty when none.
    const QString& Current() const { return m_current; }

signals:
    // A journal could not be written; `reason` says why (Turkish).
    void writeFailed(const QString& reason);

private:
    void ForgetCurrent();

    RecoveryJournal& m_journal;
    CTelvaroDoc& m_doc;
    QTimer m_timer;
    QString m_current;
    std::unique_ptr<CFile> m_lock;
    bool m_reading = false;
    bool m_frozen = false;
    bool m_failed = false;
};

// The book of the window program: every change and every end of its unsaved state is
// told to the keeper.
class JournaledDoc : public CTelvaroDoc {
public:
    using CTelvaroDoc::CTelvaroDoc;
    void SetKeeper(JournalKeeper* keeper) { m_keeper = keeper; }

    void SetModifiedFlag(bool modified = true) override;
    bool SaveModified() override;
    bool OnOpenDocument(const std::string& path) override;

private:
    JournalKeeper* m_keeper = nullptr;
};

// SIGTERM, SIGHUP and SIGINT, delivered in the event loop.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // False when the signals could not be caught (they then end the program as before).
    bool Catch();

signals:
    void received(int signal);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace telvaro::desktop
