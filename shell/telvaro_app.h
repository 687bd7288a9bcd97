// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: the values the whole program shares, the one book, the main window
// and its form, and the commands the application carries out itself.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "book/program_values.h"
#include "desktop/command_line.h"
#include "desktop/open_requests.h"
#include "desktop/recent_files.h"
#include "desktop/recovery_journal.h"
#include "desktop/shell_registration.h"
#include "frame/user_port.h"
#include "shell/qt_password_gate.h"
#include "shell/qt_user_port.h"

class QSettings;
class QWidget;
class CMainFrame;
class CSingleDocTemplate;
class CTelvaroDoc;
class CTelvaroView;
namespace telvaro::shell {
class BookSync;
}

class CTelvaroApp : public QObject, public telvaro::DocHost {
    Q_OBJECT
public:
    explicit CTelvaroApp(QObject* parent = nullptr);
    ~CTelvaroApp() override;

    // Start-up: reads the profile, registers ".nmz" with the desktop, carries out the
    // start-up form the command line asks for, shows the main window and starts taking
    // open requests. False when the program is to end at once: then ExitInstance() and
    // the exit status ExitStatus().
    // `{}` is a start without parameters: a new book.
    bool InitInstance(const telvaro::desktop::CommandLineInfo& commandLine);
    // The orderly end, also of a start-up that stopped short: writes the profile back.
    // Not after unregistering (what it removed stays removed) and not after the password
    // gate ended the program (that end never comes here in the real program).
    void ExitInstance();
    int ExitStatus() const { return m_exitStatus; }

    const telvaro::desktop::CommandLineInfo& CommandLine() const { return m_cmdInfo; }
    // Whether this start answers open requests (the default), or runs on beside a copy
    // that serves them; set before InitInstance.
    void SetServesOpenRequests(bool serves) { m_serves = serves; }
    // When a start-up measurement ends the program: never (the default), right after
    // the main window's first paint, or once it has also done what waited for that paint
    // (the desktop registration, the open-request socket of a start with a new book).
    enum class QuitAfterShow { Never, FirstPaint, Listening };
    void SetQuitAfterShow(QuitAfterShow when) { m_quitAfterShow = when; }
    // Called from the main event loop's first turn: a quit due before it would be lost.
    void EnteredMainLoop();
    // True once the socket is listening or known not to be needed or not to be had.
    bool OpenRequestsSettled() const { return m_requestsSettled; }
    // True once what a start with a window leaves until that window is painted is done.
    bool ShownWorkDone() const { return m_shownWorkDone; }
    // What InitInstance writes for the desktop; tests may change it before.
    telvaro::desktop::ShellRegistration& Registration() { return m_registration; }
    telvaro::desktop::OpenRequestServer& OpenRequests() { return m_server; }

    telvaro::ProgramValues& Values() { return m_values; }
    CTelvaroDoc& Document() { return *m_doc; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CTelvaroView* View() const { return m_view; }
    telvaro::shell::QtPasswordGate& Gate() { return m_gate; }
    telvaro::desktop::RecoveryJournal& Journal() { return m_journal; }
    telvaro::desktop::JournalKeeper& Keeper() { return *m_keeper; }

    // SIGTERM, SIGHUP and SIGINT from now on: the unsaved changes go to the journal at
    // once and the program ends without the save-changes question.
    bool CatchTerminationSignals();
    void OnTerminationSignal(int signal);
    // How the program ends after such a signal; tests observe it instead.
    void SetSignalEndFunction(std::function<void(int)> end) { m_signalEnd = std::move(end); }
    // Offers the unsaved changes kept from an earlier run: of the book at `bookPath`
    // only, or (null) of any book, newest first.
    void OfferJournals(const std::string* bookPath);

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnAppExit();
    void OnAppAbout();
    // Yedekler: the open book's backups; one chosen with "Geri Yükle" is put back in
    // memory, the book keeping its own path. The window stays open while nothing was
    // restored (the question answered İptal, a wrong password, a copy that cannot be
    // read), so that the user can choose another copy.
    void OnBackups();
    // Dışa Aktar: the book's days as CSV or JSON, in a file the user chooses.
    void OnExport();
    // How a restore ended: nothing changed; the copy is the book in memory; or the copy
    // changed between its two readings and the book in memory was emptied.
    enum class RestoreEnd { Unchanged, Restored, Emptied };
    // Puts the backup copy at `copyPath` in memory as the book, marked modified; asks
    // for the copy's password when it is not the book's, and what the restore changes
    // before anything changes. Its questions and messages are shown over `owner`.
    RestoreEnd RestoreBackup(const std::string& copyPath, QWidget* owner);
    // Opens `path` as the Open command does after its dialog.
    bool OpenDocumentFile(const QString& path);
    // The recent-file entry at `index` (0 = most recent); dropped when it does not open.
    void OpenRecentFile(int index);
    // Files dropped on the main window: the window comes to the front and each file is
    // opened in turn, with all its questions; the last that opens stays the book.
    void OnDropFiles(const QStringList& paths);
    // Requests of other programs through the open-request socket.
    void OnOpenRequest(const QString& path);
    void OnPrintRequest(const QString& path);
    // The save-changes question before the program ends: true when it may end.
    bool CanClose();
    // The desktop session is ending: the save-changes question when the session manager
    // lets us ask (`mayAsk`), otherwise the unsaved marks kept in the recovery journal at
    // once. False when the user chose İptal (the session should not end).
    bool CommitData(bool mayAsk);
    // Saves the book as Kaydet does; true when it was saved.
    bool SaveBook();

    // The recent-file list, full paths, most recent first.
    const telvaro::desktop::RecentFileList& RecentFiles() const { return m_profile.recentFiles; }

    // DocHost.
    void OnInitialUpdate() override;
    void ActivateFrame() override;
    void AddToRecentFileList(const std::string& fullPath) override;

signals:
    // The open-request socket is listening, or will not be.
    void openRequestsSettled();

private:
    template <class F>
    bool RunFlow(F&& flow);
    // Listens for open requests at the program's socket.
    // What waits for the first paint, done once: the desktop registration, and the
    // open-request socket when `listen`.
    void DoShownWork(bool listen);
    void ListenForRequests();
    void SettleOpenRequests();
    void QuitIfDue();
    // Carries out the form the command line chose. False when the program ends.
    bool ProcessShellCommand();
    bool Unregister();
    // Starts the first book of the run (New or Open); false, with the exit status set,
    // when it did not come about.
    bool StartFirstBook(bool open);
    // After a book was opened: its changes kept from an earlier run, if any.
    void OfferJournalOfBook();
    bool RestoreJournal(const telvaro::desktop::JournalInfo& info);
    // Tells the user that the book's owed counts could not be read, when the last
    // opening found them damaged and it was not told yet.
    void ShowDebtNotice();

    telvaro::ProgramValues m_values;
    telvaro::shell::QtUserPort m_port;
    telvaro::shell::QtPasswordGate m_gate;
    telvaro::desktop::RecoveryJournal m_journal;
    std::unique_ptr<telvaro::desktop::JournaledDoc> m_doc;
    std::unique_ptr<telvaro::desktop::JournalKeeper> m_keeper;
    telvaro::desktop::TerminationSignals m_signals;
    std::function<void(int)> m_signalEnd;
    std::unique_ptr<CSingleDocTemplate> m_template;
    CTelvaroView* m_view = nullptr;
    // The book's file watched, and the copies sync tools leave beside it.
    std::unique_ptr<telvaro::shell::BookSync> m_sync;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QSettings> m_settings;
    telvaro::desktop::Profile m_profile;
    telvaro::desktop::ShellRegistration m_registration;
    telvaro::desktop::CommandLineInfo m_cmdInfo;
    telvaro::desktop::OpenRequestServer m_server;
    int m_exitStatus = 0;
    bool m_processEnded = false;
    // The print forms open their book without ever showing the window.
    bool m_hideFrame = false;
    bool m_unregistered = false;
    bool m_debtNoticePending = false;
    bool m_serves = true;
    bool m_requestsSettled = false;
    bool m_painted = false;
    bool m_shownWorkDone = false;
    bool m_inMainLoop = false;
    QuitAfterShow m_quitAfterShow = QuitAfterShow::Never;
};
