// SPDX-License-Identifier: GPL-3.0-or-later
// What the recovery journal costs the window's thread while someone ticks: a book of
// 50,000 days (or the size given), a tick every 20 ms on random days, and every event the
// loop dispatches timed from its start to its end. Printed: the time of each tick on the
// thread (the mark written and the journal told), the longest event of the loop (a
// journal write is one), and for comparison the same with the whole book written and
// synced at every journal turn, as a journal without a log does.
//   telvaro_journal_stall [DAYS] [TICKS]
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "book/telvaro_doc.h"
#include "desktop/recovery_journal.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Times every event the loop hands out.
class TimedApp : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        const auto start = Clock::now();
        const bool done = QCoreApplication::notify(receiver, event);
        longest = std::max(longest, Clock::now() - start);
        return done;
    }
    Clock::duration longest{};
};

// The bench book has no password; the gate lets it through.
class OpenGate : public telvaro::PasswordGate {
public:
    std::optional<telvaro::TypedPassword> AskPassword() override { return CString(); }
    void EndProgram(const std::string&, const std::string&) override {}
};

struct Figures {
    std::vector<double> tickMs;
    double longestEventMs = 0;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

Figures Run(TimedApp& app, const QString& state, int days, int ticks, bool wholeBook) {
    using namespace telvaro;
    ProgramValues values;
    OpenGate gate;
    desktop::JournaledDoc doc(values, &gate);
    doc.OnNewDocument();
    for (int i = 0; i < days; ++i) {
        GunlukKayit k;
        k.m_nGun = i % 28 + 1;
        k.m_nAy = i / 28 % 12 + 1;
        k.m_nYil = 1900 + i / 336;
        doc.AppendRecord(k);
    }
    // Saved once and read back, as a book the user opened: the journal's first snapshot
    // then carries the file's bytes as its base, the largest write it makes.
    const std::string book = (state + QStringLiteral(".nmz")).toStdString();
    doc.SetKeepBackups(false);
    if (!doc.OnSaveDocument(book) || !doc.OnOpenDocument(book)) {
        std::fprintf(stderr, "the bench book could not be saved and read\n");
        std::exit(1);
    }
    desktop::RecoveryJournal journal(state);
    desktop::JournalKeeper keeper(journal, doc);
    doc.SetKeeper(&keeper);
    std::mt19937 rng(7);
    Figures f;
    int done = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto start = Clock::now();
        const auto index = static_cast<std::int32_t>(rng() % static_cast<unsigned>(days));
        const GunlukKayit& k = doc.Records()[index];
        doc.KaydiSec(k.m_nGun, k.m_nAy, k.m_nYil);
        std::array<bool, kSlotCount> marks{};
        marks[rng() % kSlotCount] = true;
        doc.IsaretleriYaz(marks);
        doc.SetModifiedFlag(true);
        if (wholeBook) journal.Write(doc);  // the old way: the whole book, synced, at once
        f.tickMs.push_back(Ms(Clock::now() - start));
        if (++done == ticks) {
            ticker.stop();
            QTimer::singleShot(2 * desktop::JournalKeeper::kDelayMs, &app, &QCoreApplication::quit);
        }
    });
    app.longest = {};
    ticker.start();
    app.exec();
    keeper.WriteNow();
    f.longestEventMs = Ms(app.longest);
    doc.SetKeeper(nullptr);
    keeper.Discarded();
    return f;
}

void Print(const char* what, const Figures& f) {
    std::printf(
        "%-34s ticks %4zu  tick median %7.3f ms  p99 %7.3f ms  max %7.3f ms  "
        "longest event %7.3f ms\n",
        what, f.tickMs.size(), Percentile(f.tickMs, 0.5), Percentile(f.tickMs, 0.99),
        Percentile(f.tickMs, 1.0), f.longestEventMs);
}

}  // namespace

int main(int argc, char** argv) {
    TimedApp app(argc, argv);
    const int days = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 300;
    // The state folder on the disk the program would use: beside the current folder.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/journal-bench-XXXXXX"));
    if (!dir.isValid()) return 1;
    std::printf("book of %d days, a tick every 20 ms\n", days);
    const Figures log = Run(app, dir.path() + "/log", days, ticks, false);
    const Figures whole = Run(app, dir.path() + "/whole", days, std::min(ticks, 100), true);
    Print("journal with a log of changed days", log);
    Print("whole book at every tick (baseline)", whole);
    // The targets: a tick at most 1 ms of the thread, no event of the loop over 16 ms
    // (a frame at 60 Hz); the ratio says what the log saves against the whole book.
    const double tick = Percentile(log.tickMs, 0.5);
    const bool met = tick <= 1.0 && log.longestEventMs <= 16.0;
    std::printf(
        "tick %.3f ms (target <= 1 ms), longest event %.3f ms (target <= 16 ms), "
        "%.2fx the whole book's longest event: %s\n",
        tick, log.longestEventMs, log.longestEventMs / whole.longestEventMs,
        met ? "met" : "MISSED");
    return met ? 0 : 1;
}
