// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/month_chart.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "book/vakit.h"
#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "res/strings.h"

namespace telvaro::shell {
namespace {

// Colours told apart also by people who do not see red and green apart: six for the
// prayers, and black for the fasts.
constexpr std::array<QRgb, kSlotCount + 1> kColours{0xE69F00, 0x56B4E9, 0x009E73, 0xCC79A7,
                                                    0x0072B2, 0xD55E00, 0x000000};

QString SeriesName(int series) {
    return desktop::Text(series < kSlotCount ? res::kSlotNames[series] : res::kProgressFastRow);
}

// A round step for the value axis: 1, 2 or 5 times a power of ten, giving about four lines.
int AxisStep(int top) {
    // Below this limit the calculation could give a fraction that the cast turns into 0, and a
    // step of 0 would break the division and the line loop in paintEvent.
    if (top <= 4) return 1;
    const double rough = top / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // For a top of 130, rough is 32.5 and power is 10; 10 and 20 are too small, so the step is 50.
    // For 37, rough is 9.25 and the step is 10.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= rough) return static_cast<int>(m * power);
    }
    return static_cast<int>(10 * power);
}

}  // namespace

MonthChart::MonthChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MonthChart"));
    setAccessibleName(desktop::Text(res::kProgressChartTitle));
    // The chart may grow in width, but its height stays at the size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

// The slot is not checked and must lie from 0 to VAKIT_SAYISI - 1. The table's entries carry no
// alpha; fromRgb ignores that and gives opaque colours.
QColor MonthChart::SlotColour(int slot) { return QColor::fromRgb(kColours[slot]); }

void MonthChart::SetData(const std::array<SixCounts, kMonths>& months, const QDate& lastMonth,
                         const std::array<std::int32_t, kMonths>& fasts) {
    m_months = months;
    m_fasts = fasts;
    m_showFasts = std::any_of(fasts.begin(), fasts.end(), [](std::int32_t n) { return n != 0; });
    m_lastMonth = QDate(lastMonth.year(), lastMonth.month(), 1);
    // Read as text by a screen reader: one line per month that has marks.
    QStringList lines;
    for (int i = 0; i < kMonths; ++i) {
        bool any = false;
        for (int v = 0; v < Series(); ++v) any |= Count(i, v) != 0;
        if (any) lines << MonthSummary(i);
    }
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
    update();
}

std::int32_t MonthChart::Count(int index, int series) const {
    const auto i = static_cast<std::size_t>(index);
    return series < kSlotCount ? m_months[i][static_cast<std::size_t>(series)] : m_fasts[i];
}

// The last index is m_lastMonth itself and index 0 lies kMonths - 1 months before it.
QDate MonthChart::MonthOf(int index) const { return m_lastMonth.addMonths(index - (kMonths - 1)); }

QString MonthChart::MonthSummary(int index) const {
    const QDate month = MonthOf(index);
    const QLocale l = locale();
    QStringList counts;
    for (int v = 0; v < Series(); ++v)
        counts << SeriesName(v) + QLatin1Char(' ') + l.toString(Count(index, v));
    return desktop::Text(res::kProgressChartMonth)
        .arg(locale().standaloneMonthName(month.month(), QLocale::LongFormat) + QLatin1Char(' ') +
                 QString::number(month.year()),
             counts.join(QStringLiteral(", ")));
}

const std::array<QStaticText, 12>& MonthChart::MonthNames() const {
    const QFont f = font();
    const QLocale l = locale();
    if (!m_monthNamesMade || m_monthNamesFont != f ||
        m_monthNamesFont.resolveMask() != f.resolveMask() || m_monthNamesLocale != l) {
        m_monthNamesMade = true;
        m_monthNamesFont = f;
        m_monthNamesLocale = l;
        m_widestMonthName = 0;
        for (int m = 1; m <= 12; ++m) {
            QStaticText& name = m_monthNames[static_cast<std::size_t>(m - 1)];
            name = QStaticText(l.standaloneMonthName(m, QLocale::ShortFormat));
            name.setTextFormat(Qt::PlainText);
            name.prepare(QTransform(), f);
            m_widestMonthName =
                std::max(m_widestMonthName, static_cast<int>(std::ceil(name.size().width())));
        }
    }
    return m_monthNames;
}

int MonthChart::WidestMonthName() const {
    MonthNames();
    return m_widestMonthName;
}

QSize MonthChart::minimumSizeHint() const {
    const QFontMetrics fm(font());
    // Six bars of three pixels per month at the least, tall enough to compare; the month
    // names then go under every second or third group.
    return {kMonths * (6 * 3 + 4) + fm.horizontalAdvance(QStringLiteral("00000")) + 8,
            fm.height() * 14};
}

QSize MonthChart::sizeHint() const {
    const QFontMetrics fm(font());
    // Room under each group for its short month name.
    const int group = std::max(WidestMonthName() + 4, 6 * 3 + 4);
    return {kMonths * group + fm.horizontalAdvance(QStringLiteral("00000")) + 8, fm.height() * 14};
}

// Worked out afresh from the current size and font. Painting and GroupAt both use it, so the
// pointer is matched to the groups as drawn.
MonthChart::Geometry MonthChart::Layout() const {
    const QFontMetrics fm(font());
    const int legend = fm.height() + 8;
    const int axis = fm.horizontalAdvance(QStringLiteral("00000")) + 6;
    // Below the bars: the month names, and the year under each January and the first month.
    const QRect plot(axis, legend + fm.height() / 2, width() - axis - 4,
                     height() - legend - fm.height() / 2 - 2 * fm.height() - 6);
    // The group width stays a fraction so that rounding errors don't add up: at 30.4 pixels, group
    // 10 starts 304 pixels in, not 300.
    return {plot, plot.width() / double(kMonths), legend};
}

// Gives -1 outside the plot's width. Only x counts, so the legend and the month names above and
// below a group belong to it too. With the plot's left at 50 and groups of 40, x = 135 gives group
// 2.
int MonthChart::GroupAt(int x) const {
    const Geometry g = Layout();
    if (x < g.plot.left() || x >= g.plot.right()) return -1;
    return std::clamp(static_cast<int>((x - g.plot.left()) / g.groupWidth), 0, kMonths - 1);
}

bool MonthChart::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int group = GroupAt(help->pos().x());
        if (group >= 0 && m_lastMonth.isValid()) {
            QToolTip::showText(help->globalPos(), MonthSummary(group), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(e);
}

void MonthChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    const QFontMetrics fm(font());
    const Geometry g = Layout();

    // Legend, in slot order.
    int x = g.plot.left();
    for (int v = 0; v < Series(); ++v) {
        const QString name = SeriesName(v);
        const QRect swatch(x, 4 + (fm.height() - 10) / 2, 10, 10);
        p.fillRect(swatch, SlotColour(v));
        p.setPen(pal.color(QPalette::Text));
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.drawText(QPoint(x + 14, 4 + fm.ascent()), name);
        x += 14 + fm.horizontalAdvance(name) + 14;
    }

    int top = 0;
    for (int i = 0; i < kMonths; ++i) {
        for (int v = 0; v < Series(); ++v) top = std::max(top, Count(i, v));
    }
    const int step = AxisStep(std::max(top, 1));
    const int axisTop = ((std::max(top, 1) + step - 1) / step) * step;
    auto yOf = [&](double value) {
        return g.plot.bottom() - static_cast<int>(std::lround(value * g.plot.height() / axisTop));
    };

    // Value lines and their numbers.
    QColor gridColour = pal.color(QPalette::Text);
    gridColour.setAlpha(50);
    for (int value = 0; value <= axisTop; value += step) {
        const int y = yOf(value);
        // Lines one pixel high as rectangles: the same pixels as a pen's line, without the
        // pen's stroking.
        p.fillRect(QRect(QPoint(g.plot.left(), y), QPoint(g.plot.right(), y)), gridColour);
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRect(0, y - fm.height() / 2, g.plot.left() - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, locale().toString(value));
    }

    // The bars: six (or seven) side by side per month, a gap between months.
    const double gap = std::max(2.0, g.groupWidth * 0.15);
    // Month names under every group when they fit, else under every second or third.
    const int nameEvery =
        std::max(1, static_cast<int>(std::ceil((WidestMonthName() + 4) / g.groupWidth)));
    const double bar = (g.groupWidth - gap) / Series();
    const std::array<QStaticText, 12>& names = MonthNames();
    for (int i = 0; i < kMonths; ++i) {
        const double left = g.plot.left() + i * g.groupWidth + gap / 2;
        for (int v = 0; v < Series(); ++v) {
            const std::int32_t n = std::max(0, Count(i, v));
            if (n == 0) continue;
            const int x0 = static_cast<int>(std::lround(left + v * bar));
            const int x1 = static_cast<int>(std::lround(left + (v + 1) * bar));
            const int y = yOf(n);
            p.fillRect(QRect(QPoint(x0, y), QPoint(std::max(x0, x1 - 1), g.plot.bottom())),
                       SlotColour(v));
        }
        // Month name, and the year where a year begins or the chart does.
        if (!m_lastMonth.isValid()) continue;
        const QDate month = MonthOf(i);
        const QRect cell(static_cast<int>(g.plot.left() + i * g.groupWidth), g.plot.bottom() + 3,
                         static_cast<int>(g.groupWidth), fm.height());
        p.setPen(pal.color(QPalette::Text));
        if ((kMonths - 1 - i) % nameEvery == 0) {
            const QStaticText& name = names[static_cast<std::size_t>(month.month() - 1)];
            const QSize size(static_cast<int>(std::ceil(name.size().width())), fm.height());
            p.drawStaticText(
                QStyle::alignedRect(layoutDirection(), Qt::AlignHCenter | Qt::AlignTop, size,
                                    cell.adjusted(-cell.width(), 0, cell.width(), 0))
                    .topLeft(),
                name);
        }
        if (month.month() == 1 || i == 0) {
            p.drawText(cell.translated(0, fm.height()).adjusted(0, 0, fm.height() * 2, 0),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(month.year()));
        }
    }
    p.fillRect(
        QRect(QPoint(g.plot.left(), g.plot.bottom()), QPoint(g.plot.right(), g.plot.bottom())),
        pal.color(QPalette::Text));
}

}  // namespace telvaro::shell
