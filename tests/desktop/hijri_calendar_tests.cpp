// SPDX-License-Identifier: GPL-3.0-or-later
// The book's own Hijri arithmetic against Qt's Islamic civil calendar, which computes the
// same tabular calendar independently, and the month corrections kept in the profile.
#include <gtest/gtest.h>

#include <QCalendar>
#include <QDate>
#include <QSettings>
#include <chrono>

#include "book/hijri.h"
#include "desktop/hijri_profile.h"

using namespace telvaro;

namespace {

using namespace std::chrono;

sys_days Days(const QDate& d) {
    return sys_days{year_month_day{year{d.year()}, month{static_cast<unsigned>(d.month())},
                                   day{static_cast<unsigned>(d.day())}}};
}

QCalendar Civil() { return QCalendar(QCalendar::System::IslamicCivil); }

QDate Julian(int y, int m, int d) {
    return QCalendar(QCalendar::System::Julian).dateFromParts(y, m, d);
}

// Days across the centuries (Gregorian, proleptic before 1582) with the Hijri date both
// calendars must give them.
TEST(HijriCalendar, AgreesWithQtsIslamicCivilCalendarAcrossCenturies) {
    const QCalendar civil = Civil();
    ASSERT_TRUE(civil.isValid());
    struct Case {
        QDate day;
        HijriDate hijri;
    };
    const Case cases[] = {
        // Days whose Hijri dates history gives, in the Julian calendar of their time:
        // 1 Muharrem 1; 13 Rebiülevvel 11; 20 Cemaziyelevvel 857, the conquest of Istanbul.
        {Julian(622, 7, 16), {1, 1, 1}},
        {Julian(632, 6, 8), {11, 3, 13}},
        {Julian(1453, 5, 29), {857, 5, 20}},
        {QDate(1000, 1, 1), {390, 1, 15}},
        {QDate(1582, 10, 15), {990, 9, 17}},  // the first Gregorian day
        {QDate(1800, 3, 1), {1214, 10, 4}},
        {QDate(1900, 2, 28), {1317, 10, 27}},  // 1900 has no 29 February
        {QDate(1900, 3, 1), {1317, 10, 28}},
        {QDate(1999, 12, 9), {1420, 9, 1}},  // a Ramadan across a year end
        {QDate(2000, 1, 7), {1420, 9, 30}},
        {QDate(2000, 2, 29), {1420, 11, 24}},
        {QDate(2024, 3, 11), {1445, 9, 1}},
        {QDate(2100, 3, 1), {1523, 12, 19}},
        {QDate(2500, 12, 31), {1937, 2, 8}},
        {QDate(3000, 6, 15), {2451, 11, 21}},
    };
    for (const Case& c : cases) {
        const QCalendar::YearMonthDay qt = civil.partsFromDate(c.day);
        const std::string name = c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ((HijriDate{qt.year, qt.month, qt.day}), c.hijri) << name << " (Qt)";
        EXPECT_EQ(ToHijri(Days(c.day)), c.hijri) << name;
        EXPECT_EQ(FromHijri(c.hijri), Days(c.day)) << name;
    }
}

// Every day of five centuries, every month's length and every year's leap: the two agree
// on all of them, not only on the days picked above.
TEST(HijriCalendar, AgreesWithQtOnEveryDayAndMonth) {
    const QCalendar civil = Civil();
    ASSERT_TRUE(civil.isValid());
    for (QDate d(1700, 1, 1); d < QDate(2200, 1, 1); d = d.addDays(1)) {
        const QCalendar::YearMonthDay qt = civil.partsFromDate(d);
        const HijriDate ours = ToHijri(Days(d));
        ASSERT_EQ(ours, (HijriDate{qt.year, qt.month, qt.day}))
            << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(FromHijri(ours), Days(d)) << d.toString(Qt::ISODate).toStdString();
    }
    for (int y = 1; y <= 3000; ++y) {
        ASSERT_EQ(IsHijriLeapYear(y), civil.isLeapYear(y)) << y;
        for (int m = 1; m <= 12; ++m) {
            ASSERT_EQ(HijriMonthLength(y, m), civil.daysInMonth(m, y)) << y << "/" << m;
            ASSERT_EQ(HijriMonthStart(y, m), Days(civil.dateFromParts(y, m, 1))) << y << "/" << m;
        }
    }
}

// One month's correction in the profile, and a hand edit the rules do not allow passed over.
TEST(HijriProfile, KeepsOneShiftAMonthAndPassesOverBadEdits) {
    QSettings s;
    s.remove(QStringLiteral("HicriDuzeltme"));
    desktop::SaveHijriCorrection(s, 1445, 9, 1);
    desktop::SaveHijriCorrection(s, 1446, 10, -2);
    s.setValue(QStringLiteral("HicriDuzeltme/1447-09"), 3);  // beyond a sighting
    s.setValue(QStringLiteral("HicriDuzeltme/1447-13"), 1);  // no such month
    s.setValue(QStringLiteral("HicriDuzeltme/abc"), 1);      // no such key
    s.setValue(QStringLiteral("HicriDuzeltme/1448-09"), QStringLiteral("bir"));
    HijriCorrections c = desktop::LoadHijriCorrections(s);
    EXPECT_EQ(c.Of(1445, 9), 1);
    EXPECT_EQ(c.Of(1446, 10), -2);
    // Ramazan 1445 a day later needs nothing else; Şevval 1446 two days earlier moves the
    // months beside it, so that none is left 28 or 31 days long.
    EXPECT_EQ(c.startShift, (HijriCorrections{{{{1445, 9}, 1},
                                               {{1446, 8}, -1},
                                               {{1446, 9}, -1},
                                               {{1446, 10}, -2},
                                               {{1446, 11}, -1},
                                               {{1446, 12}, -1}}}
                                 .startShift));
    for (int m = 1; m <= 12; ++m) {
        for (int y : {1445, 1446}) {
            const int n = HijriMonthLength(y, m, c);
            EXPECT_TRUE(n == 29 || n == 30) << y << "/" << m << ": " << n;
        }
    }
    EXPECT_EQ(s.value(QStringLiteral("HicriDuzeltme/1445-09")).toInt(), 1);
    // Back to the tabular day: the key goes.
    desktop::SaveHijriCorrection(s, 1445, 9, 0);
    EXPECT_FALSE(s.contains(QStringLiteral("HicriDuzeltme/1445-09")));
    c = desktop::LoadHijriCorrections(s);
    EXPECT_EQ(c.Of(1445, 9), 0);
    s.remove(QStringLiteral("HicriDuzeltme"));
}

}  // namespace
