// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recovery_offer.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "desktop/language.h"
#include "frame/paths.h"
#include "res/strings.h"

namespace telvaro::shell {

// Asks what to do with the journal of a book and returns the choice as Restore, Discard or Later.
// RecoveryQuestion builds the text from the journal's path, title and time, falling back to the
// title, then to the untitled name, when there is no path; AskAboutJournal shows it. Neither
// touches the journal, so acting on the answer is the caller's part.
QString RecoveryQuestion(const telvaro::desktop::JournalInfo& info) {
    const QString name =
        info.bookPath.empty()
            ? QString::fromStdString(info.title.empty() ? res::Translated(res::kUntitled)
                                                        : info.title)
            : QString::fromStdString(telvaro::DisplayName(info.bookPath));
    const QString where =
        info.bookPath.empty()
            ? desktop::Text(res::kRecoveryNeverSaved)
            : desktop::Text(res::kRecoveryBookFile).arg(QString::fromStdString(info.bookPath));
    const QString when =
        desktop::LocaleOf(desktop::CurrentLanguage())
            .toString(info.written.toLocalTime(), desktop::Text(res::kRecoveryTimeFormat));
    // All three go in with one arg() call, which replaces the markers in a single pass: a book
    // named "%2" keeps its name, where chained calls would put the time into it.
    return desktop::Text(res::kRecoveryQuestion).arg(name, when, where);
}

RecoveryAnswer AskAboutJournal(const telvaro::desktop::JournalInfo& info, QWidget* owner) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(res::kAppTitle),
                    RecoveryQuestion(info), QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("RecoveryQuestion"));
    QPushButton* restore =
        box.addButton(desktop::Text(res::kRestoreButton), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("Kurtar"));
    QPushButton* discard =
        box.addButton(desktop::Text(res::kDiscardButton), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("At"));
    QPushButton* later = box.addButton(desktop::Text(res::kLaterButton), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("DahaSonra"));
    // Enter restores, while Escape or closing the box gives Later, so discarding takes a
    // deliberate choice.
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore) return RecoveryAnswer::Restore;
    if (box.clickedButton() == discard) return RecoveryAnswer::Discard;
    return RecoveryAnswer::Later;
}

}  // namespace telvaro::shell
