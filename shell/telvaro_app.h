#pragma once
// The application: the values the whole program shares, the one book, the main window
// and its form, and the commands the application carries out itself.
#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "book/program_values.h"
#include "frame/user_port.h"
#include "shell/qt_password_gate.h"
#include "shell/qt_user_port.h"

class CMainFrame;
class CSingleDocTemplate;
class CTelvaroDoc;
class CTelvaroView;

class CTelvaroApp : public QObject, public DocHost {
    Q_OBJECT
public:
    // Number of entries the recent-file list keeps.
    static constexpr std::size_t kRecentFileCount = 4;

    explicit CTelvaroApp(QObject* parent = nullptr);
    ~CTelvaroApp() override;

    // Start-up: carries out the command line (the first parameter not starting with "-"
    // is a file to open; none: a new book), then shows the main window. False when the
    // program is to end at once with ExitStatus().
    bool InitInstance(const QStringList& arguments);
    int ExitStatus() const { return m_nExitStatus; }

    // The file a command line asks to open ("" for a new book).
    static QString FileFromCommandLine(const QStringList& arguments);

    ProgramValues& Values() { return m_values; }
    CTelvaroDoc& Document() { return *m_pDoc; }
    CSingleDocTemplate& Template() { return *m_pTemplate; }
    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    CTelvaroView* View() const { return m_pView; }
    QtPasswordGate& Gate() { return m_gate; }

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnAppExit();
    void OnAppAbout();
    // Opens `path` as the Open command does after its dialog.
    bool OpenDocumentFile(const QString& path);
    // The recent-file entry at `index` (0 = most recent); dropped when it does not open.
    void OpenRecentFile(int index);
    // The save-changes question before the program ends: true when it may end.
    bool CanClose();

    // The recent-file list, full paths, most recent first.
    const std::vector<std::string>& RecentFiles() const { return m_recent; }
    void SetRecentFiles(std::vector<std::string> files);

    // DocHost.
    void OnInitialUpdate() override;
    void ActivateFrame() override;
    void AddToRecentFileList(const std::string& fullPath) override;

    // True once the password gate asked for the end of the program (only seen when the
    // exit function was replaced and returned).
    bool ProcessEnded() const { return m_bProcessEnded; }

private:
    template <class F>
    bool RunFlow(F&& flow);

    ProgramValues m_values;
    QtUserPort m_port;
    QtPasswordGate m_gate;
    std::unique_ptr<CTelvaroDoc> m_pDoc;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CTelvaroView* m_pView = nullptr;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::vector<std::string> m_recent;
    int m_nExitStatus = 0;
    bool m_bProcessEnded = false;
};
