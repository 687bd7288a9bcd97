// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery journal: the unsaved state of the open book, kept in the program's state
// folder so that marks not yet saved outlive the process (a kill, a logout that does not
// ask, a lost display). A journal is a snapshot of the book as a save would write it,
// behind a header naming the book it belongs to and what that book's file was when the
// book was read (its stamp, its password and, while the file was unchanged, its bytes:
// the base a restore merges from), followed by a log of the days changed since
// (desktop/journal_log.h). It never changes the book's own file.
#include <QDateTime>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "book/book_merge.h"
#include "book/telvaro_doc.h"
#include "desktop/journal_log.h"
#include "frame/paths.h"

class CFile;

namespace telvaro::desktop {

// One journal found in the folder.
struct JournalInfo {
    QString file;          // the journal file
    std::string bookPath;  // the book's own full path; empty for a book never saved
    std::string title;     // the book's title (UTF-8) when the journal was written
    QDateTime written;     // when it was written last (its snapshot or its last change)
    // What the book's file was when the book was read: its stamp (nullopt when unknown or
    // never saved), its password, and whether its bytes are kept as the merge's base.
    std::optional<FileStamp> baseStamp;
    CString basePassword;
    bool hasBase = false;
    std::uint32_t generation = 0;
};

// What became of a restore measured against the book's file as it is now.
enum class RestoreKind {
    AsWritten,  // the file is as it was (or gone): the journal's book as it stands
    Merged,     // the file changed since: the journal's changes merged into its version
    OtherBook,  // the file holds another book now: the journal's book comes without a path
    Cancelled,  // a conflict was asked about and not settled: nothing changed
    Failed,     // the journal could not be read: nothing changed
};
struct RestoreResult {
    RestoreKind kind = RestoreKind::Failed;
    MergeSummary summary;                // Merged
    std::optional<FileStamp> fileStamp;  // the file's stamp as compared (AsWritten, Merged)
};
// Asked only when the journal's changes and the file's meet on the same field; nullopt
// leaves the restore undone.
using ConflictQuestion =
    std::function<std::optional<ConflictChoice>(const std::vector<MergeConflict>&)>;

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
    // through a temporary file, synced; the folder owner-only, the file readable by its
    // owner only. Any log of an earlier snapshot goes. Returns the file, or nullopt with
    // `error` set.
    std::optional<QString> Write(CTelvaroDoc& doc, QString* error = nullptr);
    // The parts of a snapshot: its header (with the base found for `doc`, kept in `base`
    // when its bytes were read) and the book, into an open file. No sync.
    struct Base {
        std::optional<FileStamp> stamp;
        CString password;
        std::optional<std::vector<unsigned char>> bytes;
    };
    static Base BaseOf(const CTelvaroDoc& doc);
    static void WriteSnapshot(CFile& file, CTelvaroDoc& doc, const Base& base,
                              std::uint32_t generation);
    // The log that continues the snapshot `file`.
    static QString LogFor(const QString& file) { return file + QStringLiteral(".log"); }
    bool EnsureFolder(QString* error) const;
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
    // The same, measured against the book's file as it is now: unchanged, the journal's
    // book as it stands; changed, the journal's changes merged into the file's version
    // (`ask` only on a real conflict); another book (another password, or no book), the
    // journal's book for the caller to keep apart from that file. The file is never
    // written here.
    RestoreResult RestoreOnto(const JournalInfo& info, CTelvaroDoc& doc, PasswordGate* gate,
                              const ConflictQuestion& ask, QString* error = nullptr) const;
    // Removes a journal and its lock.
    void Remove(const QString& file) const;

    // Holds the journal's lock while this process keeps it, so that another copy of the
    // program neither offers it nor removes it. False when someone else holds it.
    std::unique_ptr<CFile> Lock(const QString& file) const;
    bool IsHeldElsewhere(const QString& file) const;

private:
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

    // How long after a change the journal is written at the latest. Short: what a tick
    // writes is an entry of its own days, synced off the window's thread.
    static constexpr int kDelayMs = 250;
    // The log is folded into a new snapshot once it holds more than this many bytes.
    static constexpr std::int64_t kCompactBytes = 256 * 1024;

    // The book in memory changed.
    void Changed();
    // The book in memory holds nothing unsaved any more, or its changes were given up.
    void Discarded();
    // While a file is being read the book in memory is not a whole book: nothing is
    // written then.
    void SetReading(bool reading) { m_reading = reading; }
    bool Reading() const { return m_reading; }
    // Writes the journal now when the book holds unsaved changes, and waits until it is
    // on disk. True when nothing unsaved is left unwritten.
    bool WriteNow();
    // Hands what changed to the writer's thread without waiting (the timer's way).
    bool Flush();
    // Waits until everything handed over is on disk.
    void Sync();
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
    // What the journal on disk holds besides the days: a change to any of it (or fewer
    // days) makes a new snapshot rather than a log entry.
    struct Fields {
        std::string path, title;
        CString password;
        SixCounts initial{};
        std::optional<SixCounts> debt;
        std::vector<unsigned char> otherSections;
        bool operator==(const Fields&) const = default;
    };
    Fields FieldsOf() const;
    bool Snapshot(const QString& file);
    void Append(std::vector<DayChange> days);
    void ForgetCurrent();
    void Failed(const QString& why);

    RecoveryJournal& m_journal;
    CTelvaroDoc& m_doc;
    QTimer m_timer;
    QString m_current;
    std::unique_ptr<CFile> m_lock;
    bool m_reading = false;
    bool m_frozen = false;
    bool m_failed = false;
    // The days and fields as the journal (snapshot and log handed over) holds them.
    std::vector<GunlukKayit> m_shadow;
    Fields m_fields;
    bool m_needSnapshot = true;
    std::int64_t m_logBytes = 0;
    std::uint32_t m_generation = 0;
    RecoveryJournal::Base m_base;  // the base of the current journal
    // The log file open for appending, used on the writer's thread only.
    struct LogFile;
    std::shared_ptr<LogFile> m_log;
    JournalWriter m_writer;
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
