// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-document flow of New and Open around the one document of the program.
#include <string>

#include "frame/document.h"

class CSingleDocTemplate {
public:
    CSingleDocTemplate(CDocument& doc, telvaro::DocHost& host) : m_doc(doc), m_host(host) {}

    // New: the save-changes prompt, then an empty book and the initial update.
    bool OnFileNew();
    // Opens `path` as the Open command does after its dialog. Returns false when the
    // book did not take the file (prompt cancelled, file not opened or not read).
    bool OpenDocumentFile(const std::string& path);
    // Save.
    bool OnFileSave() { return m_doc.DoFileSave(); }
    // Before the program ends: true when it may.
    bool SaveModified() { return m_doc.SaveModified(); }

    CDocument& GetDocument() { return m_doc; }

private:
    CDocument& m_doc;
    telvaro::DocHost& m_host;
};
