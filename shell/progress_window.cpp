// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/progress_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "book/kaza_debt.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/strings.h"
#include "shell/chrono_dates.h"
#include "shell/ledger_progress.h"
#include "shell/month_chart.h"

namespace telvaro::shell {
namespace {

// Builds a window of progress figures once and refills it whenever the book changes. The
// constructor lays out one row per prayer, the ledger rows, the chart and the buttons, all without
// figures. Refresh takes a single summary of the book and spreads it over labels, bars, ledger and
// chart. A stale flag puts that work off while the window is hidden, and the first show fills the
// figures before it measures the window.
QString Tr(const char* text) { return desktop::Text(text); }

// Numbers and dates follow Turkish rules whatever the system's locale is: 1234 is written "1.234".
const QLocale& Turkish() {
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// The object name carries the row number, so one figure can be found among its like. The text can
// be selected with mouse or keyboard for copying.
QLabel* Figure(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return l;
}

QString Count(qint64 n) { return Turkish().toString(n); }

// "24 (günde 0,8)": the marks of the period and their daily average.
QString Pace(std::int32_t marks, int days) {
    // The cast keeps the fraction: 24 marks in 30 days give 0.8, where whole-number division would
    // give 0.
    return Tr(res::kProgressPace)
        .arg(Count(marks), Turkish().toString(static_cast<double>(marks) / days, 'f', 1));
}

}  // namespace

// The document is held by reference and must outlive the window. The date is a function, not a
// value, so a window left open past midnight gets the new day at its next refresh.
ProgressWindow::ProgressWindow(CTelvaroDoc& doc, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_doc(doc),
      m_today([] { return QDate::currentDate(); }) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(Tr(res::kProgressCaption));
    // Escape closes it, as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // The order is the column order. Column 0 holds the prayer names, so cells[c] below belongs
    // under headers[c + 1]; a new column must be added to both arrays and to their counts.
    const char* headers[] = {
        res::kProgressPrayer,    res::kProgressOwed,     res::kProgressDone,
        res::kProgressRemaining, res::kProgressBar,      res::kProgressLast30,
        res::kProgressLast365,   res::kProgressFinish30, res::kProgressFinish365};
    std::array<QLabel*, 9> head{};
    for (int c = 0; c < 9; ++c) {
        head[c] = new QLabel(QStringLiteral("<b>%1</b>").arg(Tr(headers[c]).toHtmlEscaped()));
        head[c]->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grid->addWidget(head[c], 0, c);
    }
    head[4]->setAlignment(Qt::AlignHCenter);
    // Between them the two lists cover columns 1, 3, 4, 7 and 8, which mean nothing without a
    // debt. The done and pace columns are always shown.
    m_debtHeaders = {head[1], head[3], head[4], head[7]};
    m_finishHeaders = {head[7], head[8]};
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        const QString name = desktop::Text(res::kSlotNames[v]);
        grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(name)), v + 1, 0);
        Row& r = m_rows[static_cast<std::size_t>(v)];
        r.owed = Figure(this, QStringLiteral("owed%1").arg(v));
        r.done = Figure(this, QStringLiteral("done%1").arg(v));
        r.remaining = Figure(this, QStringLiteral("remaining%1").arg(v));
        r.bar = new QProgressBar(this);
        r.bar->setObjectName(QStringLiteral("bar%1").arg(v));
        // The bar counts in tenths of a percent, matching the share times 1000 that Refresh sets.
        r.bar->setRange(0, 1000);
        r.bar->setAccessibleName(name + QLatin1Char(' ') + Tr(res::kProgressBar));
        r.bar->setMinimumWidth(120);
        r.last30 = Figure(this, QStringLiteral("last30_%1").arg(v));
        r.last365 = Figure(this, QStringLiteral("last365_%1").arg(v));
        r.finish30 = Figure(this, QStringLiteral("finish30_%1").arg(v));
        r.finish365 = Figure(this, QStringLiteral("finish365_%1").arg(v));
        QWidget* cells[] = {r.owed,   r.done,    r.remaining, r.bar,
                            r.last30, r.last365, r.finish30,  r.finish365};
        for (int c = 0; c < 8; ++c) {
            grid->addWidget(cells[c], v + 1, c + 1);
            // A screen reader names each figure by its prayer and its column.
            cells[c]->setAccessibleName(name + QLatin1Char(' ') + Tr(headers[c + 1]));
        }
    }

    // The make-up fasts under the prayers, and the sentence on making up in order.
    m_ledger = new LedgerProgress(grid, VAKIT_SAYISI + 1, this);

    m_invitation = new QLabel(Tr(res::kProgressNoDebt), this);
    m_invitation->setObjectName(QStringLiteral("invitation"));
    m_invitation->setWordWrap(true);
    m_debtButton = new QPushButton(this);
    m_debtButton->setObjectName(QStringLiteral("debtButton"));
    m_debtButton->setAutoDefault(false);
    // The click is only passed on as a signal. A changed debt shows here once BookChanged or
    // Refresh is called.
    connect(m_debtButton, &QPushButton::clicked, this, &ProgressWindow::DebtRequested);
    auto* close = new QPushButton(Tr(res::kProgressClose), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_invitation, 1);
    buttons->addWidget(m_debtButton);
    buttons->addWidget(close);

    auto* chartTitle = new QLabel(QStringLiteral("<b>%1</b>").arg(Tr(res::kProgressChartTitle)));
    m_chart = new MonthChart(this);
    // Bars squeezed below this cannot be compared; the window scrolls instead.
    m_chart->setMinimumSize(m_chart->minimumSizeHint());
    chartTitle->setBuddy(m_chart);

    // The figures and the chart scroll when large fonts make them bigger than the screen;
    // the buttons stay in sight.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // The grid had no widget until now. Adding it to this layout makes `content` the parent of its
    // widgets, including the header labels created without one.
    contentLayout->addLayout(grid);
    contentLayout->addWidget(m_ledger->TertipLine());
    contentLayout->addSpacing(8);
    contentLayout->addWidget(chartTitle);
    contentLayout->addWidget(m_chart);
    m_scroll = new QScrollArea(this);
    // Only its controls take the focus: a screen reader would otherwise stop at a nameless
    // pane.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The content must have its layout before it is handed to the scroll area, or Qt may not show
    // it at the right size.
    m_scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);
}

void ProgressWindow::FitToScreen() {
    QWidget* content = m_scroll->widget();
    // Widgets may just have been shown or hidden, so the layout is brought up to date before its
    // size hint is read.
    content->layout()->activate();
    QSize wanted = content->sizeHint();
    if (const QScreen* screen = this->screen()) {
        // Room for the buttons and the frame, and for a scroll bar where one is needed.
        const QSize room = screen->availableGeometry().size() - QSize(48, 120);
        // A scroll bar takes room in the other direction: content too wide needs extra height,
        // content too tall extra width. On a free area of 1366 x 768 the room is 1318 x 648, so
        // content of 900 x 700 gets wider by one bar and is then cut to a height of 648.
        if (wanted.width() > room.width())
            wanted.rheight() += m_scroll->horizontalScrollBar()->sizeHint().height();
        if (wanted.height() > room.height())
            wanted.rwidth() += m_scroll->verticalScrollBar()->sizeHint().width();
        wanted = wanted.boundedTo(room);
    }
    // The size is set as a minimum because adjustSize alone stops at two thirds of the screen. It
    // also keeps the user from shrinking the window below it.
    m_scroll->setMinimumSize(wanted);
    adjustSize();
}

void ProgressWindow::BookChanged() {
    // Any number of changes while hidden cost one reading, at the next show.
    m_stale = true;
    if (isVisible()) Refresh();
}

void ProgressWindow::showEvent(QShowEvent* e) {
    // The refresh comes before the sizing because it decides which debt columns are visible, and
    // those change the size needed.
    if (m_stale) Refresh();
    if (!m_sized) {
        // Sized on the first show only, so a size the user chose survives closing and reopening.
        m_sized = true;
        FitToScreen();
    }
    QWidget::showEvent(e);
}

void ProgressWindow::Refresh() {
    m_stale = false;
    // The date is taken once, so the figures, the ledger and the chart agree on the day.
    const QDate today = m_today();
    const Progress p =
        SummarizeProgress(m_doc.Records(), m_doc.App().m_aIlkDegerler, m_doc.Owed(), ToYmd(today));
    const bool hasDebt = p.owed.has_value();
    for (QLabel* h : m_debtHeaders) h->setVisible(hasDebt);
    for (QLabel* h : m_finishHeaders) h->setVisible(hasDebt);
    m_invitation->setVisible(!hasDebt);
    m_debtButton->setText(Tr(hasDebt ? res::kProgressChangeDebt : res::kProgressEnterDebt));

    auto finish = [&](QLabel* label, const std::optional<std::chrono::year_month_day>& day,
                      std::int64_t remaining) {
        // The labels are reused, so a hint from an earlier refresh is cleared first.
        label->setToolTip(QString());
        // Nothing left to make up wins over any date. Without a date, or with one QDate cannot
        // hold, the label says there is no pace and the tip explains it.
        if (remaining <= 0) {
            label->setText(Tr(res::kProgressCompleted));
        } else if (const QDate d = day ? ToQDate(*day) : QDate(); d.isValid()) {
            label->setText(Turkish().toString(d, QLocale::ShortFormat));
        } else {
            label->setText(Tr(res::kProgressNoPace));
            label->setToolTip(Tr(res::kProgressNoPaceTip));
        }
        label->setAccessibleDescription(label->toolTip());
    };

    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        Row& r = m_rows[static_cast<std::size_t>(v)];
        r.done->setText(Count(p.done[v]));
        r.last30->setText(Pace(p.last30[v], 30));
        r.last365->setText(Pace(p.last365[v], 365));
        QWidget* debtCells[] = {r.owed, r.remaining, r.bar, r.finish30, r.finish365};
        for (QWidget* w : debtCells) w->setVisible(hasDebt);
        // p.owed is empty without a debt, so the row must stop here before it is read.
        if (!hasDebt) continue;
        const std::int32_t owed = (*p.owed)[v];
        const std::int64_t remaining = p.remaining[v];
        r.owed->setText(Count(owed));
        // Made up beyond the debt is done, never a negative remainder.
        r.remaining->setText(remaining <= 0 ? Tr(res::kProgressCompleted) : Count(remaining));
        // A debt of zero counts as complete, which also avoids dividing by zero. With 300 done of
        // 1200 the share is 0.25, the bar stands at 250 and the text is "%25,0"; 1300 done is held
        // at 1.0.
        const double share =
            owed <= 0 ? 1.0 : std::clamp(static_cast<double>(p.done[v]) / owed, 0.0, 1.0);
        // The cast drops the fraction, so the bar is full only when the debt is.
        r.bar->setValue(static_cast<int>(share * 1000));
        // Turkish puts the percent sign first. A digit after it is no placeholder of QProgressBar,
        // so the text appears as written.
        r.bar->setFormat(QStringLiteral("%") + Turkish().toString(share * 100, 'f', 1));
        finish(r.finish30, p.finish30[v], remaining);
        finish(r.finish365, p.finish365[v], remaining);
    }
    m_ledger->Refresh(m_doc, p, today);
    // Today's month becomes the chart's last group, so `monthly` must end with that month.
    m_chart->SetData(p.monthly, today);
}

}  // namespace telvaro::shell
