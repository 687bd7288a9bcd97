// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bars of the marks per month: one group of six bars (one per prayer, and a seventh for
// the make-up fasts when the months hold any) for each of the last 24 months, oldest at
// the left, with a legend, and month names and numbers in the widget's locale.
#include <QDate>
#include <QLocale>
#include <QStaticText>
#include <QWidget>
#include <array>

#include "book/program_values.h"

namespace telvaro::shell {

class MonthChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMonths = 24;

    explicit MonthChart(QWidget* parent = nullptr);

    // `months` and `fasts` oldest first; the last is the month of `lastMonth`.
    void SetData(const std::array<SixCounts, kMonths>& months, const QDate& lastMonth,
                 const std::array<std::int32_t, kMonths>& fasts = {});

    // The month of group `index` (0 = oldest), its first day.
    QDate MonthOf(int index) const;
    // "Aralık 2026: Sabah 3, Öğle 1, ..." for group `index`.
    QString MonthSummary(int index) const;
    // The colour of a prayer's bars and legend entry; the fasts' after the six.
    static QColor SlotColour(int slot);
    // Six, or seven with the fasts.
    int Series() const { return m_showFasts ? 7 : 6; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Geometry {
        QRect plot;  // where the bars stand
        double groupWidth;
        int legendHeight;
    };
    Geometry Layout() const;
    // The width of the widest short month name in the chart's font and locale.
    int WidestMonthName() const;
    // The twelve short month names laid out in the chart's font and locale, made again
    // when either has changed: measured for the size and drawn under the groups.
    const std::array<QStaticText, 12>& MonthNames() const;
    // The group under `x`, or -1.
    int GroupAt(int x) const;

    // The count of series `series` (a prayer, or 6 for the fasts) in month `index`.
    std::int32_t Count(int index, int series) const;

    std::array<SixCounts, kMonths> m_months{};
    std::array<std::int32_t, kMonths> m_fasts{};
    bool m_showFasts = false;
    QDate m_lastMonth;
    mutable std::array<QStaticText, 12> m_monthNames;
    mutable QFont m_monthNamesFont;
    mutable QLocale m_monthNamesLocale;
    mutable bool m_monthNamesMade = false;
    mutable int m_widestMonthName = 0;
};

}  // namespace telvaro::shell
