// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "desktop/open_requests.h"
#include "desktop/path_bytes.h"
#include "frame/cp1254.h"
#include "res/menu.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/other_dialogs.h"
#include "shell/password_dialogs.h"
#include "shell/progress_window.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_app.h"
#include "shell/telvaro_view.h"

using namespace telvaro;

namespace {

// In an English run the file commands take the platform's standard keys (Ctrl+N, Ctrl+O,
// Ctrl+S on Linux); a Turkish run keeps the program's own (Ctrl+Y, Ctrl+A, Ctrl+K).
struct StandardCommand {
    int command;
    QKeySequence::StandardKey key;
};
constexpr StandardCommand kStandardCommands[] = {{ID_FILE_NEW, QKeySequence::New},
                                                 {ID_FILE_OPEN, QKeySequence::Open},
                                                 {ID_FILE_SAVE, QKeySequence::Save}};

const StandardCommand* StandardFor(int command) {
    if (desktop::CurrentLanguage() == desktop::Language::Turkish) return nullptr;
    for (const StandardCommand& s : kStandardCommands) {
        if (s.command == command && !QKeySequence::keyBindings(s.key).isEmpty()) return &s;
    }
    return nullptr;
}

}  // namespace

CMainFrame::CMainFrame(CTelvaroApp& app, CTelvaroView* view)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      m_app(app),
      m_view(view) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QString::fromStdString(res::GetDocString(res::windowTitle)));
    setWindowIcon(shell::AppIcon(IDR_MAINFRAME));
    setCentralWidget(view);
    BuildMenu();
    BuildAccelerators();
    // No resizing and no maximizing: the window is exactly the menu bar and the form, and
    // at least as wide as the menu bar needs, so that with a large desktop font no menu
    // goes behind an overflow arrow.
    QSize size = sizeHint();
    size.setWidth(std::max(size.width(), menuBar()->sizeHint().width()));
    setFixedSize(size);
    qApp->installEventFilter(this);
    // Files dropped anywhere on the window, the form included, come to the window: the
    // form's controls take no drops of their own (the figure boxes are read-only, the
    // date picker's text takes none), so they pass them on.
    setAcceptDrops(true);
}

void CMainFrame::BuildMenu() {
    for (const res::PopupMenu& popup : res::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(desktop::Text(popup.text));
        menu->setObjectName(QString::fromUtf8(popup.name));
        for (const res::MenuItem& item : popup.items) {
            QAction* a;
            if (item.flags & res::kSeparator) {
                a = menu->addSeparator();
            } else {
                QString text = desktop::Text(item.text);
                if (const StandardCommand* standard = StandardFor(item.command)) {
                    text = text.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') +
                           QKeySequence::keyBindings(standard->key)
                               .first()
                               .toString(QKeySequence::NativeText);
                }
                a = menu->addAction(text);
                const int command = item.command;
                connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
                m_actions[command] = a;
            }
            a->setObjectName(QString::fromUtf8(item.name));
            if (item.flags & res::kGrayed) a->setEnabled(false);
        }
        if (popup.items.data() == res::MainMenu()[0].items.data()) m_fileMenu = menu;
    }
    m_recentPlaceholder = m_actions[ID_FILE_MRU_FILE1];
    m_actions.erase(ID_FILE_MRU_FILE1);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileMenu);
}

void CMainFrame::BuildAccelerators() {
    for (const res::Accelerator& acc : res::Accelerators()) {
        if (StandardFor(acc.command)) continue;
        m_accelerators.emplace_back(QKeySequence(QString::fromLatin1(acc.keys)), acc.command);
    }
    for (const StandardCommand& s : kStandardCommands) {
        if (!StandardFor(s.command)) continue;
        for (const QKeySequence& keys : QKeySequence::keyBindings(s.key))
            m_accelerators.emplace_back(keys, s.command);
    }
}

int CMainFrame::AcceleratorCommand(const QKeyEvent* e) const {
    // The keypad's forms of a key (Ins, Del, the arrows with NumLock off) stand for the
    // same command as the main keyboard's.
    const QKeySequence pressed(
        QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(e->key())));
    for (const auto& [keys, command] : m_accelerators) {
        if (keys.matches(pressed) == QKeySequence::ExactMatch) return command;
    }
    return 0;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The accelerators come before the focused control, as a keyboard translation
    // would: a box of the form never sees Ctrl+C, Ctrl+A and the like, and keys that
    // stand for no command of ours do nothing at all.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const int command = AcceleratorCommand(static_cast<QKeyEvent*>(event));
        if (command != 0) {
            event->accept();
            // The override only claims the key; the command runs on the key press.
            if (type == QEvent::KeyPress) OnCommand(command);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QAction* CMainFrame::Action(int command) const {
    if (command == ID_FILE_MRU_FILE1) return m_recentPlaceholder;
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::OnCommand(int id) {
    switch (id) {
        case ID_FILE_NEW:
            m_app.OnFileNew();
            break;
        case ID_FILE_OPEN:
            m_app.OnFileOpen();
            break;
        case ID_FILE_SAVE:
            m_app.OnFileSave();
            break;
        case ID_BACKUPS:
            m_app.OnBackups();
            break;
        case ID_EXPORT:
            m_app.OnExport();
            break;
        case ID_APP_EXIT:
            m_app.OnAppExit();
            break;
        case ID_APP_ABOUT:
            m_app.OnAppAbout();
            break;
        case ID_SIFRE_DEGISTIR:
            OnSifreDegistir();
            break;
        case ID_ILK_DEGERLER:
            m_view->OnIlkDegerler();
            break;
        case ID_TALIMATNAME:
            OnTalimatname();
            break;
        case ID_DEBT:
            m_view->OnDebt();
            break;
        case ID_PROGRESS:
            OnProgress();
            break;
        default:
            if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16) {
                m_app.OpenRecentFile(id - ID_FILE_MRU_FILE1);
            }
            // Print, copy, cut, paste, undo and the pane keys: nothing to do.
            break;
    }
}

void CMainFrame::OnSifreDegistir() {
    ProgramValues& values = m_app.Values();
    CSifreDegistirDlg dlg(QString::fromStdString(telvaro::Cp1254ToUtf8(values.m_strGecerliSifre)),
                          this);
    if (dlg.exec() != QDialog::Accepted) return;
    values.m_strGecerliSifre = telvaro::Utf8ToCp1254(dlg.m_strYeniSifre.toStdString());
    QMessageBox box(QMessageBox::Information, desktop::Text(res::kPasswordChangedCaption),
                    desktop::Text(res::kPasswordChangedText), QMessageBox::Ok, this);
    box.exec();
    m_app.Document().SetModifiedFlag(true);
}

void CMainFrame::OnTalimatname() {
    CTalimatnameDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnProgress() {
    if (!m_progress) {
        // Made on first use: a start-up that never shows it pays nothing for it.
        m_progress = new shell::ProgressWindow(m_app.Document(), this);
        connect(m_view, &CTelvaroView::BookChanged, m_progress,
                &shell::ProgressWindow::BookChanged);
        connect(m_progress, &shell::ProgressWindow::DebtRequested, this,
                [this] { OnCommand(ID_DEBT); });
    }
    m_progress->show();
    m_progress->raise();
    m_progress->activateWindow();
}

void CMainFrame::UpdateRecentFileMenu() {
    for (QAction* a : m_recentActions) {
        m_fileMenu->removeAction(a);
        a->deleteLater();
    }
    m_recentActions.clear();
    const desktop::RecentFileList& list = m_app.RecentFiles();
    m_recentPlaceholder->setVisible(list.IsEmpty());
    m_recentPlaceholder->setEnabled(false);
    if (list.IsEmpty()) return;
    const QStringList labels = list.MenuLabels(QDir::currentPath());
    for (int place = 0; place < labels.size(); ++place) {
        auto* a = new QAction(labels.at(place), m_fileMenu);
        a->setObjectName(QStringLiteral("gecmis%1").arg(place + 1));
        const int command = ID_FILE_MRU_FILE1 + place;
        connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
        m_fileMenu->insertAction(m_recentPlaceholder, a);
        m_recentActions.push_back(a);
    }
}

QStringList CMainFrame::DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) continue;
#ifdef Q_OS_WIN
        files.append(url.toLocalFile());
#else
        // The URL holds the name's bytes percent-encoded; toLocalFile would make UTF-8 of
        // them, and a name that is no UTF-8 (Windows-1254 from an old medium) would then
        // be another name.
        if (url.host().isEmpty()) {
            const QByteArray bytes =
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
            files.append(desktop::PathText(bytes.toStdString()));
        } else {
            files.append(url.toLocalFile());
        }
#endif
    }
    return files;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    if (!DroppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* e) {
    if (!DroppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
    const QStringList files = DroppedFiles(e->mimeData());
    // While a dialog is open the window takes nothing, as it takes no clicks.
    if (files.isEmpty() || desktop::ModalWindowOpen()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The drop is done first: the files are opened once the program that dragged them
    // has its answer, since every opening may stop for a password.
    QTimer::singleShot(0, this, [this, files] { m_app.OnDropFiles(files); });
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    if (!m_app.CanClose()) {
        e->ignore();
        return;
    }
    // The progress window shows this book; it goes with the window that holds it.
    if (m_progress) m_progress->close();
    e->accept();
}
