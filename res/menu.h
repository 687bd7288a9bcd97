// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu bar and its accelerator table.
#include <span>

namespace telvaro::res {

enum MenuFlags : unsigned {
    kSeparator = 1u << 0,
    kGrayed = 1u << 1,
};

struct MenuItem {
    const char* text;  // "\t" separates the shortcut label
    int command;
    unsigned flags;
    const char* name;  // object name of the action
};

struct PopupMenu {
    const char* text;
    std::span<const MenuItem> items;
    const char* name;
};

std::span<const PopupMenu> MainMenu();

struct Accelerator {
    const char* keys;  // portable key sequence text ("Ctrl+A", "Shift+Ins", ...)
    int command;
};

// In table order.
std::span<const Accelerator> Accelerators();

}  // namespace telvaro::res
