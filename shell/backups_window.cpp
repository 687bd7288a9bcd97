// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/backups_window.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "book/backup_reading.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/strings.h"
#include "shell/restore_summary.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {
namespace {

QString Tr(const char* text) { return desktop::Text(text); }

QString Difference(std::int64_t added, std::int64_t removed) {
    const QLocale l;
    return Tr(res::kBackupsDifference)
        .arg(l.toString(static_cast<qlonglong>(added)),
             l.toString(static_cast<qlonglong>(removed)));
}

// A backup's moment as the run's language writes dates, with the seconds (two saves a
// few seconds apart are told apart) and the year in full.
QString TimeText(const QDateTime& when) {
    const QLocale l;
    QString date = l.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return l.toString(when, date + QLatin1Char(' ') +
                                l.timeFormat(QLocale::LongFormat)
                                    .remove(QStringLiteral(" t"))
                                    .remove(QStringLiteral("t")));
}

}  // namespace

BackupsWindow::BackupsWindow(CTelvaroDoc& book, std::vector<CString> passwords, QWidget* owner)
    : QDialog(owner), m_book(book), m_passwords(passwords) {
    setObjectName(QStringLiteral("yedeklerPenceresi"));
    setWindowTitle(Tr(res::kBackupsTitle));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(Tr(res::kBackupsIntro), this);
    intro->setObjectName(QStringLiteral("aciklama"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("yedekListesi"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({Tr(res::kBackupsColumnTime), Tr(res::kBackupsColumnDays),
                             Tr(res::kBackupsColumnMarks), Tr(res::kBackupsColumnDayDiff),
                             Tr(res::kBackupsColumnMarkDiff)});
    m_list->setAccessibleName(Tr(res::kBackupsTitle));
    layout->addWidget(m_list);

    auto* folder = new QLabel(this);
    folder->setObjectName(QStringLiteral("klasor"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->setWordWrap(true);
    layout->addWidget(folder);

    auto* buttons = new QDialogButtonBox(this);
    // Enter shows what a restore would change; the restore itself only by its own button.
    QPushButton* compare =
        buttons->addButton(Tr(res::kBackupsCompareButton), QDialogButtonBox::ActionRole);
    compare->setObjectName(QStringLiteral("FarklariGoster"));
    m_restore = buttons->addButton(Tr(res::kBackupsRestoreButton), QDialogButtonBox::ActionRole);
    m_restore->setObjectName(QStringLiteral("GeriYukle"));
    QPushButton* open =
        buttons->addButton(Tr(res::kBackupsOpenFolderButton), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("KlasoruAc"));
    QPushButton* close =
        buttons->addButton(Tr(res::kBackupsCloseButton), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Kapat"));
    layout->addWidget(buttons);
    for (QPushButton* b : {compare, m_restore, open, close}) b->setAutoDefault(false);
    compare->setDefault(true);
    connect(compare, &QPushButton::clicked, this, &BackupsWindow::ShowComparison);
    connect(m_restore, &QPushButton::clicked, this, &BackupsWindow::Restore);
    connect(open, &QPushButton::clicked, this, &BackupsWindow::OpenFolder);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the list goes on to the window's default button, the comparison.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &BackupsWindow::ShowComparison);

    const std::string& path = book.GetPathName();
    if (path.empty()) {
        // A book never saved has had nothing replaced.
        m_list->setEnabled(false);
        folder->setText(Tr(res::kBackupsUntitled));
        open->setEnabled(false);
    } else {
        int err = 0;
        m_folder = BackupFolderOf(path, false, err);
        Fill(book, passwords);
        if (m_list->topLevelItemCount() == 0) {
            folder->setText(Tr(res::kBackupsNone));
        } else {
            folder->setText(Tr(res::kBackupsFolderLabel).arg(QString::fromStdString(m_folder)));
        }
        open->setEnabled(!m_folder.empty());
    }
    m_restore->setEnabled(m_list->topLevelItemCount() > 0);
    compare->setEnabled(m_list->topLevelItemCount() > 0);
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        m_list->setFocus();
    } else {
        close->setFocus();
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resize(640, 360);
}

void BackupsWindow::Fill(CTelvaroDoc& book, const std::vector<CString>& passwords) {
    for (const BackupCopy& copy : ListBackups(book.GetPathName())) {
        const QDateTime when =
            QDateTime::fromMSecsSinceEpoch(copy.time / 1000, Qt::UTC).toLocalTime();
        QStringList columns{TimeText(when)};
        ProgramValues values;
        CTelvaroDoc backup(values);
        ReadOutcome read = ReadOutcome::OtherPassword;
        for (const CString& password : passwords) {
            KnownPasswordGate gate(password);
            read = ReadBookFile(copy.path, backup, gate);
            if (read != ReadOutcome::OtherPassword) break;
        }
        if (read == ReadOutcome::Read) {
            const BookSize size = SizeOf(backup.Records());
            const BookDifference diff = Compare(backup.Records(), book.Records());
            const QLocale l;
            columns << l.toString(static_cast<qlonglong>(size.days))
                    << l.toString(static_cast<qlonglong>(size.marks))
                    << Difference(diff.daysAdded, diff.daysRemoved)
                    << Difference(diff.marksAdded, diff.marksRemoved);
        } else {
            const QString why = Tr(read == ReadOutcome::OtherPassword ? res::kBackupsOtherPassword
                                                                      : res::kBackupsUnreadable);
            columns << why << why << QString() << QString();
        }
        auto* item = new QTreeWidgetItem(m_list, columns);
        item->setData(0, Qt::UserRole, QString::fromStdString(copy.path));
        item->setToolTip(0, QString::fromStdString(copy.path));
    }
}

void BackupsWindow::Restore() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    m_chosen = item->data(0, Qt::UserRole).toString().toStdString();
    accept();
}

void BackupsWindow::ShowComparison() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const std::string path = item->data(0, Qt::UserRole).toString().toStdString();
    ProgramValues values;
    CTelvaroDoc backup(values);
    ReadOutcome read = ReadOutcome::OtherPassword;
    for (const CString& password : m_passwords) {
        KnownPasswordGate gate(password);
        read = ReadBookFile(path, backup, gate);
        if (read != ReadOutcome::OtherPassword) break;
    }
    const QString text =
        read == ReadOutcome::Read
            ? Tr(res::kRestoreCompareText).arg(item->text(0), DescribeRestore(backup, m_book))
            : Tr(res::kRestoreCompareUnread);
    QMessageBox box(QMessageBox::Information, Tr(res::kRestoreCompareTitle), text, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("Karsilastirma"));
    box.exec();
}

void BackupsWindow::OpenFolder() {
    const QString folder = QString::fromStdString(m_folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        FrameworkMessage(this, Tr(res::kBackupsFolderNotOpened).arg(folder));
    }
}

}  // namespace telvaro::shell
