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
#include <algorithm>

#include "book/backup_reading.h"
#include "book/clock.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/strings.h"
#include "shell/restore_summary.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {
namespace {

// Builds a modal list of a book's backup copies, from which one can be compared with the book in
// memory, handed over for restoring, or found in its folder. The constructor lists the copies,
// fills a row for each from its kept summary and then starts a thread, which reads the copies in
// turn and posts a report per copy back to the window's own thread. A copy's index in m_copies is
// also its row number, so the rows must stay in the order they were filled. Comparing and
// restoring work from the path stored in the selected row, not from the thread's results.
QString Tr(const char* text) { return desktop::Text(text); }

// Both numbers go into one arg() call, so added takes the lowest-numbered placeholder and removed
// the next. The locale groups the digits, so 1200 may read 1.200 or 1,200.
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
    // A short format such as "dd.MM.yy" becomes "dd.MM.yyyy". The check matters: replacing inside
    // a format that already has "yyyy" would double it to eight letters.
    QString date = l.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    // The long time format carries the seconds but also a time zone mark. From "HH:mm:ss t" the
    // first removal takes the blank with the mark; from "HH:mm:ss tttt" it leaves "ttt", which the
    // second clears.
    return l.toString(when, date + QLatin1Char(' ') +
                                l.timeFormat(QLocale::LongFormat)
                                    .remove(QStringLiteral(" t"))
                                    .remove(QStringLiteral("t")));
}

}  // namespace

// The book is held by reference and must outlive the window. The passwords are kept twice:
// m_passwords serves later comparisons, while the parameter is moved into the reading thread at
// the end.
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
    // In a QDialog an auto-default button becomes the default while it has the focus, so without
    // this, tabbing to the restore button would make Enter press it.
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
        // If the folder cannot be told, m_folder stays empty, and that alone disables the open
        // button below. A known folder can be opened even when the list is empty.
        m_folder = BackupFolderOf(path, false).ValueOr({});
        m_copies = ListBackups(path);
        Fill(passwords);
        if (m_list->topLevelItemCount() == 0) {
            folder->setText(Tr(res::kBackupsNone));
        } else {
            folder->setText(Tr(res::kBackupsFolderLabel).arg(QString::fromStdString(m_folder)));
        }
        open->setEnabled(!m_folder.empty());
    }
    // Both buttons act on the current row, so they need at least one. This also covers the book
    // without a path, whose list was never filled.
    m_restore->setEnabled(m_list->topLevelItemCount() > 0);
    compare->setEnabled(m_list->topLevelItemCount() > 0);
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        m_list->setFocus();
    } else {
        close->setFocus();
    }
    // Fitted to the rows in sight only: measuring every row of a long list at each
    // filled row would cost more than the list.
    m_list->header()->setResizeContentsPrecision(0);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resize(640, 360);
    // Comes last because it moves the passwords away, which Fill still needed, and because reports
    // look up their rows by index.
    if (!m_copies.empty()) StartReading(book, std::move(passwords));
}

BackupsWindow::~BackupsWindow() {
    // The stop is only looked at between copies, so closing waits for the copy being read. Joining
    // here, before the QObject part is torn down, ensures the thread cannot post to a window that
    // is gone. Without copies no thread was started, and join() on it would throw.
    m_reader.request_stop();
    if (m_reader.joinable()) m_reader.join();
}

void BackupsWindow::Fill(const std::vector<CString>& passwords) {
    const QString counting = Tr(res::kBackupsCounting);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_copies.size()));
    for (const BackupCopy& copy : m_copies) {
        // The copy's time is in microseconds and Qt wants milliseconds: 1700000000123456 becomes
        // 1700000000123. It is read as UTC, then shown in local time.
        const QDateTime when =
            QDateTime::fromMSecsSinceEpoch(copy.time / 1000, Qt::UTC).toLocalTime();
        QStringList columns{TimeText(when)};
        // What the copy held when it was last read, if that is known; the reading that
        // follows puts the copy's own figures in.
        const std::optional<CopySummary> summary = KeptSummary(copy);
        // The kept figures are shown only if one of the passwords matches the check stored with
        // them; otherwise the row says the password is another, without the copy being opened.
        const bool opens =
            summary && std::any_of(passwords.begin(), passwords.end(), [&](const CString& p) {
                return PasswordCheck(p) == summary->passwordCheck;
            });
        if (summary && opens) {
            const QLocale l;
            columns << l.toString(static_cast<qlonglong>(summary->size.days))
                    << l.toString(static_cast<qlonglong>(summary->size.marks));
        } else if (summary) {
            const QString why = Tr(res::kBackupsOtherPassword);
            columns << why << why;
        } else {
            columns << counting << counting;
        }
        // The differences depend on the book as it is now, so they wait for the reading even when
        // the kept figures are known.
        columns << counting << counting;
        auto* item = new QTreeWidgetItem(columns);
        // The full path travels with the row, since the visible text is only a time.
        item->setData(0, Qt::UserRole, QString::fromStdString(copy.path));
        item->setToolTip(0, QString::fromStdString(copy.path));
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
}

void BackupsWindow::StartReading(CTelvaroDoc& book, std::vector<CString> passwords) {
    m_pending = static_cast<int>(m_copies.size());
    // The thread works on copies of what it needs: the book in memory does not change
    // while the window is open, but it is not the thread's to read.
    std::vector<GunlukKayit> records(book.Records().begin(), book.Records().end());
    m_reader = std::jthread([this, copies = m_copies, passwords = std::move(passwords),
                             records = std::move(records)](std::stop_token stop) {
        const DatedMarks now(records);
        ProgramValues values;
        // One scratch book is reused for all copies. Its callback answers the same month each
        // time, so nothing that asks it depends on today's date.
        CTelvaroDoc scratch(values, nullptr, [] { return YearMonth{2000, 1}; });
        for (std::size_t i = 0; i < copies.size() && !stop.stop_requested(); ++i) {
            const CopyReport report = ReportOnCopy(copies[i], passwords, now, scratch);
            // Widgets may only be touched from their own thread, so the report is copied into a
            // queued call that runs once the window's event loop gets to it.
            QMetaObject::invokeMethod(
                this, [this, i, report] { ShowReport(static_cast<int>(i), report); },
                Qt::QueuedConnection);
        }
    });
}

void BackupsWindow::ShowReport(int row, const CopyReport& report) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item) return;
    // Counts down from the number of copies set in StartReading, for failed readings too, so it
    // reaches zero when every row is done.
    --m_pending;
    if (report.read == ReadOutcome::Read) {
        const BookDifference& diff = report.difference;
        item->setText(1, QLocale().toString(static_cast<qlonglong>(report.size.days)));
        item->setText(2, QLocale().toString(static_cast<qlonglong>(report.size.marks)));
        item->setText(3, Difference(diff.daysAdded, diff.daysRemoved));
        item->setText(4, Difference(diff.marksAdded, diff.marksRemoved));
    } else {
        // Any result besides a read copy or another password, a failure included, is shown as
        // unreadable.
        const QString why =
            Tr(report.read == ReadOutcome::OtherPassword ? res::kBackupsOtherPassword
                                                         : res::kBackupsUnreadable);
        item->setText(1, why);
        item->setText(2, why);
        // Clears the counting text, which would otherwise suggest that a figure is still to come.
        item->setText(3, QString());
        item->setText(4, QString());
    }
}

void BackupsWindow::Restore() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const std::string copy = item->data(0, Qt::UserRole).toString().toStdString();
    // Without a function set, or when it answers false, the window stays open with its selection.
    if (m_restoreCopy && m_restoreCopy(copy)) accept();
}

void BackupsWindow::ShowComparison() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const std::string path = item->data(0, Qt::UserRole).toString().toStdString();
    ProgramValues values;
    CTelvaroDoc backup(values);
    // Starting from OtherPassword means that an empty password list ends in the text for an unread
    // copy.
    Outcome<ReadOutcome> read = ReadOutcome::OtherPassword;
    for (const CString& password : m_passwords) {
        KnownPasswordGate gate(password);
        read = ReadBookFile(path, backup, gate);
        // Only a wrong password is worth another try; a success or any other failure ends the
        // loop.
        if (!(read == ReadOutcome::OtherPassword)) break;
    }
    // The copy was read afresh above, so this works before the thread has reached its row, and the
    // book is compared as it stands at this moment.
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
    // If the desktop cannot open the folder, the message names its path so that it can still be
    // found by hand.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        FrameworkMessage(this, Tr(res::kBackupsFolderNotOpened).arg(folder));
    }
}

}  // namespace telvaro::shell
