// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the window tests: answering the modal windows that the code under test
// opens, and a running application on a scratch folder.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "book/telvaro_doc.h"
#include "desktop/command_line.h"
#include "shell/main_frame.h"
#include "shell/telvaro_app.h"
#include "shell/telvaro_view.h"
#include "test_support.h"

// The folders the test main gives this test process as XDG_CONFIG_HOME (the profile),
// XDG_DATA_HOME (the desktop registration), XDG_RUNTIME_DIR (the open-request socket)
// and XDG_STATE_HOME (the recovery journals).
struct TestFolders {
    QString config;
    QString data;
    QString runtime;
    QString state;
};
const TestFolders& Folders();

// The command line of a start with these parameters after the program's name, read as
// the program reads its own.
inline telvaro::desktop::CommandLineInfo CommandLineOf(const QStringList& arguments) {
    return telvaro::desktop::ParseCommandLine(arguments, telvaro::desktop::kSlashStartsSwitch);
}

// Answers modal windows in order: each step waits until the active modal window is of
// the class it names, then acts on it. Steps run from the event loop of the modal
// window itself, as a person's clicks would.
class ModalScript {
public:
    using Action = std::function<void(QWidget*)>;

    ModalScript();
    ~ModalScript();

    // Waits for a modal window whose class is (or derives from) `className`.
    ModalScript& Then(const char* className, Action action);

    // Steps that never found their window, and messages of steps that gave up.
    std::vector<std::string> Missed() const;
    bool AllDone() const { return m_steps.empty() && m_failures.empty(); }
    // Every step ran or one gave up: nothing more will happen.
    bool Finished() const { return m_steps.empty() || !m_failures.empty(); }

private:
    struct Step {
        std::string className;
        Action action;
    };
    void Poll();

    std::deque<Step> m_steps;
    std::vector<std::string> m_failures;
    QTimer m_timer;
    int m_waited = 0;
};

// The message box's standard button text without its mnemonic marker.
QString ButtonText(QMessageBox* box, QMessageBox::StandardButton b);
// Clicks a button of a message box.
void Press(QWidget* box, QMessageBox::StandardButton b);
// A step that takes down a message box's text and caption and answers it with OK.
ModalScript::Action NoteMessageAndOk(QString& text, QString& caption);
// The child widget named `name` of `w`.
template <class W = QWidget>
W* Child(QWidget* w, const char* name) {
    return w->findChild<W*>(QString::fromLatin1(name));
}
// Types `text` into the line edit `name` of the dialog, replacing what it holds.
void Type(QWidget* dialog, const char* name, const QString& text);
// Chooses `path` in a file dialog and confirms it.
void ChooseFile(QWidget* fileDialog, const std::string& path);
// Clicks the push button with id 1 (Tamam) or 2 (İptal) of a template dialog.
void ClickId(QWidget* dialog, int id);

// A running application on a new book, with the process end observed and today fixed
// as "now" for the month count.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    CTelvaroApp app;
    CTelvaroDoc& doc() { return app.Document(); }
    CTelvaroView& view() { return *app.View(); }
    CMainFrame& frame() { return *app.MainFrame(); }
    // The text of figure box `id` of the form.
    QString Figure(int id) const;
    std::vector<int> exitCalls;
    TempDir dir;
};

// A record file with password `password` (Windows-1254), initial values and records.
std::string MakeBook(const TempDir& dir, const std::string& name, const std::string& password,
                     const std::vector<std::int32_t>& initial = {0, 0, 0, 0, 0, 0},
                     const std::vector<std::vector<std::int32_t>>& bodies = {});

// The password prompt answered with `password`.
ModalScript::Action TypePassword(const QString& password);
