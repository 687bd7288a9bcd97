#include "frame/document.h"

#include "frame/exceptions.h"
#include "frame/mirror_file.h"
#include "frame/paths.h"

void CDocument::SetPathName(const std::string& path, bool addToMru) {
    m_strPathName = telvaro::FullPath(path);
    SetTitle(telvaro::DisplayName(m_strPathName));
    if (addToMru && m_pHost) m_pHost->AddToRecentFileList(m_strPathName);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    CFile file;
    try {
        file.Open(path, CFile::modeRead | CFile::shareDenyWrite);
    } catch (const CFileException&) {
        ReportSaveLoadException(path, std::current_exception(), false);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);  // until the read is through, the book in memory is not the file's
    try {
        CArchive ar(&file, CArchive::load);
        if (file.GetLength() != 0) Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CProcessEnd&) {
        file.Abort();
        throw;
    } catch (...) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, std::current_exception(), false);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    CMirrorFile file;
    try {
        file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), true);
        return false;
    }
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CProcessEnd&) {
        file.Abort();
        throw;
    } catch (...) {
        // Abort leaves the target as it was: the temporary file goes, a file this save
        // created goes, a file written in place gets its old bytes back.
        file.Abort();
        ReportSaveLoadException(path, std::current_exception(), true);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified() {
    if (!IsModified()) return true;
    std::string name = m_strPathName.empty() ? m_strTitle : telvaro::DisplayName(m_strPathName);
    if (name.empty()) name = kDefaultTitle;
    UserPort::Answer answer = m_pPort ? m_pPort->AfxMessageBox("Save changes to " + name + "?",
                                                               UserPort::Buttons::YesNoCancel)
                                      : UserPort::Answer::Cancel;
    switch (answer) {
        case UserPort::Answer::Yes:
            return DoFileSave();
        case UserPort::Answer::No:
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
    return DoSave(&m_strPathName);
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
        if (!m_pPort) return false;
        auto chosen = m_pPort->PromptSaveAsFileName(newName);
        if (!chosen) return false;
        newName = *chosen;
    } else {
        newName = *path;
    }
    if (!OnSaveDocument(newName)) return false;
    if (replace) SetPathName(newName);
    return true;
}

void CDocument::ReportSaveLoadException(const std::string& path, std::exception_ptr e,
                                        bool saving) {
    std::string message = saving ? "Failed to save document." : "Failed to open document.";
    try {
        if (e) std::rethrow_exception(e);
    } catch (const CFileException& fe) {
        if (fe.m_cause != CFileException::none) {
            CFileException shown = fe;
            shown.m_strFileName = path;
            message = shown.GetErrorMessage();
        }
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
    if (m_pPort) m_pPort->AfxMessageBox(message, UserPort::Buttons::Ok);
}
