#include "shell/telvaro_app.h"

#include <QFile>

#include "book/telvaro_doc.h"
#include "frame/doc_template.h"
#include "frame/exceptions.h"
#include "frame/paths.h"
#include "res/strings.h"
#include "shell/main_frame.h"
#include "shell/other_dialogs.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_view.h"

CTelvaroApp::CTelvaroApp(QObject* parent) : QObject(parent) {
    m_pDoc = std::make_unique<CTelvaroDoc>(m_values, &m_gate);
    m_pDoc->Attach(&m_port, this);
    m_pTemplate = std::make_unique<CSingleDocTemplate>(*m_pDoc, *this);
    // The window and its form are made once, hidden, and serve every book of the run.
    m_pView = new CTelvaroView(*m_pDoc);
    m_pFrame = std::make_unique<CMainFrame>(*this, m_pView);
}

CTelvaroApp::~CTelvaroApp() {
    // The window goes first: it refers to the book.
    m_pFrame.reset();
}

QString CTelvaroApp::FileFromCommandLine(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (!a.startsWith(QLatin1Char('-'))) return a;
    }
    return {};
}

template <class F>
bool CTelvaroApp::RunFlow(F&& flow) {
    try {
        return flow();
    } catch (const CProcessEnd& e) {
        // Only reached when the exit function returned instead of ending the process.
        m_bProcessEnded = true;
        m_nExitStatus = e.m_status;
        return false;
    }
}

bool CTelvaroApp::InitInstance(const QStringList& arguments) {
    const QString file = FileFromCommandLine(arguments);
    const bool ok = RunFlow([&] {
        return file.isEmpty()
                   ? m_pTemplate->OnFileNew()
                   : m_pTemplate->OpenDocumentFile(QFile::encodeName(file).toStdString());
    });
    if (!ok) {
        if (!m_bProcessEnded) m_nExitStatus = 1;
        return false;
    }
    m_pFrame->setWindowTitle(QString::fromUtf8(res::kAppTitle));
    m_pFrame->show();
    return true;
}

void CTelvaroApp::OnFileNew() {
    RunFlow([&] { return m_pTemplate->OnFileNew(); });
}

void CTelvaroApp::OnFileOpen() {
    const std::optional<std::string> path = shell::PromptOpenFileName(shell::DialogOwner());
    if (!path) return;
    RunFlow([&] { return m_pTemplate->OpenDocumentFile(*path); });
}

bool CTelvaroApp::OpenDocumentFile(const QString& path) {
    return RunFlow(
        [&] { return m_pTemplate->OpenDocumentFile(QFile::encodeName(path).toStdString()); });
}

void CTelvaroApp::OpenRecentFile(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_recent.size()) return;
    const std::string path = m_recent[index];
    if (RunFlow([&] { return m_pTemplate->OpenDocumentFile(path); })) return;
    if (m_bProcessEnded) return;
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
        if (*it == path) {
            m_recent.erase(it);
            break;
        }
    }
}

void CTelvaroApp::OnFileSave() {
    RunFlow([&] { return m_pTemplate->OnFileSave(); });
}

void CTelvaroApp::OnAppExit() { m_pFrame->close(); }

void CTelvaroApp::OnAppAbout() {
    CAboutDlg dlg(shell::DialogOwner());
    dlg.exec();
}

bool CTelvaroApp::CanClose() {
    return RunFlow([&] { return m_pTemplate->SaveModified(); });
}

void CTelvaroApp::SetRecentFiles(std::vector<std::string> files) {
    if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
    m_recent = std::move(files);
}

void CTelvaroApp::OnInitialUpdate() { m_pView->OnInitialUpdate(); }

void CTelvaroApp::ActivateFrame() {
    if (m_pFrame->isMinimized()) {
        m_pFrame->showNormal();
    } else {
        m_pFrame->show();
    }
    m_pFrame->raise();
    m_pFrame->activateWindow();
}

void CTelvaroApp::AddToRecentFileList(const std::string& fullPath) {
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it) {
        if (telvaro::SameFile(*it, fullPath)) {
            m_recent.erase(it);
            break;
        }
    }
    m_recent.insert(m_recent.begin(), fullPath);
    if (m_recent.size() > kRecentFileCount) m_recent.resize(kRecentFileCount);
}
