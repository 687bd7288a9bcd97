// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/telvaro_app.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>

#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "desktop/path_bytes.h"
#include "frame/doc_template.h"
#include "frame/exceptions.h"
#include "frame/paths.h"
#include "frame/signal_pipe.h"
#include "res/strings.h"
#include "shell/book_sync.h"
#include "shell/first_paint.h"
#include "shell/main_frame.h"
#include "shell/other_dialogs.h"
#include "shell/recovery_offer.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_view.h"

using namespace telvaro;

using desktop::ShellCommand;

namespace {

// A start with a window registers with the desktop (and, with a new book, listens) after
// its window's first paint, or after this long at the latest; well within the time a
// second start waits for it (desktop::kHandOverPatienceMillis).
constexpr int kShownWorkLatestMillis = 1500;

}  // namespace

CTelvaroApp::CTelvaroApp(QObject* parent)
    : QObject(parent),
      m_journal(desktop::RecoveryJournal::DefaultFolder()),
      m_signalEnd([](int signal) { telvaro::SignalPipe::EndBy(signal); }) {
    m_doc = std::make_unique<desktop::JournaledDoc>(m_values, &m_gate);
    m_keeper = std::make_unique<desktop::JournalKeeper>(m_journal, *m_doc);
    m_doc->SetKeeper(m_keeper.get());
    connect(m_keeper.get(), &desktop::JournalKeeper::writeFailed, this, [](const QString& reason) {
        shell::FrameworkMessage(shell::DialogOwner(),
                                desktop::Text(res::kJournalWriteFailed).arg(reason));
    });
    connect(&m_signals, &desktop::TerminationSignals::received, this,
            &CTelvaroApp::OnTerminationSignal);
    // The desktop session ending (logout, shutdown) is a close the user did not start.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
            if (!CommitData(session.allowsInteraction())) session.cancel();
            session.release();
        });
    }
    m_doc->Attach(&m_port, this);
    m_template = std::make_unique<CSingleDocTemplate>(*m_doc, *this);
    // The window and its form are made once, hidden, and serve every book of the run.
    m_view = new CTelvaroView(*m_doc);
    // Another copy of the book met: the one kept when it was read, and the password of a
    // copy that has another one asked (the question only: refusing ends nothing).
    m_doc->SetKeepMergeBase(true);
    m_doc->SetOtherCopyGate(&m_gate);
    m_sync = std::make_unique<shell::BookSync>(*m_doc, [this] {
        m_view->KutucuklariGoster();
        m_view->SayilariYenile();
        m_view->UpdateData(false);
        emit m_view->BookChanged();
    });
    m_frame = std::make_unique<CMainFrame>(*this, m_view);

    m_registration.executablePath = QCoreApplication::applicationFilePath();
    // The icon theme's pictures as an install ships them, one file per size.
    const QStringList appIcons = desktop::ShippedIconFiles("apps", desktop::kAppIconName);
    const QStringList docIcons = desktop::ShippedIconFiles("mimetypes", desktop::kDocumentIconName);
    const auto svg = [](const char* context, const char* name) {
        return desktop::ShippedFile(QStringLiteral("icons/hicolor/scalable/%1/%2.svg")
                                        .arg(QLatin1StringView(context), QLatin1StringView(name)));
    };
    m_registration.appIcon = desktop::IconFromImageFiles(appIcons);
    m_registration.documentIcon = desktop::IconFromImageFiles(docIcons);
    m_registration.appIconSvg = svg("apps", desktop::kAppIconName);
    m_registration.documentIconSvg = svg("mimetypes", desktop::kDocumentIconName);
    m_registration.iconStamp = desktop::ShippedIconStamp();

    connect(&m_server, &desktop::OpenRequestServer::openRequested, this,
            &CTelvaroApp::OnOpenRequest);
    connect(&m_server, &desktop::OpenRequestServer::printRequested, this,
            [this](const QString& path, bool) { OnPrintRequest(path); });
    // A second start without a book: the running window comes to the front.
    connect(&m_server, &desktop::OpenRequestServer::activateRequested, this,
            &CTelvaroApp::ActivateFrame);
}

CTelvaroApp::~CTelvaroApp() {
    // The window goes first: it refers to the book.
    m_frame.reset();
    m_doc->SetKeeper(nullptr);
}

template <class F>
bool CTelvaroApp::RunFlow(F&& flow) {
    try {
        m_debtNoticePending = false;
        const bool ok = flow();
        // Whatever the flow did to the book (a read that failed part way leaves it empty
        // without an initial update), windows that show its figures read it again.
        if (m_view) emit m_view->BookChanged();
        // Told once the window is there to own the message (an opening shows it).
        if (m_frame && m_frame->isVisible()) ShowDebtNotice();
        return ok;
    } catch (const ProcessEnd& e) {
        // Only reached when the exit function returned instead of ending the process.
        m_processEnded = true;
        m_exitStatus = e.m_status;
        return false;
    }
}

bool CTelvaroApp::InitInstance(const desktop::CommandLineInfo& commandLine) {
    m_settings = desktop::OpenUserProfile();
    m_profile.Load(*m_settings);
    m_cmdInfo = commandLine;
    // A start that serves open requests with a book to open answers them from before the
    // book is read: a second start made while this one still asks for the password (a
    // double click given twice) then hands over to it instead of starting a second
    // program on the same book. Its request is dropped while the prompt is open, as any
    // request is while a dialog is; nothing is opened twice. A start with a new book
    // listens once its window is painted: the socket is not needed before, as a second
    // start finds this one's lock and waits for it (single_instance.h). Another running
    // copy that keeps answering is left to it; this one then runs on without.
    const ShellCommand form = m_cmdInfo.shellCommand;
    const bool listens =
        m_serves && (form == ShellCommand::FileNew || form == ShellCommand::FileOpen ||
                     form == ShellCommand::FileDDE);
    // The program that starts us with "dde" sends its requests next.
    if (listens && form != ShellCommand::FileNew) ListenForRequests();
    if (!listens) SettleOpenRequests();
    // The registration, at every start so that a moved program is found again, is no
    // part of the first window: a start with a window writes it once the window is
    // painted. One that shows none (the print forms) writes it now; unregistering
    // removes it instead.
    const bool withWindow = form == ShellCommand::FileNew || form == ShellCommand::FileOpen ||
                            form == ShellCommand::FileDDE;
    if (form == ShellCommand::FilePrint || form == ShellCommand::FilePrintTo) {
        desktop::RegisterShellFileTypes(m_registration);
    }
    const bool deferredListen = listens && form == ShellCommand::FileNew;
    shell::AfterFirstPaint(m_frame.get(), [this, withWindow, deferredListen] {
        m_painted = true;
        // A measurement of the start up to the first paint ends here, before anything that
        // waited for the paint.
        if (m_quitAfterShow != QuitAfterShow::FirstPaint && withWindow) {
            DoShownWork(deferredListen);
        }
        QuitIfDue();
    });
    // A window that is not painted soon (started minimized, on a desktop that shows it
    // late, behind a password prompt) must not leave second starts waiting for an answer
    // that never comes, nor the desktop without the program's entry.
    if (withWindow) {
        QTimer::singleShot(kShownWorkLatestMillis, this,
                           [this, deferredListen] { DoShownWork(deferredListen); });
    }
    if (!ProcessShellCommand()) return false;

    m_frame->setWindowTitle(QString::fromUtf8(res::kAppTitle));
    m_frame->show();
    // Changes kept from a run that ended without saving them: of the book asked for, or
    // of any book when the program started with a new one.
    if (m_cmdInfo.shellCommand == ShellCommand::FileOpen) {
        OfferJournalOfBook();
    } else {
        OfferJournals(nullptr);
    }
    return true;
}

bool CTelvaroApp::StartFirstBook(bool open) {
    const bool ok = RunFlow([&] {
        return open ? m_template->OpenDocumentFile(desktop::PathBytes(m_cmdInfo.fileName))
                    : m_template->OnFileNew();
    });
    if (!ok && !m_processEnded) m_exitStatus = 1;
    return ok;
}

bool CTelvaroApp::ProcessShellCommand() {
    switch (m_cmdInfo.shellCommand) {
        case ShellCommand::FileNew:
        case ShellCommand::FileDDE:
            // Another program that starts us with "dde" sends its requests next; they
            // need a running program with its window.
            return StartFirstBook(false);
        case ShellCommand::FileOpen:
            return StartFirstBook(true);
        case ShellCommand::FilePrint:
        case ShellCommand::FilePrintTo: {
            // The book is opened with the window hidden; nothing prints, and the program
            // ends with the file on top of its recent list.
            m_hideFrame = true;
            if (m_cmdInfo.fileName.isEmpty()) {
                shell::FrameworkMessage(nullptr, desktop::Text(res::kNoFileToPrint));
                m_exitStatus = 1;
                return false;
            }
            if (StartFirstBook(true)) m_exitStatus = 0;
            return false;
        }
        case ShellCommand::AppUnregister: {
            const bool removed = Unregister();
            if (!m_cmdInfo.runEmbedded) {
                shell::FrameworkMessage(nullptr, desktop::Text(removed ? res::kUnregisteredMessage
                                                                       : res::kUnregisterFailed));
            }
            m_exitStatus = removed ? 0 : 1;
            return false;
        }
    }
    return false;
}

bool CTelvaroApp::Unregister() {
    m_unregistered = true;
    // Nothing may write the profile after it is gone.
    m_settings.reset();
    const bool files = desktop::UnregisterShellFileTypes(m_registration);
    const bool profile = desktop::RemoveUserProfile();
    return files && profile;
}

void CTelvaroApp::DoShownWork(bool listen) {
    if (m_shownWorkDone || m_processEnded || m_unregistered) return;
    m_shownWorkDone = true;
    // A failure is silent: the program works without its desktop entry.
    desktop::RegisterShellFileTypes(m_registration);
    if (listen) ListenForRequests();
    QuitIfDue();
}

void CTelvaroApp::ListenForRequests() {
    // Once: a second listen would find this program's own socket taken.
    if (m_requestsSettled) return;
    // Tests hold a start here, just before it listens, until they let it go: the name of
    // a pipe whose writer is the test.
    if (const QString hold = qEnvironmentVariable("TELVARO_TEST_HOLD_BEFORE_LISTEN");
        !hold.isEmpty()) {
        QFile pipe(hold);
        if (pipe.open(QIODevice::ReadOnly)) pipe.readAll();
    }
    m_server.Listen(desktop::OpenRequestSocketPath(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
    SettleOpenRequests();
}

void CTelvaroApp::SettleOpenRequests() {
    if (m_requestsSettled) return;
    m_requestsSettled = true;
    emit openRequestsSettled();
    QuitIfDue();
}

void CTelvaroApp::EnteredMainLoop() {
    m_inMainLoop = true;
    QuitIfDue();
}

void CTelvaroApp::QuitIfDue() {
    if (m_quitAfterShow == QuitAfterShow::Never || !m_inMainLoop || !m_painted) return;
    if (m_quitAfterShow == QuitAfterShow::Listening && (!m_requestsSettled || !m_shownWorkDone))
        return;
    QCoreApplication::quit();
}

void CTelvaroApp::ExitInstance() {
    if (m_unregistered || m_processEnded || !m_settings) return;
    // A profile that cannot be written is no reason to bother the user at the end.
    m_profile.Save(*m_settings);
}

void CTelvaroApp::OnFileNew() {
    RunFlow([&] { return m_template->OnFileNew(); });
}

void CTelvaroApp::OnFileOpen() {
    const std::optional<std::string> path = shell::PromptOpenFileName(shell::DialogOwner());
    if (!path) return;
    if (RunFlow([&] { return m_template->OpenDocumentFile(*path); })) OfferJournalOfBook();
}

bool CTelvaroApp::OpenDocumentFile(const QString& path) {
    const bool opened =
        RunFlow([&] { return m_template->OpenDocumentFile(desktop::PathBytes(path)); });
    if (opened) OfferJournalOfBook();
    return opened;
}

void CTelvaroApp::OpenRecentFile(int index) {
    const desktop::RecentFileList& list = m_profile.recentFiles;
    if (index < 0 || index >= desktop::RecentFileList::kSize) return;
    const QString path = list.At(index);
    if (path.isEmpty()) return;
    if (OpenDocumentFile(path) || m_processEnded) return;
    // The list may have moved meanwhile (a Save As from the save-changes prompt puts its
    // file on top): take off the entry by its path, not by its old place.
    const int now = static_cast<int>(list.Entries().indexOf(path));
    if (now >= 0) m_profile.recentFiles.Remove(now);
}

void CTelvaroApp::OnDropFiles(const QStringList& paths) {
    ActivateFrame();
    for (const QString& path : paths) {
        OpenDocumentFile(path);
        if (m_processEnded) return;
    }
}

void CTelvaroApp::OnOpenRequest(const QString& path) {
    ActivateFrame();
    OpenDocumentFile(path);
}

void CTelvaroApp::OnPrintRequest(const QString& path) {
    // Nothing prints: the book is opened, and a program started by another one for this
    // ends again as Exit ends it.
    OpenDocumentFile(path);
    if (!m_processEnded && !m_cmdInfo.UnderUserControl()) OnAppExit();
}

void CTelvaroApp::OnFileSave() { SaveBook(); }

bool CTelvaroApp::SaveBook() {
    if (!RunFlow([&] { return m_template->OnFileSave(); })) return false;
    m_sync->Rearm();
    m_sync->OfferConflictCopies();
    return true;
}

void CTelvaroApp::OnAppExit() { m_frame->close(); }

void CTelvaroApp::OnAppAbout() {
    CAboutDlg dlg(shell::DialogOwner());
    dlg.exec();
}

bool CTelvaroApp::CanClose() {
    return RunFlow([&] { return m_template->SaveModified(); });
}

void CTelvaroApp::OnInitialUpdate() {
    m_view->OnInitialUpdate();
    // Once the opening is through: the new book's file watched, and copies of it that a
    // sync tool left offered.
    QTimer::singleShot(0, this, [this] {
        if (m_processEnded) return;
        m_sync->Rearm();
        m_sync->OfferConflictCopies();
    });
    // The book opened; only its owed counts were lost. The user hears of it once, after
    // the opening is through.
    if (m_doc->DebtUnreadable() && !m_hideFrame) m_debtNoticePending = true;
    // A newer program's block is kept; the user hears what would replace it.
    if (m_doc->WrittenByNewerVersion() && !m_hideFrame) m_debtNoticePending = true;
}

void CTelvaroApp::ShowDebtNotice() {
    if (!m_debtNoticePending) return;
    m_debtNoticePending = false;
    QString text;
    if (m_doc->DebtUnreadable()) text = desktop::Text(res::kDebtUnreadable);
    if (m_doc->WrittenByNewerVersion()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                desktop::Text(res::kNewerBlockText);
    }
    if (text.isEmpty()) return;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle), text, QMessageBox::Ok,
                    shell::DialogOwner());
    box.exec();
}

void CTelvaroApp::ActivateFrame() {
    if (m_hideFrame) return;
    if (m_frame->isMinimized()) {
        m_frame->showNormal();
    } else {
        m_frame->show();
    }
    m_frame->raise();
    m_frame->activateWindow();
}

void CTelvaroApp::AddToRecentFileList(const std::string& fullPath) {
    // A Save As gave the book another file: that one is watched from now on.
    QTimer::singleShot(0, this, [this] {
        if (!m_processEnded) m_sync->Rearm();
    });
    m_profile.recentFiles.Add(desktop::PathText(fullPath));
}

// ---- unsaved changes that outlive the process ------------------------------------------

bool CTelvaroApp::CatchTerminationSignals() { return m_signals.Catch(); }

void CTelvaroApp::OnTerminationSignal(int signal) {
    // Whatever dialog is open, the book in memory is whole (unless a file is being read,
    // when the book before it was saved or given up already): keep it, then end without
    // asking, since nobody may be there to answer.
    m_keeper->WriteNow();
    m_keeper->Freeze();
    ExitInstance();
    m_signalEnd(signal);
}

bool CTelvaroApp::CommitData(bool mayAsk) {
    if (!m_doc->IsModified()) return true;
    if (!mayAsk) {
        // Nobody may answer a question now: the marks go into the recovery journal at
        // once, and the next start offers them back.
        m_keeper->WriteNow();
        return true;
    }
    // The question the window's close asks; İptal keeps the session from ending.
    if (!CanClose()) return false;
    // "Hayır" gave the changes up: the close that follows asks nothing again.
    if (m_doc->IsModified()) m_doc->SetModifiedFlag(false);
    return true;
}

void CTelvaroApp::OfferJournalOfBook() {
    if (m_hideFrame || m_processEnded) return;
    const std::string path = m_doc->GetPathName();
    if (!path.empty()) OfferJournals(&path);
}

void CTelvaroApp::OfferJournals(const std::string* bookPath) {
    if (m_hideFrame || m_processEnded) return;
    for (const desktop::JournalInfo& info : m_journal.List()) {
        if (bookPath) {
            if (info.bookPath.empty() || !telvaro::SameFile(info.bookPath, *bookPath)) continue;
        }
        switch (shell::AskAboutJournal(info, shell::DialogOwner())) {
            case shell::RecoveryAnswer::Restore:
                RestoreJournal(info);
                return;
            case shell::RecoveryAnswer::Discard:
                m_journal.Remove(info.file);
                break;
            case shell::RecoveryAnswer::Later:
                return;
        }
    }
}

bool CTelvaroApp::RestoreJournal(const desktop::JournalInfo& info) {
    // Changes of the book now open are not simply dropped for the old ones.
    if (!CanClose()) return false;
    m_keeper->Discarded();
    QString error;
    const QString fileName = QString::fromStdString(telvaro::DisplayName(info.bookPath));
    // Asked only when the journal and the file changed one field two ways.
    const auto ask =
        [&](const std::vector<MergeConflict>& conflicts) -> std::optional<ConflictChoice> {
        QMessageBox box(
            QMessageBox::Question, QString::fromUtf8(res::kAppTitle),
            desktop::CountText(res::kJournalConflict, static_cast<qlonglong>(conflicts.size()))
                .arg(fileName),
            QMessageBox::Cancel, shell::DialogOwner());
        box.setObjectName(QStringLiteral("KurtarmaCelisme"));
        QPushButton* ours =
            box.addButton(desktop::Text(res::kJournalKeepRecovered), QMessageBox::AcceptRole);
        ours->setObjectName(QStringLiteral("Kurtarilanlar"));
        QPushButton* theirs =
            box.addButton(desktop::Text(res::kJournalKeepFile), QMessageBox::AcceptRole);
        theirs->setObjectName(QStringLiteral("Dosyadakiler"));
        box.setDefaultButton(ours);
        box.exec();
        if (box.clickedButton() == ours) return ConflictChoice::Ours;
        if (box.clickedButton() == theirs) return ConflictChoice::Theirs;
        return std::nullopt;
    };
    const desktop::RestoreResult result = m_journal.RestoreOnto(info, *m_doc, &m_gate, ask, &error);
    switch (result.kind) {
        case desktop::RestoreKind::Failed:
            // What cannot be read cannot come back: offered once more at every start
            // until the user lets it go.
            if (shell::FrameworkMessage(
                    shell::DialogOwner(),
                    desktop::Text(res::kJournalReadFailed).arg(info.file, error),
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
                m_journal.Remove(info.file);
            }
            OnInitialUpdate();
            return false;
        case desktop::RestoreKind::Cancelled:
            OnInitialUpdate();
            return false;
        case desktop::RestoreKind::OtherBook:
            // Kept apart from the file: a book without a path, saved only where the user
            // chooses, never under the other book's name or password.
            m_doc->ClearPathName();
            m_doc->SetDiskStamp(std::nullopt);
            m_doc->SetTitle(res::Translated(res::kUntitled));
            break;
        case desktop::RestoreKind::AsWritten:
        case desktop::RestoreKind::Merged:
            if (info.bookPath.empty()) {
                m_doc->ClearPathName();
                m_doc->SetTitle(info.title.empty() ? res::Translated(res::kUntitled) : info.title);
            } else {
                m_doc->SetPathName(info.bookPath, false);
            }
            m_doc->SetDiskStamp(result.fileStamp);
            break;
    }
    m_keeper->Adopt(info.file);
    m_doc->SetModifiedFlag(true);
    OnInitialUpdate();
    ActivateFrame();
    if (result.kind == desktop::RestoreKind::Merged) {
        QMessageBox box(QMessageBox::Information, QString::fromUtf8(res::kAppTitle),
                        desktop::Text(res::kJournalMerged).arg(fileName), QMessageBox::Ok,
                        shell::DialogOwner());
        box.setObjectName(QStringLiteral("KurtarmaBirlesti"));
        box.exec();
    } else if (result.kind == desktop::RestoreKind::OtherBook) {
        shell::FrameworkMessage(shell::DialogOwner(),
                                desktop::Text(res::kJournalOtherBook).arg(fileName));
    }
    return true;
}
