// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start-up: a plain Qt Widgets window of about the
// same make (a main window with a menu bar, a date picker, six check boxes, twelve
// figure boxes and a label), with none of the program's own work behind it. It ends
// the same way the program does under TELVARO_QUIT_AFTER_SHOW: right after its window's
// first paint (a quit queued at show() could run before anything was painted).
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include "startup_report.h"

namespace {

// Ends the program from the event loop right after the watched window's first paint, as
// the program's own watch does (shell/first_paint.cpp).
class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                startup::Report("shown_ns", startup::MonotonicNs());
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    for (const char* title : {"&File", "&Edit", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (const char* item : {"&New", "&Open...", "&Save", "E&xit"}) {
            menu->addAction(QString::fromLatin1(item));
        }
    }

    auto* form = new QWidget;
    auto* grid = new QGridLayout(form);
    auto* date = new QDateEdit(QDate::currentDate());
    date->setCalendarPopup(true);
    grid->addWidget(date, 0, 0, 1, 3);
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(new QCheckBox(QStringLiteral("Slot %1").arg(row + 1)), row + 1, 0);
        for (int col = 1; col <= 2; ++col) {
            auto* figure = new QLineEdit(QStringLiteral("0"));
            figure->setReadOnly(true);
            grid->addWidget(figure, row + 1, col);
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("untitled")), 7, 0, 1, 3);
    window.setCentralWidget(form);
    window.setFixedSize(window.sizeHint());
    QuitAfterFirstPaint quit;
    if (qEnvironmentVariableIsSet("TELVARO_QUIT_AFTER_SHOW")) window.installEventFilter(&quit);
    window.show();
    return qapp.exec();
}
