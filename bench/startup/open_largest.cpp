// SPDX-License-Identifier: GPL-3.0-or-later
// The largest book the program allows (50,000 days), opened through the program's own
// opening path: the application object of the window program, its main window already
// up on a new book, then Open on the file, with the password answered in code through
// the book's gate, up to the form painting the new figures.
//
//   open_largest --write-book PATH   writes the book: 50,000 consecutive days ending
//                                    today, so that selecting today's record at the end
//                                    of the opening scans the whole table.
//   open_largest PATH                opens it and prints, on stdout, key=value lines:
//                                    open_ns (Open called .. figures painted),
//                                    open_call_ns (the call alone), records, maxrss_kb.
//
// The figures shown are checked against counts taken from the file's bytes directly,
// so a failed or partial opening never passes for a fast one. Any modal window that
// appears (a message, a prompt) ends the run with an error instead of waiting.
#include <sys/resource.h>

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "book/telvaro_doc.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/main_frame.h"
#include "shell/shell_resources.h"
#include "shell/telvaro_app.h"
#include "startup_report.h"

using namespace telvaro;

namespace {

// The book's password; the gate below answers it.
const CString kPassword = "defter";
constexpr SixCounts kInitialValues{120, 95, 80, 77, 60, 40};

[[noreturn]] void Fail(const std::string& why, int status = 1) {
    std::fprintf(stderr, "open_largest: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(status);
}

class CodeGate : public PasswordGate {
public:
    std::optional<TypedPassword> AskPassword() override {
        ++asked;
        return kPassword;
    }
    void EndProgram(const std::string& text, const std::string&) override {
        Fail("the book was refused at the password gate: " + text, 4);
    }
    int asked = 0;
};

class SilentPort : public UserPort {
public:
    Answer AfxMessageBox(const std::string& text, Buttons) override {
        Fail("message while writing the book: " + text);
    }
    std::optional<std::string> PromptSaveAsFileName(const std::string&) override {
        Fail("asked for a file name while writing the book");
    }
};

int WriteBook(const std::string& path) {
    ProgramValues app;
    SilentPort port;
    CTelvaroDoc doc(app);
    doc.Attach(&port, nullptr);
    app.m_strGecerliSifre = kPassword;
    app.m_aIlkDegerler = kInitialValues;
    const QDate today = QDate::currentDate();
    std::uint32_t x = 12345;
    for (std::int32_t i = 0; i < KAYIT_KAPASITE; ++i) {
        const QDate d = today.addDays(static_cast<qint64>(i) - (KAYIT_KAPASITE - 1));
        GunlukKayit k;
        k.m_nGun = d.day();
        k.m_nAy = d.month();
        k.m_nYil = d.year();
        for (int v = 0; v < kSlotCount; ++v) {
            x = x * 1103515245u + 12345u;
            k.Mark(static_cast<Vakit>(v)) = static_cast<std::int32_t>((x >> 16) & 1u);
        }
        doc.AppendRecord(k);
    }
    return doc.OnSaveDocument(path) ? 0 : 1;
}

// The figures the form must show for the file, counted from its bytes without the
// program's reader: totals (marks equal to 1, plus the initial value) and this month.
struct Expected {
    std::int64_t records = 0;
    std::array<std::int64_t, kSlotCount> month{};
    std::array<std::int64_t, kSlotCount> total{};
};

// Its own decoding, not frame/little_endian.h: the figures it checks come from the
// program's reader, and a count made apart from that reader is what checks them.
std::int32_t Le32(const unsigned char* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Streams the file body by body, so that counting adds nothing to the peak memory the
// measurement reports.
Expected CountFromFile(const std::string& path, const QDate& today) {
    std::ifstream in(path, std::ios::binary);
    unsigned char length = 0;
    if (!in.read(reinterpret_cast<char*>(&length), 1) || length == 0xFF) {
        Fail("not a book written by --write-book: " + path);
    }
    unsigned char begin[255 + 28];
    if (!in.read(reinterpret_cast<char*>(begin), length + 28)) Fail("book too short: " + path);
    const unsigned char* counts = begin + length;
    Expected e;
    e.records = Le32(counts);
    for (int v = 0; v < kSlotCount; ++v) e.total[v] = Le32(counts + 4 + 4 * v);
    unsigned char g[36];
    std::int64_t readBytes = 0;
    while (in.read(reinterpret_cast<char*>(g), sizeof g)) {
        ++readBytes;
        const bool month = Le32(g + 4) == today.month() && Le32(g + 8) == today.year();
        for (int v = 0; v < kSlotCount; ++v) {
            const bool marked = Le32(g + 12 + 4 * v) == 1;
            e.total[v] += marked;
            e.month[v] += marked && month;
        }
    }
    if (in.gcount() != 0 || readBytes != e.records) {
        Fail("book length does not match its record count: " + path);
    }
    return e;
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

void WaitFor(const std::function<bool()>& condition, const char* what) {
    const std::int64_t last = startup::MonotonicNs() + std::int64_t{20} * 1000000000;
    while (!condition()) {
        if (startup::MonotonicNs() > last) Fail(std::string("timed out waiting for ") + what);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

int OpenBook(int argc, char** argv, const std::string& path) {
    // The same set-up as the program's main().
    QApplication qapp(argc, argv);
    telvaro::shell::SetUpApplication(qapp);

    CTelvaroApp app;
    CodeGate gate;
    app.Document().SetPasswordGate(&gate);

    // A modal window would wait for a person who is not there: report it and stop.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            Fail(std::string("a modal window appeared: ") + w->metaObject()->className() +
                 (box ? " \"" + box->text().toStdString() + "\"" : std::string()));
        }
    });
    watcher.start(20);

    CMainFrame* frame = app.MainFrame();
    std::array<QLineEdit*, kSlotCount> month{}, total{};
    for (int v = 0; v < kSlotCount; ++v) {
        month[v] = frame->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_BUAY_SABAH + v));
        total[v] = frame->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(IDC_TOPLAM_SABAH + v));
        if (!month[v] || !total[v]) Fail("a figure box of the form was not found");
    }
    // The last figure box is painted with the others once the form updates.
    PaintCounter counter;
    total[kSlotCount - 1]->installEventFilter(&counter);
    if (!app.InitInstance({})) Fail("the program did not start on a new book");
    // The moment the program itself would end under TELVARO_QUIT_AFTER_SHOW: the window's
    // first paint (its last figure box is painted in the same turn).
    WaitFor([&] { return counter.paints > 0; }, "the new book's form to be painted");
    startup::Report("shown_ns", startup::MonotonicNs());
    // What the start leaves until that paint (the desktop registration, the open-request
    // socket) is done before the user could reach the menu: it is no part of the opening.
    WaitFor([&] { return app.ShownWorkDone() && app.OpenRequestsSettled(); },
            "the start's work after its first paint");

    counter.paints = 0;
    const std::int64_t t0 = startup::MonotonicNs();
    const bool opened = app.OpenDocumentFile(QString::fromLocal8Bit(path.c_str()));
    const std::int64_t t1 = startup::MonotonicNs();
    if (!opened) Fail("the book did not open");
    WaitFor([&] { return counter.paints > 0; }, "the opened book's form to be painted");
    const std::int64_t t2 = startup::MonotonicNs();

    const Expected expected = CountFromFile(path, QDate::currentDate());
    const CTelvaroDoc& doc = app.Document();
    if (gate.asked != 1) Fail("the password was not asked exactly once");
    if (doc.RecordCount() != expected.records) Fail("the book was read short");
    if (doc.GetPathName().empty() || doc.IsModified()) Fail("the book did not take its file");
    for (int v = 0; v < kSlotCount; ++v) {
        if (month[v]->text() != QString::number(expected.month[v]) ||
            total[v]->text() != QString::number(expected.total[v])) {
            Fail("slot " + std::to_string(v) + " shows " + month[v]->text().toStdString() + " / " +
                 total[v]->text().toStdString() + ", the file holds " +
                 std::to_string(expected.month[v]) + " / " + std::to_string(expected.total[v]));
        }
    }

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("open_ns=%lld\nopen_call_ns=%lld\nrecords=%lld\nmaxrss_kb=%ld\n",
                static_cast<long long>(t2 - t0), static_cast<long long>(t1 - t0),
                static_cast<long long>(doc.RecordCount()), ru.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-book") return WriteBook(argv[2]);
    if (argc == 2 && argv[1][0] != '-') return OpenBook(argc, argv, argv[1]);
    std::fprintf(stderr, "usage: %s --write-book PATH | %s PATH\n", argv[0], argv[0]);
    return 2;
}
