// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/qt_user_port.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "desktop/language.h"
#include "desktop/path_bytes.h"
#include "res/merge_strings.h"
#include "res/strings.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {

// Puts the document flow's questions on the screen as modal Qt dialogs and turns what the user
// does into answer values or paths. Both file dialogs go through SetUp for their title, filters
// and suffix, and names pass between Qt text and file-system bytes through desktop::PathText and
// desktop::PathBytes. The boxes with their own buttons compare the clicked button with the ones
// they added, and whatever matches none becomes Cancel or Later. The one thing remembered between
// calls is whether a failed backup has been told.
QStringList RecordFileFilters() {
    return {QString::fromStdString(res::GetDocString(res::filterName)),
            desktop::Text(res::kAllFilesFilter)};
}

namespace {

// The default extension without its dot.
QString DefaultSuffix() { return QString::fromStdString(res::GetDocString(res::filterExt)).mid(1); }

// The object name comes from the raw title, not from the text desktop::Text returns for it, so it
// stays the same whatever the window shows: a title "Save As" would give "SaveAsDialog".
void SetUp(QFileDialog& dlg, const char* title) {
    dlg.setObjectName(QString::fromUtf8(title).remove(' ') + QStringLiteral("Dialog"));
    dlg.setWindowTitle(desktop::Text(title));
    // Qt's own dialog on every desktop, so it looks and behaves the same everywhere.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilters(RecordFileFilters());
    // Must follow setNameFilters, since the choice is looked up in the list set there.
    dlg.selectNameFilter(RecordFileFilters().first());
    // Qt adds this to a file name typed without an extension; a name that has one is left as
    // typed.
    dlg.setDefaultSuffix(DefaultSuffix());
}

// Qt's dialog takes a name in a folder that does not exist and leaves the save to fail
// afterwards with "...was not found."; this one stays open and says which folder is
// missing, so the user can pick another without losing the book's changes.
class SaveAsDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Runs when the user confirms the dialog. Returning without calling the base class keeps the
    // dialog open and exec() waiting, so the caller hears nothing of the refused name.
    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            const QFileInfo chosen(files.first());
            const QString folder = chosen.absolutePath();
            // A chosen folder is let through, because the base class then enters it instead of
            // ending the dialog. For a name such as /a/missing/book the folder is /a/missing; if
            // that is no directory, the message names it and the typed text stays for correction.
            if (!chosen.isDir() && !QFileInfo(folder).isDir()) {
                FrameworkMessage(this, desktop::Text(res::kFolderNotFound).arg(folder));
                return;
            }
        }
        // Qt's own checks still run here, among them the question before an existing file is
        // replaced.
        QFileDialog::accept();
    }
};

}  // namespace

std::optional<std::string> PromptOpenFileName(QWidget* owner) {
    QFileDialog dlg(owner);
    SetUp(dlg, res::kOpenTitle);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // The list is tested as well as the result because first() may not be called on an empty list.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return desktop::PathBytes(dlg.selectedFiles().first());
}

// The text is shown as received, without a lookup through desktop::Text. Any value of buttons
// other than YesNoCancel gives a box with Ok alone.
UserPort::Answer QtUserPort::AfxMessageBox(const std::string& text, Buttons buttons) {
    const QMessageBox::StandardButton b = FrameworkMessage(
        DialogOwner(), QString::fromStdString(text),
        buttons == Buttons::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                        : QMessageBox::Ok);
    switch (b) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Ok:
            return Answer::Ok;
        // Cancel and any unexpected result end here, so a reply that is not clearly Yes, No or Ok
        // is not taken as consent.
        default:
            return Answer::Cancel;
    }
}

// Returns the chosen path in file-system bytes, or nullopt when the user cancels. Nothing is
// written here; saving is left to the caller.
std::optional<std::string> QtUserPort::PromptSaveAsFileName(const std::string& proposed) {
    SaveAsDialog dlg(DialogOwner());
    SetUp(dlg, res::kSaveAsTitle);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QString name = desktop::PathText(proposed);
    // An absolute proposal carries its own folder, and selectFile moves the dialog there.
    if (QFileInfo(name).isAbsolute()) {
        dlg.selectFile(name);
    } else {
        // A bare name has no folder, so the working directory is set first; otherwise Qt could
        // open in the folder visited last.
        dlg.setDirectory(QDir::current());
        dlg.selectFile(name);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return desktop::PathBytes(dlg.selectedFiles().first());
}

// The path is not used: the user sees only what the text says.
UserPort::ChangedFileAnswer QtUserPort::AskOverwriteChanged(const std::string& /*path*/,
                                                            const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle),
                    QString::fromStdString(text), QMessageBox::NoButton, DialogOwner());
    box.setObjectName(QStringLiteral("ChangedOnDiskBox"));
    QPushButton* merge = box.addButton(desktop::Text(res::kMergeButton), QMessageBox::AcceptRole);
    merge->setObjectName(QStringLiteral("mergeButton"));
    QPushButton* overwrite =
        box.addButton(desktop::Text(res::kOverwriteButton), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(desktop::Text(res::kSaveAsButton), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(desktop::Text(res::kCancelButton), QMessageBox::RejectRole);
    overwrite->setObjectName(QStringLiteral("overwriteButton"));
    saveAs->setObjectName(QStringLiteral("saveAsButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Merging keeps both programs' work, so Enter merges; writing over the other's work is
    // never the default, and Escape cancels.
    box.setDefaultButton(merge);
    box.setEscapeButton(cancel);
    // The result of exec() is not meaningful for buttons added by hand, so clickedButton()
    // decides. Closing the window counts as the escape button.
    box.exec();
    if (box.clickedButton() == merge) return ChangedFileAnswer::Merge;
    if (box.clickedButton() == overwrite) return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedFileAnswer::SaveAs;
    return ChangedFileAnswer::Cancel;
}

UserPort::ConflictAnswer QtUserPort::AskMergeConflict(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(res::kAppTitle),
                    QString::fromStdString(text), QMessageBox::NoButton, DialogOwner());
    box.setObjectName(QStringLiteral("MergeConflictBox"));
    QPushButton* ours = box.addButton(desktop::Text(res::kKeepOursButton), QMessageBox::AcceptRole);
    QPushButton* theirs =
        box.addButton(desktop::Text(res::kTakeTheirsButton), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(desktop::Text(res::kCancelButton), QMessageBox::RejectRole);
    ours->setObjectName(QStringLiteral("keepOursButton"));
    theirs->setObjectName(QStringLiteral("takeTheirsButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Unlike the box for a changed file, Enter cancels here too, so neither side is chosen without
    // a deliberate click.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == ours) return ConflictAnswer::KeepOurs;
    if (box.clickedButton() == theirs) return ConflictAnswer::TakeTheirs;
    return ConflictAnswer::Cancel;
}

// Only the text is shown; the report is not used. Closing the box counts as Later.
UserPort::InterruptedSaveAnswer QtUserPort::AskInterruptedSave(const std::string& text,
                                                               const std::string& /*report*/) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle),
                    QString::fromStdString(text), QMessageBox::NoButton, DialogOwner());
    box.setObjectName(QStringLiteral("InterruptedSaveBox"));
    QPushButton* keep = box.addButton(desktop::Text(res::kKeepBookButton), QMessageBox::AcceptRole);
    QPushButton* restore =
        box.addButton(desktop::Text(res::kRestoreCopyButton), QMessageBox::ActionRole);
    QPushButton* later = box.addButton(desktop::Text(res::kLaterButton), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepBookButton"));
    restore->setObjectName(QStringLiteral("restoreCopyButton"));
    later->setObjectName(QStringLiteral("laterButton"));
    // Which of the two is right only the user can tell; Enter and Escape change nothing.
    box.setDefaultButton(later);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == keep) return InterruptedSaveAnswer::KeepBook;
    if (box.clickedButton() == restore) return InterruptedSaveAnswer::RestoreCopy;
    return InterruptedSaveAnswer::Later;
}

// Only informs, but still blocks the caller until the box is closed.
void QtUserPort::Merged(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(res::kAppTitle),
                    QString::fromStdString(text), QMessageBox::Ok, DialogOwner());
    box.setObjectName(QStringLiteral("MergedBox"));
    box.exec();
}

void QtUserPort::BackupFailed(const std::string& text) {
    if (m_backupFailureTold) return;
    // Set before the box opens, because exec() runs an event loop and a second failure arriving
    // meanwhile would open another box. The flag belongs to this object, so a new QtUserPort would
    // tell again.
    m_backupFailureTold = true;
    QMessageBox box(QMessageBox::Warning, desktop::Text(res::kBackupFailedCaption),
                    QString::fromStdString(text), QMessageBox::Ok, DialogOwner());
    box.setObjectName(QStringLiteral("BackupFailedBox"));
    box.exec();
}

}  // namespace telvaro::shell
