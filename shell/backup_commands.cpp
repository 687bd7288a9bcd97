// SPDX-License-Identifier: GPL-3.0-or-later
// The application's commands around copies of the book: its backups and its export.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "book/backup_reading.h"
#include "book/book_export.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "desktop/path_bytes.h"
#include "frame/mirror_file.h"
#include "frame/paths.h"
#include "res/strings.h"
#include "shell/backups_window.h"
#include "shell/main_frame.h"
#include "shell/restore_summary.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_app.h"

using namespace telvaro;

namespace {

QString Tr(const char* text) { return desktop::Text(text); }

}  // namespace

void CTelvaroApp::OnBackups() {
    // The password the book was read or last saved with opens its backups; one changed
    // since (and not saved yet) may open the ones of a later save.
    std::vector<CString> passwords{m_doc->Password()};
    if (m_values.m_strGecerliSifre != m_doc->Password()) {
        passwords.push_back(m_values.m_strGecerliSifre);
    }
    shell::BackupsWindow window(*m_doc, passwords, shell::DialogOwner());
    // The window closes once the book in memory is another; while nothing changed it
    // stays, and its figures still compare with the book as it is.
    window.SetRestore([this, &window](const std::string& copy) {
        return RestoreBackup(copy, &window) != RestoreEnd::Unchanged;
    });
    window.exec();
}

CTelvaroApp::RestoreEnd CTelvaroApp::RestoreBackup(const std::string& copyPath, QWidget* owner) {
    const QString copy = QString::fromStdString(copyPath);

    // First into a book of its own: a copy that cannot be read, or whose password is
    // not given, leaves the book in memory as it was.
    ProgramValues trialValues;
    CTelvaroDoc trial(trialValues);
    KnownPasswordGate known(m_values.m_strGecerliSifre);
    Outcome<ReadOutcome> read = ReadBookFile(copyPath, trial, known);
    if (read == ReadOutcome::OtherPassword) {
        // Asked as at any opening, but a refusal only ends the restore.
        read = ReadBookFile(copyPath, trial, m_gate);
    }
    if (read == ReadOutcome::OtherPassword) {
        shell::FrameworkMessage(owner, Tr(res::kBackupsWrongPassword));
        return RestoreEnd::Unchanged;
    }
    if (!read) {
        shell::FrameworkMessage(owner,
                                Tr(res::kBackupsRestoreFailed)
                                    .arg(copy, QString::fromStdString(read.Failure().Message())));
        return RestoreEnd::Unchanged;
    }

    // What the restore changes, in plain words, before anything changes; with unsaved
    // marks, that they are replaced too. İptal is the default: Enter restores nothing.
    {
        QString text = Tr(res::kRestoreQuestion).arg(shell::DescribeRestore(trial, *m_doc));
        const bool unsaved = m_doc->IsModified();
        if (unsaved) text += QStringLiteral("\n\n") + Tr(res::kRestoreUnsaved);
        QMessageBox box(QMessageBox::Question, Tr(res::kBackupsTitle), text, QMessageBox::NoButton,
                        owner);
        box.setObjectName(QStringLiteral("GeriYuklemeSorusu"));
        QPushButton* saveFirst = nullptr;
        if (unsaved) {
            saveFirst = box.addButton(Tr(res::kRestoreSaveFirstButton), QMessageBox::AcceptRole);
            saveFirst->setObjectName(QStringLiteral("OnceKaydet"));
        }
        QPushButton* restore =
            box.addButton(Tr(res::kRestoreConfirmButton), QMessageBox::DestructiveRole);
        restore->setObjectName(QStringLiteral("GeriYukle"));
        QPushButton* cancel = box.addButton(Tr(res::kRestoreCancelButton), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("Iptal"));
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() != restore && box.clickedButton() != saveFirst)
            return RestoreEnd::Unchanged;
        if (box.clickedButton() == saveFirst && !SaveBook()) return RestoreEnd::Unchanged;
    }

    m_keeper->Discarded();
    KnownPasswordGate same(trial.Password());
    const CTelvaroDoc::FileState bookFile = m_doc->GetFileState();
    read = ReadBookFile(copyPath, *m_doc, same);
    m_doc->SetFileState(bookFile);
    if (!(read == ReadOutcome::Read)) {
        const std::string& error = read.Failure().Message();
        // Changed between the two reads: what is in memory is no whole book any more.
        const std::string path = m_doc->GetPathName();
        m_doc->OnNewDocument();
        if (!path.empty()) m_doc->SetPathName(path, false);
        shell::FrameworkMessage(
            owner, Tr(res::kBackupsRestoreFailed).arg(copy, QString::fromStdString(error)));
        OnInitialUpdate();
        return RestoreEnd::Emptied;
    }
    // The book keeps its own path: the next save writes the copy back there, and backs
    // up what it replaces, so the restore itself can be undone.
    m_doc->SetModifiedFlag(true);
    OnInitialUpdate();
    QMessageBox box(QMessageBox::Information, Tr(res::kBackupsTitle), Tr(res::kBackupsRestoredUndo),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("RestoredBox"));
    box.exec();
    return RestoreEnd::Restored;
}

void CTelvaroApp::OnExport() {
    const QString csv = Tr(res::kExportCsvFilter), json = Tr(res::kExportJsonFilter);
    QFileDialog dlg(shell::DialogOwner());
    dlg.setObjectName(QStringLiteral("DisaAktarDialog"));
    dlg.setWindowTitle(Tr(res::kExportTitle));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // A book is refused below without being offered for replacement first; any other
    // file is asked about there.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters({csv, json});
    dlg.selectNameFilter(csv);
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, json](const QString& f) {
        dlg.setDefaultSuffix(f == json ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    const std::string& bookPath = m_doc->GetPathName();
    const QString title = QString::fromStdString(m_doc->GetTitle());
    if (!bookPath.empty()) {
        dlg.setDirectory(QFileInfo(QString::fromStdString(bookPath)).absolutePath());
    }
    dlg.selectFile(title + QStringLiteral(".csv"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    const QString chosen = dlg.selectedFiles().first();
    // The name's own extension decides; without one, the chosen filter.
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    const bool asJson = suffix == QStringLiteral("json") ||
                        (suffix != QStringLiteral("csv") && dlg.selectedNameFilter() == json);
    const std::string path = desktop::PathBytes(chosen);
    // A book is never replaced by its own text: the export is refused, whatever name
    // the book has.
    if ((!bookPath.empty() && SameFile(path, bookPath)) || ReadsAsBook(path)) {
        shell::FrameworkMessage(shell::DialogOwner(), Tr(res::kExportOverBook).arg(chosen));
        return;
    }
    if (QFileInfo::exists(chosen)) {
        QMessageBox ask(QMessageBox::Warning, Tr(res::kExportTitle),
                        Tr(res::kExportReplaceQuestion).arg(QFileInfo(chosen).fileName()),
                        QMessageBox::Yes | QMessageBox::No, shell::DialogOwner());
        ask.setObjectName(QStringLiteral("ExportReplaceBox"));
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes) return;
    }
    try {
        const BackupResult backup =
            SaveWholeFile(path, asJson ? BookAsJson(*m_doc) : BookAsCsv(*m_doc));
        if (backup.failed() && m_doc->GetUserPort()) {
            m_doc->GetUserPort()->BackupFailed(BackupFailedMessage(path, backup));
        }
    } catch (...) {
        m_doc->ReportSaveLoadException(path, std::current_exception(), true);
    }
}
