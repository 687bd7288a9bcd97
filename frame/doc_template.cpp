// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/doc_template.h"

#include "frame/paths.h"

bool CSingleDocTemplate::OnFileNew() {
    if (!m_doc.SaveModified()) return false;
    m_doc.SetTitle(CDocument::kDefaultTitle);
    if (!m_doc.OnNewDocument()) return false;
    m_host.OnInitialUpdate();
    m_host.ActivateFrame();
    return true;
}

bool CSingleDocTemplate::OpenDocumentFile(const std::string& path) {
    std::string full = telvaro::FullPath(path);
    if (!m_doc.GetPathName().empty() && telvaro::SameFile(full, m_doc.GetPathName())) {
        m_host.ActivateFrame();
        return true;
    }
    if (!m_doc.SaveModified()) return false;

    bool wasModified = m_doc.IsModified();
    m_doc.SetModifiedFlag(false);
    if (!m_doc.OnOpenDocument(full)) {
        if (!m_doc.IsModified()) {
            // The file never opened: the book is untouched.
            m_doc.SetModifiedFlag(wasModified);
        } else {
            // Reading began and failed part-way: what is in memory is no longer a
            // whole book, so start a new one.
            m_doc.SetTitle(CDocument::kDefaultTitle);
            m_doc.OnNewDocument();
        }
        return false;
    }
    m_doc.SetPathName(full);
    m_host.OnInitialUpdate();
    m_host.ActivateFrame();
    return true;
}
