// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that can wait until the user sees the window: run once the window has been
// painted for the first time.
#include <QWidget>
#include <functional>

namespace telvaro::shell {

// Calls `then` once, from the event loop, right after `window`'s first paint (the whole
// paint of that turn done and on its way to the screen). To be called before the window
// is shown; nothing happens when `window` goes before it was painted.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

}  // namespace telvaro::shell
