// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/hijri_profile.h"

#include <QRegularExpression>

namespace telvaro::desktop {
namespace {

// Loading and saving must use the same group; under another name, corrections already in a profile
// would no longer be found.
constexpr const char* kGroup = "HicriDuzeltme";

// Year 1446, month 9 gives "1446-09". The zero before the month matters: the pattern in
// LoadHijriCorrections takes exactly two month digits.
QString Key(int year, int month) {
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

}  // namespace

HijriCorrections LoadHijriCorrections(QSettings& settings) {
    HijriCorrections c;
    static const QRegularExpression kKey(QStringLiteral("^(\\d{1,4})-(\\d{2})$"));
    settings.beginGroup(QLatin1StringView(kGroup));
    for (const QString& key : settings.childKeys()) {
        const QRegularExpressionMatch m = kKey.match(key);
        bool ok = false;
        const int shift = settings.value(key).toInt(&ok);
        const int year = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
        // A hand edit outside the rules is passed over, not guessed at.
        if (!ok || year < kFirstHijriYear || month < 1 || month > 12 || shift == 0 ||
            shift < -kMaxHijriCorrection || shift > kMaxHijriCorrection) {
            continue;
        }
        c.startShift[{year, month}] = shift;
    }
    settings.endGroup();
    // Each month as the user set it, its neighbours moved as far as keeps every month 29
    // or 30 days long: a profile of an earlier version, or edited by hand, may name one
    // month alone, which would leave the one before it 28 or 31 days.
    HijriCorrections whole;
    for (const auto& [ym, shift] : c.startShift)
        whole = WithMonthShift(whole, ym.first, ym.second, shift);
    return whole;
}

// The range of the shift is the caller's to keep: one beyond kMaxHijriCorrection is written but
// passed over at the next load.
void SaveHijriCorrection(QSettings& settings, int hijriYear, int hijriMonth, int shift) {
    settings.beginGroup(QLatin1StringView(kGroup));
    if (shift == 0) {
        settings.remove(Key(hijriYear, hijriMonth));
    } else {
        settings.setValue(Key(hijriYear, hijriMonth), shift);
    }
    // Closes the group, so that the caller's next keys do not land inside it.
    settings.endGroup();
    settings.sync();
}

}  // namespace telvaro::desktop
