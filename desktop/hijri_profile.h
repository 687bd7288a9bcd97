// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's corrections of Hijri month starts, one per month, kept in the profile (they
// belong to where the user lives, not to a book).
#include <QSettings>

#include "book/hijri.h"

namespace telvaro::desktop {

HijriCorrections LoadHijriCorrections(QSettings& settings);
// Sets one month's shift; 0 removes it.
void SaveHijriCorrection(QSettings& settings, int hijriYear, int hijriMonth, int shift);

}  // namespace telvaro::desktop
