// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/document.h"

#include <cstring>

#include "frame/backups.h"
#include "frame/book_bytes.h"
#include "frame/conflict_copies.h"
#include "frame/error_text.h"
#include "frame/exceptions.h"
#include "frame/mirror_file.h"
#include "frame/paths.h"
#include "frame/recovery.h"
#include "frame/save_support.h"
#include "res/strings.h"

namespace {

namespace res = telvaro::res;

std::string FileNameOf(const std::string& path) { return telvaro::NameOf(path); }

std::string RecoveryCopyFailedMessage(const std::string& path,
                                      const telvaro::RecoveryCopyException& e) {
    std::string detail;
    if (!e.m_folder.empty()) detail += " (" + e.m_folder + ")";
    if (e.m_lOsError != 0) detail += ": " + telvaro::SystemErrorText(e.m_lOsError);
    return res::Format(res::kRecoveryCopyFailed, {FileNameOf(path), detail});
}

std::string CopyList(const std::vector<std::string>& copies) {
    std::string list;
    for (const std::string& c : copies) list += c + "\n";
    return list;
}

// Puts a recovery copy among the book's backups and removes it from the recovery folder.
// A copy that a killed save had already made one of the backups (the same file under a
// second name) is only removed. A failure when it could not be kept: it then stays
// where it is.
telvaro::Status RetireRecoveryCopy(const std::string& copy, const std::string& bookPath) {
    const std::optional<telvaro::FileStamp> stamp = telvaro::StampOf(copy);
    bool kept = false;
    if (stamp) {
        for (const telvaro::BackupCopy& b : telvaro::ListBackups(bookPath)) {
            kept = kept || (b.stamp.device == stamp->device && b.stamp.inode == stamp->inode);
        }
    }
    if (!kept) {
        if (telvaro::Status moved = telvaro::MoveCopyToBackups(copy, bookPath); !moved)
            return moved;
    }
    telvaro::RemoveRecoveryCopy(copy);
    return {};
}

}  // namespace

std::string CDocument::InterruptedSaveQuestion(const std::string& path,
                                               const std::vector<std::string>& copies) {
    return res::Format(res::kInterruptedSaveQuestion, {FileNameOf(path), CopyList(copies)});
}

bool CDocument::ResolveInterruptedSave(const std::string& path,
                                       const std::vector<std::string>& copies) {
    const telvaro::UserPort::InterruptedSaveAnswer answer = m_port->AskInterruptedSave(
        InterruptedSaveQuestion(path, copies), InterruptedSaveMessage(path, copies));
    if (answer == telvaro::UserPort::InterruptedSaveAnswer::Later) return false;
    bool restored = false;
    if (answer == telvaro::UserPort::InterruptedSaveAnswer::RestoreCopy) {
        // The newest copy is the book as it was just before the save that was cut off.
        // It goes back through the safe save, which keeps what the file holds now among
        // the backups; a failure leaves the file and every copy as they were.
        const telvaro::Outcome<telvaro::FileBytes, std::exception_ptr> copy =
            telvaro::ReadWholeFile(copies.back());
        if (!copy) {
            m_port->AfxMessageBox(
                res::Format(res::kInterruptedSaveUnreadable, {FileNameOf(path), copies.back()}),
                telvaro::UserPort::Buttons::Ok);
            return false;
        }
        try {
            telvaro::SaveWholeFile(path, std::string(copy->bytes.begin(), copy->bytes.end()));
        } catch (...) {
            ReportSaveLoadException(path, std::current_exception(), true);
            return false;
        }
        restored = true;
    }
    for (const std::string& c : copies) {
        if (const telvaro::Status retired = RetireRecoveryCopy(c, path); !retired) {
            m_port->AfxMessageBox(res::Format(res::kInterruptedSaveCopyKept,
                                              {c, telvaro::SystemErrorText(retired.Error())}),
                                  telvaro::UserPort::Buttons::Ok);
        }
    }
    return restored;
}

std::string CDocument::ChangedOnDiskQuestion(const std::string& path) {
    return res::Format(res::kChangedOnDiskQuestion, {FileNameOf(path)});
}

std::string CDocument::InterruptedSaveMessage(const std::string& path,
                                              const std::vector<std::string>& copies) {
    return res::Format(res::kInterruptedSaveText, {FileNameOf(path), CopyList(copies)});
}

void CDocument::SetPathName(const std::string& path, bool addToMru) {
    m_strPathName = telvaro::FullPath(path);
    SetTitle(telvaro::DisplayName(m_strPathName));
    if (addToMru && m_host) m_host->AddToRecentFileList(m_strPathName);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    // Without this, the stamp of the previous book's file would stay with a book that has no file.
    // The title is left alone: CSingleDocTemplate sets it before calling.
    m_diskStamp.reset();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    CFile file;
    try {
        file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        // A backup that a killed save left as a second name of the book goes first: it
        // would make the book look hard-linked, and so be written in place at the next
        // save. Only a book with more than one name can have one, so a book with one
        // costs no look. The book is closed meanwhile: its lock would also be that
        // file's and keep it.
        if (file.LinksAtOpen() > 1) {
            file.Abort();
            telvaro::RemoveStaleBackupParts(telvaro::FullPath(path));
            file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        }
    } catch (const CFileException&) {
        ReportSaveLoadException(path, std::current_exception(), false);
        return false;
    }
    // What a killed save left in the book's folder goes. A save cut off while writing the
    // book in place is told to the user before anything is read, who may keep the file as
    // it is or put the copy from before that save back; either way the copy then goes to
    // the backups.
    telvaro::os::RemoveStaleTemporaryFiles(telvaro::FolderOf(telvaro::FullPath(path)));
    const std::vector<std::string> copies = telvaro::RecoveryCopiesOf(path);
    if (!copies.empty() && m_port) {
        // The answer may replace the file, which this reader's own lock would hold up; the
        // file is opened again afterwards, restored or not.
        file.Abort();
        ResolveInterruptedSave(path, copies);
        try {
            file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        } catch (const CFileException&) {
            ReportSaveLoadException(path, std::current_exception(), false);
            return false;
        }
    }
    const std::optional<telvaro::FileStamp> stamp = file.StampOfOpenFile();
    DeleteContents();
    SetModifiedFlag(true);  // until the read is through, the book in memory is not the file's
    try {
        // The stamp's size is the length the reading goes by: one look at the file.
        const std::uint64_t length =
            stamp ? static_cast<std::uint64_t>(stamp->size) : file.GetLength();
        CArchive ar(&file, CArchive::load, length);
        if (length != 0) Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const std::exception&) {
        // The failures of a reading, not the password gate's end of the process
        // (ProcessEnd), which passes untouched and leaves the file to its destructor.
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, std::current_exception(), false);
        return false;
    }
    SetModifiedFlag(false);
    m_diskStamp = stamp;
    OnMatchesFile(path, false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    return SaveTo(path, nullptr) == SaveOutcome::Saved;
}

CDocument::SaveOutcome CDocument::SaveIfUnchanged(const std::string& path,
                                                  const std::optional<telvaro::FileStamp>& expected,
                                                  const TakeIn& takeIn) {
    const SaveOutcome outcome = SaveTo(path, &expected, takeIn);
    // A save to the book's own file: what it wrote is now what the book was read from.
    if (outcome == SaveOutcome::Saved) m_diskStamp = m_savedStamp;
    return outcome;
}

CDocument::SaveOutcome CDocument::SaveTo(const std::string& path,
                                         const std::optional<telvaro::FileStamp>* expected,
                                         const TakeIn& takeIn) {
    CMirrorFile file;
    file.KeepReplacedVersion(m_keepBackups);
    m_lastBackup = {};
    try {
        file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), true);
        return SaveOutcome::Failed;
    }
    // The file is ours alone from here to the rename: another writer that came in since
    // it was read is found now, not after its version is gone.
    if (expected && file.StampBefore() != *expected) {
        const telvaro::Outcome<std::string> current =
            takeIn && file.StampBefore() ? file.ReadTarget()
                                         : telvaro::Outcome<std::string>(telvaro::Status(ENOENT));
        if (!current || !takeIn(*current, *file.StampBefore())) {
            file.Abort();
            return SaveOutcome::ChangedOnDisk;
        }
    }
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const std::exception&) {
        // As at the opening, ProcessEnd passes: the mirror file's destructor aborts it.
        // Abort leaves the target as it was: the temporary file goes, a file written in
        // place gets its old bytes back.
        file.Abort();
        // Putting the old bytes back rewrote the book's own file; it holds again what was
        // read, so the next save need not ask whether someone else changed it.
        if (file.RestoredStamp() && m_diskStamp && file.StampBefore() == m_diskStamp &&
            telvaro::SameFile(path, m_strPathName)) {
            m_diskStamp = file.RestoredStamp();
        }
        ReportSaveLoadException(path, std::current_exception(), true);
        return SaveOutcome::Failed;
    }
    SetModifiedFlag(false);
    m_savedStamp = file.WrittenStamp();
    OnMatchesFile(path, true);
    // The book is saved whatever became of its backup; the user learns why there is none.
    m_lastBackup = file.Backup();
    if (m_lastBackup.failed() && m_port) {
        m_port->BackupFailed(telvaro::BackupFailedMessage(path, m_lastBackup));
    }
    return SaveOutcome::Saved;
}

bool CDocument::SaveModified() {
    if (!IsModified()) return true;
    std::string name = m_strPathName.empty() ? m_strTitle : telvaro::DisplayName(m_strPathName);
    if (name.empty()) name = kDefaultTitle;
    telvaro::UserPort::Answer answer =
        m_port ? m_port->AfxMessageBox("Save changes to " + name + "?",
                                       telvaro::UserPort::Buttons::YesNoCancel)
               : telvaro::UserPort::Answer::Cancel;
    switch (answer) {
        case telvaro::UserPort::Answer::Yes:
            return DoFileSave();
        case telvaro::UserPort::Answer::No:
            return true;
        default:
            return false;
    }
}

bool CDocument::DoFileSave() {
    if (m_strPathName.empty() || !telvaro::FileExists(m_strPathName) ||
        telvaro::IsReadOnlyFile(m_strPathName)) {
        return DoSave(nullptr);
    }
    // Another program (a second copy of this one, a synchronised folder, a copy made
    // meanwhile) may have written the file since it was read: never overwrite that
    // without asking. A file that is gone has gone to Save As above.
    const std::string path = m_strPathName;
    if (m_diskStamp && telvaro::StampOf(path) == m_diskStamp) {
        // It looked unchanged; the save looks again once it holds the book, since another
        // writer may come in between this look and the lock.
        m_savedStamp.reset();
        switch (SaveIfUnchanged(path, m_diskStamp, nullptr)) {
            case SaveOutcome::Saved:
                SetPathName(path);
                return true;
            case SaveOutcome::Failed:
                return false;
            case SaveOutcome::ChangedOnDisk:
                if (!telvaro::FileExists(path)) return DoSave(nullptr);
                break;
        }
    }
    if (m_diskStamp && telvaro::StampOf(path) != m_diskStamp) {
        const telvaro::UserPort::ChangedFileAnswer answer =
            m_port
                ? m_port->AskOverwriteChanged(m_strPathName, ChangedOnDiskQuestion(m_strPathName))
                : telvaro::UserPort::ChangedFileAnswer::Cancel;
        if (answer == telvaro::UserPort::ChangedFileAnswer::SaveAs) return DoSave(nullptr);
        if (answer == telvaro::UserPort::ChangedFileAnswer::Merge) return MergeWithDiskAndSave();
        if (answer != telvaro::UserPort::ChangedFileAnswer::Overwrite) return false;
    }
    return DoSave(&path);
}

bool CDocument::DoSave(const std::string* path, bool replace) {
    std::string newName;
    if (path == nullptr) {
        newName = m_strPathName;
        if (replace && newName.empty()) {
            newName = m_strTitle;
            // A title is not always a good file name: cut it before the first character
            // that would make it a dubious one.
            auto bad = newName.find_first_of(" #%;/\\");
            if (bad != std::string::npos) newName.resize(bad);
            newName += kDefaultExt;
        }
        if (!m_port) return false;
        auto chosen = m_port->PromptSaveAsFileName(newName);
        if (!chosen) return false;
        newName = *chosen;
    } else {
        newName = *path;
    }
    m_savedStamp.reset();
    if (!OnSaveDocument(newName)) return false;
    if (replace) {
        SetPathName(newName);
        m_diskStamp = m_savedStamp;
    }
    return true;
}

void CDocument::ReportSaveLoadException(const std::string& path, std::exception_ptr e,
                                        bool saving) {
    std::string message = saving ? "Failed to save document." : "Failed to open document.";
    try {
        if (e) std::rethrow_exception(e);
    } catch (const CFileException& fe) {
        if (fe.m_cause == CFileException::sharingViolation) {
            // Said in the user's words: which program holds the book, when it is known.
            message = res::Format(fe.m_holder.empty() ? res::kBookInUse : res::kBookInUseBy,
                                  {path, fe.m_holder});
        } else if (fe.m_cause != CFileException::none) {
            CFileException shown = fe;
            shown.m_strFileName = path;
            message = shown.GetErrorMessage();
        }
    } catch (const telvaro::RecoveryCopyException& re) {
        message = RecoveryCopyFailedMessage(path, re);
    } catch (const telvaro::SaveRefusedException& se) {
        message = se.m_message;
    } catch (const CArchiveException& ae) {
        switch (ae.m_cause) {
            case CArchiveException::badSchema:
            case CArchiveException::badClass:
            case CArchiveException::badIndex:
            case CArchiveException::endOfFile:
                message = "Unexpected file format.";
                break;
            default:
                break;
        }
    } catch (...) {
    }
    if (m_port) m_port->AfxMessageBox(message, telvaro::UserPort::Buttons::Ok);
}
