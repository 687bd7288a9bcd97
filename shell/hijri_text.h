// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Hijri date as the user reads it: "9 Ramazan 1445" (in English, "9 Ramadan 1445").
#include <QDate>
#include <QString>

#include "book/hijri.h"

namespace telvaro::shell {

HijriDate HijriOf(const QDate& date, const HijriCorrections& corrections);
// Empty for a day the calendar does not reach.
QString HijriText(const QDate& date, const HijriCorrections& corrections);
QString HijriMonthText(int year, int month);

}  // namespace telvaro::shell
