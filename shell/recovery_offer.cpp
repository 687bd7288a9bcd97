// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recovery_offer.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "frame/paths.h"
#include "res/strings.h"

namespace telvaro::shell {

QString RecoveryQuestion(const telvaro::desktop::JournalInfo& info) {
    const QString name =
        info.bookPath.empty()
            ? QString::fromStdString(info.title.empty() ? res::kUntitled : info.title)
            : QString::fromStdString(telvaro::DisplayName(info.bookPath));
    const QString where =
        info.bookPath.empty()
            ? QStringLiteral("Bu defter hiç kaydedilmemişti.")
            : QStringLiteral("Dosya: %1").arg(QString::fromStdString(info.bookPath));
    const QString when =
        QLocale(QLocale::Turkish, QLocale::Turkey)
            .toString(info.written.toLocalTime(), QStringLiteral("d MMMM yyyy HH:mm"));
    return QStringLiteral(
               "\"%1\" defterinde kaydedilmemiş değişiklikler bulundu (%2 tarihinde saklanmış). "
               "Program bu değişiklikler kaydedilmeden kapanmış.\n\n%3\n\n"
               "Kurtar: defter bu haliyle açılır ve kaydedilmemiş olarak işaretlenir; dosyanın "
               "kendisi siz kaydedene dek değişmez.\n"
               "At: bu değişiklikler silinir.\n"
               "Daha Sonra: değişiklikler saklanmaya devam eder.")
        .arg(name, when, where);
}

RecoveryAnswer AskAboutJournal(const telvaro::desktop::JournalInfo& info, QWidget* owner) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(res::kAppTitle),
                    RecoveryQuestion(info), QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("RecoveryQuestion"));
    QPushButton* restore = box.addButton(QStringLiteral("&Kurtar"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("Kurtar"));
    QPushButton* discard = box.addButton(QStringLiteral("&At"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("At"));
    QPushButton* later = box.addButton(QStringLiteral("&Daha Sonra"), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("DahaSonra"));
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore) return RecoveryAnswer::Restore;
    if (box.clickedButton() == discard) return RecoveryAnswer::Discard;
    return RecoveryAnswer::Later;
}

}  // namespace telvaro::shell
