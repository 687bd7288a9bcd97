// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document base: title, path, modified flag, and the framework's open and save
// flow around a document's own Serialize.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/archive.h"
#include "frame/backups.h"
#include "frame/paths.h"
#include "frame/user_port.h"
#include "res/strings.h"

class CDocument {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument() = default;

    void Attach(telvaro::UserPort* port, telvaro::DocHost* host) {
        m_port = port;
        m_host = host;
    }
    telvaro::UserPort* GetUserPort() const { return m_port; }

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title) { m_strTitle = title; }
    const std::string& GetPathName() const { return m_strPathName; }
    // Takes the full path, the title from its display name, and (when asked) puts the
    // path at the top of the recent-file list.
    virtual void SetPathName(const std::string& path, bool addToMru = true);
    void ClearPathName() { m_strPathName.clear(); }

    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents() {}
    // Clears the path and the modified flag, then DeleteContents.
    virtual bool OnNewDocument();
    // Reads the file into the document. On failure the user has been told why.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the document to the file, never harming an existing one.
    virtual bool OnSaveDocument(const std::string& path);
    // What a save that checks the file first came to.
    enum class SaveOutcome { Saved, Failed, ChangedOnDisk };
    // Writes the document to `path` only while that file is still what `expected` says
    // (nullopt: no file there), checked under the save's own lock; otherwise writes
    // nothing and says ChangedOnDisk, with no message. Failed: the user has been told.
    // `takeIn`, when given, is called instead under that same lock with the file's
    // current bytes and stamp; when it takes them into the document (returns true), the
    // document is written at once, so that no other writer can come in between.
    using TakeIn = std::function<bool(const std::string& bytes, const telvaro::FileStamp& stamp)>;
    SaveOutcome SaveIfUnchanged(const std::string& path,
                                const std::optional<telvaro::FileStamp>& expected,
                                const TakeIn& takeIn = nullptr);

    // "Birleştir" in the changed-on-disk question: the file's version merged into the
    // book, which is then saved. False when nothing was saved (the user has been told
    // why). A document that cannot merge keeps the default, which saves nothing.
    virtual bool MergeWithDiskAndSave() { return false; }

    // The save-changes prompt: true when the pending action may go on.
    virtual bool SaveModified();
    // The Save command.
    bool DoFileSave();
    // Saves to `path`, or asks for a name first when `path` is null.
    bool DoSave(const std::string* path, bool replace = true);

    // Shows the message for a failed read or write.
    virtual void ReportSaveLoadException(const std::string& path, std::exception_ptr e,
                                         bool saving);

    // The question asked when the book's file changed on disk since it was read or saved.
    static std::string ChangedOnDiskQuestion(const std::string& path);
    // The message shown when an opening finds copies left by a save cut off part-way and
    // nobody can be asked what to do with them; and the question asked instead.
    static std::string InterruptedSaveMessage(const std::string& path,
                                              const std::vector<std::string>& copies);
    static std::string InterruptedSaveQuestion(const std::string& path,
                                               const std::vector<std::string>& copies);
    // What the book's file was when it was last read or written; nullopt for a new book.
    const std::optional<telvaro::FileStamp>& GetDiskStamp() const { return m_diskStamp; }
    // The book in memory now stands on the file as it is `stamp` (a journal restored or
    // merged onto it): a later save need not ask whether someone else changed it.
    void SetDiskStamp(const std::optional<telvaro::FileStamp>& stamp) { m_diskStamp = stamp; }

    // Whether a save keeps the version it replaces among the book's backups (on by
    // default), and what became of that backup at the last successful save.
    void SetKeepBackups(bool keep) { m_keepBackups = keep; }
    const telvaro::BackupResult& LastBackup() const { return m_lastBackup; }

    // Default title of a new document, before OnNewDocument names it.
    static constexpr const char* kDefaultTitle = "Untitled";
    // The record file's extension, added to names typed without one.
    static constexpr const char* kDefaultExt = telvaro::res::kDocumentExtension;

protected:
    // The document now holds exactly what the file at `path` holds: it was just read from
    // it (`saved` false) or written to it (`saved` true).
    virtual void OnMatchesFile(const std::string& /*path*/, bool /*saved*/) {}

    telvaro::UserPort* m_port = nullptr;
    telvaro::DocHost* m_host = nullptr;

private:
    // Asks what to do with the recovery copies an in-place save cut off left of the book
    // at `path` (oldest first), and does it. True when the file now holds the copy.
    bool ResolveInterruptedSave(const std::string& path, const std::vector<std::string>& copies);

    SaveOutcome SaveTo(const std::string& path, const std::optional<telvaro::FileStamp>* expected,
                       const TakeIn& takeIn = nullptr);

    std::string m_strTitle = kDefaultTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    std::optional<telvaro::FileStamp> m_diskStamp;
    // The stamp of the file the last successful OnSaveDocument wrote; DoSave makes it
    // the book's own when the book takes that file's name.
    std::optional<telvaro::FileStamp> m_savedStamp;
    bool m_keepBackups = true;
    telvaro::BackupResult m_lastBackup;
};
