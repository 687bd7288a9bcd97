// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/first_paint.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace telvaro::shell {
namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            // After the paint event: the rest of the window is painted in the same turn,
            // and what was painted is flushed before the loop turns again.
            QTimer::singleShot(0, parent(), std::move(m_then));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then) {
    if (!window || !then) return;
    window->installEventFilter(new FirstPaintWatch(window, std::move(then)));
}

}  // namespace telvaro::shell
