// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates between the window's QDate and the book's calendar type.
#include <QDate>
#include <QLocale>
#include <QString>
#include <chrono>

namespace telvaro::shell {

inline std::chrono::year_month_day ToYmd(const QDate& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

// An invalid QDate for a day the book's arithmetic could not give.
inline QDate ToQDate(const std::chrono::year_month_day& d) {
    if (!d.ok()) return {};
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

// A day in the locale's short form with the year in full: "1/4/27" leaves the century of
// a birth date or of an old range to a guess.
inline QString FullYearShortFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

inline QString FullYearDate(const QDate& d, const QLocale& locale = QLocale()) {
    return locale.toString(d, FullYearShortFormat(locale));
}

}  // namespace telvaro::shell
