// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/book_sync.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "book/book_merge.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "desktop/path_bytes.h"
#include "frame/book_bytes.h"
#include "frame/conflict_copies.h"
#include "frame/paths.h"
#include "frame/save_support.h"
#include "res/merge_strings.h"
#include "res/strings.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {

namespace {

// A sync tool writes a file and renames it over the book, sometimes in several steps:
// the book is read once things have settled.
constexpr int kSettleMs = 400;

}  // namespace

BookSync::BookSync(CTelvaroDoc& doc, std::function<void()> refresh, QObject* parent)
    : QObject(parent), m_doc(doc), m_refresh(std::move(refresh)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
    // A rename over the book shows as a change of its folder (the watch on the old file
    // is gone with it).
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
    connect(&m_settle, &QTimer::timeout, this, &BookSync::OnFileEvent);
}

void BookSync::Rearm() {
    const std::string path = m_doc.GetPathName();
    if (path != m_path) {
        if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
        if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
        m_path = path;
        if (path.empty()) return;
        m_watcher.addPath(desktop::PathText(FolderOf(path)));
    }
    const QString file = desktop::PathText(path);
    if (!path.empty() && !m_watcher.files().contains(file) && QFileInfo::exists(file)) {
        m_watcher.addPath(file);
    }
}

void BookSync::OnFileEvent() {
    Rearm();
    // Not while a question is open: the flow that asked it may be in the middle of the
    // book. Tried again once it is closed.
    if (QApplication::activeModalWidget()) {
        m_settle.start();
        return;
    }
    TakeInDiskChanges();
}

void BookSync::TakeInDiskChanges() {
    const std::string path = m_doc.GetPathName();
    if (path.empty() || !m_doc.GetDiskStamp()) return;
    const std::optional<FileStamp> now = StampOf(path);
    // Our own save, or nothing that changed the book: nothing to take in. A book that
    // went away is saved anew by the next Save.
    if (!now || now == m_doc.GetDiskStamp()) return;
    UserPort* port = m_doc.GetUserPort();
    const bool hadUnsaved = m_doc.IsModified();
    ConflictChoice choice = ConflictChoice::Report;
    const std::string name = NameOf(path);
    for (;;) {
        const DiskMerge m = m_doc.MergeWithFile(path, choice);
        if (m.status == DiskMergeStatus::Conflict && port) {
            const UserPort::ConflictAnswer answer = port->AskMergeConflict(
                res::Format(res::kMergeConflictQuestion, {name, ConflictsText(m.conflicts)}));
            if (answer == UserPort::ConflictAnswer::Cancel) return;
            choice = answer == UserPort::ConflictAnswer::KeepOurs ? ConflictChoice::Ours
                                                                  : ConflictChoice::Theirs;
            continue;
        }
        if (m.status == DiskMergeStatus::Done) {
            if (m.merged) m_refresh();
            // Marks not saved yet met another version: the user learns what came in.
            if (m.merged && hadUnsaved && port) port->Merged(MergeSummaryText(m.summary));
        }
        // Anything else (another book, another password, no book at all) is met at the
        // next Save, whose question says what happened to the file.
        return;
    }
}

void BookSync::OfferConflictCopies() {
    const std::string path = m_doc.GetPathName();
    if (path.empty()) return;
    const std::vector<std::string> copies = ConflictCopiesOf(path);
    if (copies.empty()) return;
    QString list;
    for (const std::string& c : copies)
        list += QString::fromStdString(NameOf(c)) + QLatin1Char('\n');
    QMessageBox box(
        QMessageBox::Question, QString::fromUtf8(res::kAppTitle),
        desktop::CountText(res::kConflictCopiesQuestion, static_cast<qlonglong>(copies.size()))
            .arg(QString::fromStdString(NameOf(path)), list),
        QMessageBox::Yes | QMessageBox::No, DialogOwner());
    box.setObjectName(QStringLiteral("ConflictCopiesBox"));
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() != QMessageBox::Yes) return;

    UserPort* port = m_doc.GetUserPort();
    std::vector<std::string> merged;
    MergeSummary total;
    total.twoWay = true;
    for (const std::string& copy : copies) {
        const std::string copyName = NameOf(copy);
        auto tell = [&](const char* text) {
            if (port) port->AfxMessageBox(res::Format(text, {copyName}), UserPort::Buttons::Ok);
        };
        // A copy that cannot be read is no book to merge either.
        const Outcome<FileBytes, std::exception_ptr> bytes = ReadWholeFile(copy);
        const Outcome<BookImage, ImageError> image =
            bytes ? ReadBookImage(bytes->bytes) : Outcome<BookImage, ImageError>(ImageError::Empty);
        if (!image) {
            tell(res::kMergeNotABook);
            continue;
        }
        if (!m_doc.OtherCopyReadable(*image)) {
            tell(res::kMergeOtherPassword);
            continue;
        }
        // A copy of unknown origin: two-way, every mark of both kept.
        ConflictChoice choice = ConflictChoice::Report;
        MergeResult r = MergeBooksTwoWay(ImageOfDoc(m_doc), *image, choice);
        if (r.status == MergeStatus::Conflict && port) {
            const UserPort::ConflictAnswer answer = port->AskMergeConflict(
                res::Format(res::kMergeConflictQuestion, {copyName, ConflictsText(r.conflicts)}));
            if (answer == UserPort::ConflictAnswer::Cancel) continue;
            choice = answer == UserPort::ConflictAnswer::KeepOurs ? ConflictChoice::Ours
                                                                  : ConflictChoice::Theirs;
            r = MergeBooksTwoWay(ImageOfDoc(m_doc), *image, choice);
        }
        if (r.status == MergeStatus::Full) {
            if (port)
                port->AfxMessageBox(res::Translated(res::kBookFullText), UserPort::Buttons::Ok);
            continue;
        }
        if (r.status != MergeStatus::Merged) continue;
        if (r.summary.oursChanged) {
            PutImageInDoc(r.book, m_doc);
            m_doc.SetModifiedFlag(true);
        }
        total.daysFromTheirs += r.summary.daysFromTheirs;
        total.marksFromTheirs += r.summary.marksFromTheirs;
        total.fieldsFromTheirs |= r.summary.fieldsFromTheirs;
        merged.push_back(copy);
    }
    if (merged.empty()) return;
    m_refresh();
    // The copies go only once what they brought is in the book's file.
    if (m_doc.IsModified() && !m_doc.MergeWithDiskAndSave()) return;
    for (const std::string& copy : merged) {
        if (!MoveCopyToBackups(copy, path) && port) {
            port->AfxMessageBox(res::Format(res::kConflictCopyKept, {NameOf(copy)}),
                                UserPort::Buttons::Ok);
        }
    }
    m_refresh();
    Rearm();
    if (port) port->Merged(MergeSummaryText(total));
}

}  // namespace telvaro::shell
