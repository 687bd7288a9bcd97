// SPDX-License-Identifier: GPL-3.0-or-later
// The backups window of the largest book (50,000 days) with many backups: how long it
// takes from the command to a painted list, beside reading the same book once in the
// same run.
//
//   open_backups BOOK COPIES [--wait-filled]
//
// BOOK is a book written by open_largest --write-book (its password is answered in
// code). The book's backup folder, under $XDG_DATA_HOME, is given COPIES backups first
// when it has fewer: second names of the book's own file, one a minute back from now,
// so that they cost no room. Prints key=value lines on stdout:
//   read_ns     the book opened through the document once
//   plain_ns    a plain dialog with a list of as many rows, made, shown and painted
//               first (the yardstick; it also bears what a process's first window costs)
//   window_ns   the backups window made, shown and its list painted
//   filled_ns   with --wait-filled, until every row holds its copy's figures
//   copies      the rows listed
// Summaries the window keeps beside the copies stay for the next run, as they would for
// a user; remove the folder to measure a first opening.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QTreeWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "book/telvaro_doc.h"
#include "frame/backups.h"
#include "shell/backups_window.h"
#include "shell/shell_resources.h"
#include "startup_report.h"

using namespace telvaro;

namespace {

const CString kPassword = "defter";

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "open_backups: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

class CodeGate : public PasswordGate {
public:
    std::optional<TypedPassword> AskPassword() override { return kPassword; }
    void EndProgram(const std::string& text, const std::string&) override {
        Fail("the book was refused at the password gate: " + text);
    }
};

class SilentPort : public UserPort {
public:
    Answer AfxMessageBox(const std::string& text, Buttons) override { Fail("message: " + text); }
    std::optional<std::string> PromptSaveAsFileName(const std::string&) override {
        Fail("asked for a file name");
    }
};

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

void WaitFor(const std::function<bool()>& condition, const char* what, int seconds) {
    const std::int64_t last = startup::MonotonicNs() + std::int64_t{seconds} * 1000000000;
    while (!condition()) {
        if (startup::MonotonicNs() > last) Fail(std::string("timed out waiting for ") + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void MakeCopies(const std::string& book, std::size_t copies) {
    std::size_t have = ListBackups(book).size();
    if (have >= copies) return;
    const Outcome<std::string> made = BackupFolderOf(book, true);
    if (!made) Fail("no backup folder: " + std::string(std::strerror(made.Error())));
    const std::string& folder = *made;
    const BackupTime now = BackupNow();
    for (std::size_t i = 0; have < copies; ++i) {
        const std::string copy =
            folder + "/" +
            BackupFileName(now - static_cast<BackupTime>(i + 1) * 60 * kMicrosPerSecond);
        if (::link(book.c_str(), copy.c_str()) == 0) ++have;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Fail("usage: open_backups BOOK COPIES [--wait-filled]");
    const std::string book = argv[1];
    const auto copies = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
    const bool waitFilled = argc > 3 && std::strcmp(argv[3], "--wait-filled") == 0;
    MakeCopies(book, copies);

    QApplication qapp(argc, argv);
    telvaro::shell::SetUpApplication(qapp);

    ProgramValues values;
    CodeGate gate;
    SilentPort port;
    CTelvaroDoc doc(values, &gate);
    doc.Attach(&port, nullptr);
    const std::int64_t r0 = startup::MonotonicNs();
    if (!doc.OnOpenDocument(book)) Fail("the book did not open");
    const std::int64_t r1 = startup::MonotonicNs();
    doc.SetPathName(book, false);

    // The yardstick, shown first: a plain dialog with a list of the same size, so that
    // what the first window of a process costs (fonts, style) is not the window's.
    std::int64_t plain = 0;
    {
        PaintCounter plainCounter;
        const std::int64_t p0 = startup::MonotonicNs();
        QDialog dialog;
        auto* tree = new QTreeWidget(&dialog);
        tree->setColumnCount(5);
        QList<QTreeWidgetItem*> items;
        for (std::size_t i = 0; i < copies; ++i) {
            items.push_back(new QTreeWidgetItem(
                QStringList{QString::number(i), QStringLiteral("50000"), QStringLiteral("150000"),
                            QStringLiteral("+0 / −0"), QStringLiteral("+0 / −0")}));
        }
        tree->addTopLevelItems(items);
        tree->viewport()->installEventFilter(&plainCounter);
        dialog.resize(640, 360);
        dialog.show();
        WaitFor([&] { return plainCounter.paints > 0; }, "the plain list to be painted", 60);
        plain = startup::MonotonicNs() - p0;
    }

    PaintCounter counter;
    const std::int64_t t0 = startup::MonotonicNs();
    telvaro::shell::BackupsWindow window(doc, {kPassword}, nullptr);
    window.List()->viewport()->installEventFilter(&counter);
    window.show();
    WaitFor([&] { return counter.paints > 0; }, "the list to be painted", 60);
    const std::int64_t t1 = startup::MonotonicNs();
    const int rows = window.List()->topLevelItemCount();
    if (static_cast<std::size_t>(rows) < copies) Fail("the window listed fewer copies");
    std::int64_t t2 = t1;
    if (waitFilled) {
        WaitFor([&] { return window.PendingRows() == 0; }, "every row to be filled", 600);
        t2 = startup::MonotonicNs();
        const QString days = window.List()->topLevelItem(rows - 1)->text(1);
        if (days != QString::number(KAYIT_KAPASITE)) {
            Fail("the oldest copy shows " + days.toStdString() + " days");
        }
    }
    std::printf("read_ns=%lld\nplain_ns=%lld\nwindow_ns=%lld\nfilled_ns=%lld\ncopies=%d\n",
                static_cast<long long>(r1 - r0), static_cast<long long>(plain),
                static_cast<long long>(t1 - t0), static_cast<long long>(t2 - t0), rows);
    return 0;
}
