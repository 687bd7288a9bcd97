// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six prayer slots, in the order every six-element array of the program uses.

enum Vakit { Sabah = 0, Ogle = 1, Ikindi = 2, Aksam = 3, Yatsi = 4, Vitir = 5 };

namespace telvaro {

inline constexpr int kSlotCount = 6;

}  // namespace telvaro
