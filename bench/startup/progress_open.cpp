// SPDX-License-Identifier: GPL-3.0-or-later
// The first opening of the progress window, beside a plain Qt window of the same make:
// a top-level window with a table of nine columns by seven rows of text and two
// buttons, with none of the program's work behind it. Both are made, shown and painted
// offscreen (on a 1920 x 1080 screen unless QT_QPA_PLATFORM says otherwise) in one
// process, in pairs whose order alternates, so that both see the same machine; the
// figure is the median of the per-pair ratios.
//
//   progress_open [--runs N] [--warmups N] [--target R] [--only progress|plain]
//
// Prints the medians (microseconds) and the ratio; exit status 1 when the ratio is not
// below the target (2 unless told). --only opens one of the two, warmups + runs times,
// and prints its median alone: for a profiler's view of one window.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "book/telvaro_doc.h"
#include "shell/progress_window.h"
#include "shell/shell_resources.h"

using namespace telvaro;

namespace {

// Notes the first paint of a window.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Shows `window`, turns the event loop until it has painted, and gives the time from
// `start` on; the window is gone afterwards.
qint64 ShowAndPaint(QElapsedTimer& start, std::unique_ptr<QWidget> window) {
    PaintWatch watch;
    window->installEventFilter(&watch);
    window->show();
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (start.elapsed() > 10000) {
            std::fprintf(stderr, "progress_open: the window never painted\n");
            std::exit(2);
        }
    }
    // The pass that painted the window painted its children too.
    const qint64 ns = start.nsecsElapsed();
    window.reset();
    QCoreApplication::processEvents();
    return ns;
}

std::unique_ptr<QWidget> PlainWindow() {
    auto w = std::make_unique<QWidget>(nullptr, Qt::Window);
    w->setWindowTitle(QStringLiteral("Plain"));
    auto* grid = new QGridLayout;
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 9; ++col) {
            grid->addWidget(new QLabel(QStringLiteral("%1.%2").arg(row * 1000 + col).arg(col)), row,
                            col);
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton(QStringLiteral("Change...")));
    buttons->addWidget(new QPushButton(QStringLiteral("Close")));
    auto* layout = new QVBoxLayout(w.get());
    layout->addLayout(grid);
    layout->addLayout(buttons);
    return w;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 31, warmups = 5;
    double target = 2.0;
    const char* only = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--warmups")) warmups = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--target")) target = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    }
    // Offscreen on a screen of a usual desktop's size: the platform's own 800 x 600 is
    // smaller than the window, which would then open with a scroll bar no desktop shows.
    QTemporaryDir screenDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screenDir.isValid()) {
        QFile config(screenDir.filePath(QStringLiteral("screen.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920,
                "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    shell::SetUpApplication(qapp);

    // Ten years of days, some marked, and a debt: every column and every month has
    // figures. The window's cost does not depend on the book's size.
    ProgramValues values;
    CTelvaroDoc doc(values);
    doc.OnNewDocument();
    const QDate today = QDate::currentDate();
    for (int i = 0; i < 3650; ++i) {
        const QDate d = today.addDays(i - 3649);
        GunlukKayit k;
        k.m_nGun = d.day();
        k.m_nAy = d.month();
        k.m_nYil = d.year();
        for (int v = 0; v < kSlotCount; ++v) k.Mark(static_cast<Vakit>(v)) = (i + v) % 3 == 0;
        doc.AppendRecord(k);
    }
    doc.SetDebt(SixCounts{20000, 20000, 20000, 20000, 20000, 20000});

    auto plain = [] {
        QElapsedTimer t;
        t.start();
        return ShowAndPaint(t, PlainWindow());
    };
    auto progress = [&doc] {
        QElapsedTimer t;
        t.start();
        return ShowAndPaint(t, std::make_unique<shell::ProgressWindow>(doc, nullptr));
    };
    if (only) {
        const bool plainOnly = !std::strcmp(only, "plain");
        std::vector<double> ns;
        for (int i = 0; i < warmups + runs; ++i) {
            const qint64 t = plainOnly ? plain() : progress();
            if (i >= warmups) ns.push_back(static_cast<double>(t));
        }
        std::printf("%s window first open: %.0f us (median of %d)\n",
                    plainOnly ? "plain" : "progress", Median(ns) / 1000, runs);
        return 0;
    }
    std::vector<double> plainNs, progressNs, ratios;
    for (int i = 0; i < warmups + runs; ++i) {
        qint64 a, b;
        if (i % 2) {
            a = plain();
            b = progress();
        } else {
            b = progress();
            a = plain();
        }
        if (i < warmups) continue;
        plainNs.push_back(static_cast<double>(a));
        progressNs.push_back(static_cast<double>(b));
        ratios.push_back(static_cast<double>(b) / static_cast<double>(a));
    }
    const double ratio = Median(ratios);
    std::printf("progress window first open: %.0f us (median of %d)\n", Median(progressNs) / 1000,
                runs);
    std::printf("plain window of the same make: %.0f us\n", Median(plainNs) / 1000);
    std::printf("ratio (median of paired ratios): %.2fx, target < %.2fx: %s\n", ratio, target,
                ratio < target ? "met" : "MISSED");
    return ratio < target ? 0 : 1;
}
