// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: fixed size, caption "Telvaro", the menu bar and the accelerators,
// and the form as its only child.
#include <QKeySequence>
#include <QMainWindow>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class CTelvaroApp;
class CTelvaroView;
class QAction;
class QMenu;
class QKeyEvent;
class QMimeData;
namespace telvaro::shell {
class ProgressWindow;
}

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CTelvaroApp& app, CTelvaroView* view);

    CTelvaroView* View() const { return m_view; }
    // Carries out a menu or accelerator command; commands nobody handles do nothing.
    void OnCommand(int id);
    // The menu item of a command.
    QAction* Action(int command) const;
    QMenu* FileMenu() const { return m_fileMenu; }

    void OnSifreDegistir();
    void OnTalimatname();
    // Shows the progress window, made on its first showing.
    void OnProgress();
    // The progress window, or null until it was first shown.
    telvaro::shell::ProgressWindow* Progress() const { return m_progress; }

    // The File menu's recent-file place, rebuilt from the application's list.
    void UpdateRecentFileMenu();

    // The local files a drag carries, in the order it lists them.
    static QStringList DroppedFiles(const QMimeData* data);

    // The command of an accelerator key, 0 when the key is none.
    int AcceleratorCommand(const QKeyEvent* e) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildAccelerators();

    CTelvaroApp& m_app;
    CTelvaroView* m_view;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;  // "Geçmiş Dosyalar...", greyed while the list is empty
    std::vector<QAction*> m_recentActions;
    std::map<int, QAction*> m_actions;
    std::vector<std::pair<QKeySequence, int>> m_accelerators;
    telvaro::shell::ProgressWindow* m_progress = nullptr;
};
