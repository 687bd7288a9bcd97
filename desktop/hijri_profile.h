// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's corrections of Hijri month starts, one per month, kept in the profile (they
// belong to where the user lives, not to a book).
#include <QSettings>

#include "book/hijri.h"

namespace telvaro::desktop {

// The months named in the profile, and the months beside them as far as they must move
// for every month to stay 29 or 30 days long.
HijriCorrections LoadHijriCorrections(QSettings& settings);
// Sets one month's shift; 0 removes it.
void SaveHijriCorrection(QSettings& settings, int hijriYear, int hijriMonth, int shift);

}  // namespace telvaro::desktop
