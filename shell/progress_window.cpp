// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/progress_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "book/fast_debt.h"
#include "book/prayer_debt.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/strings.h"
#include "shell/chrono_dates.h"
#include "shell/figure_label.h"
#include "shell/ledger_progress.h"
#include "shell/month_chart.h"
#include "shell/share_bar.h"

namespace telvaro::shell {
namespace {

// Builds a window of progress figures once and refills it whenever the book changes. The
// constructor lays out one row per prayer, the ledger rows, the chart and the buttons, all without
// figures. Refresh takes a single summary of the book and spreads it over labels, bars, ledger and
// chart. A stale flag puts that work off while the window is hidden, and the first show fills the
// figures before it measures the window.
QString Tr(const char* text) { return desktop::Text(text); }

// A column's heading: a long one ("Bitiş (30 günlük hızla)") goes on two lines, so that
// the column is as wide as its figures, not as its heading.
QLabel* Heading(const QString& text, Qt::Alignment align, QWidget* parent) {
    QString shown = text;
    const qsizetype paren = shown.indexOf(QStringLiteral(" ("));
    if (paren > 0) shown[paren] = QLatin1Char('\n');
    auto* l = new PlainLabel(shown, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignBottom);
    return l;
}

// Dates with the year in full: "9/20/39" would leave the century to a guess.
QString DateText(const QLocale& locale, const QDate& d) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(d, format);
}

// Shows and hides a copy of a label with the label itself: a row's name repeated where
// the row goes on below.
class VisibilityFollower : public QObject {
public:
    VisibilityFollower(QWidget* original, QWidget* copy) : QObject(copy), m_copy(copy) {
        original->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ShowToParent) m_copy->show();
        if (e->type() == QEvent::HideToParent) m_copy->hide();
        return false;
    }

private:
    QWidget* m_copy;
};

}  // namespace

ProgressWindow::ProgressWindow(CTelvaroDoc& doc, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_doc(doc),
      m_today([] { return QDate::currentDate(); }),
      m_locale(desktop::LocaleOf(desktop::CurrentLanguage())) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(Tr(res::kProgressCaption));
    setLocale(m_locale);
    // Escape closes it, as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QString ProgressWindow::Pace(const QLocale& locale, std::int64_t marks, int days) {
    // The first of per day, per week, per month that shows more than 0 at one decimal;
    // no marks at all is 0 a day.
    struct Unit {
        const char* text;
        double days;
    };
    const Unit units[] = {{res::kProgressPace, 1.0},
                          {res::kProgressPaceWeek, 7.0},
                          {res::kProgressPaceMonth, 365.2425 / 12}};
    const double perDay = static_cast<double>(marks) / days;
    for (const Unit& u : units) {
        const double rate = perDay * u.days;
        if (marks == 0 || std::round(rate * 10) != 0 || &u == &units[2]) {
            return Tr(u.text).arg(locale.toString(static_cast<qlonglong>(marks)),
                                  locale.toString(rate, 'f', 1));
        }
    }
    return {};
}

int ProgressWindow::Permille(std::int64_t done, std::int64_t debt) {
    if (done >= debt) return 1000;
    if (done <= 0 || debt <= 0) return 0;
    // Rounded down: 99.96 % made up still reads 99.9 %, never 100 % while any remain.
    return static_cast<int>(std::min<std::int64_t>(999, done * 1000 / debt));
}

QString ProgressWindow::Share(const QLocale& locale, std::int64_t done, std::int64_t debt) {
    return Tr(res::kProgressPercent).arg(locale.toString(Permille(done, debt) / 10.0, 'f', 1));
}

MonthChart* ProgressWindow::Chart() {
    Build();
    return m_chart;
}

void ProgressWindow::Build() {
    if (m_scroll) return;
    auto* content = new QWidget;
    QGridLayout* grid = BuildFigures(content);
    // The make-up fasts under the prayers, and the sentence on making up in order.
    m_ledger = new LedgerProgress(grid, kSlotCount + 1, this);
    QHBoxLayout* buttons = BuildButtons();
    QLabel* chartTitle = BuildChart(content);
    PlaceParts(content, grid, chartTitle, buttons);
    ShowPartsBuiltWhileShown();
}

// The heading row, then a row of figures for each prayer.
QGridLayout* ProgressWindow::BuildFigures(QWidget* content) {
    auto* grid = new QGridLayout;
    m_grid = grid;
    grid->setHorizontalSpacing(12);
    const char* headers[] = {
        res::kProgressPrayer,    res::kProgressDebt,     res::kProgressDone,
        res::kProgressRemaining, res::kProgressBar,      res::kProgressLast30,
        res::kProgressLast365,   res::kProgressFinish30, res::kProgressFinish365};
    std::array<QLabel*, 9> head{};
    for (int c = 0; c < 9; ++c) {
        const Qt::Alignment align =
            c == 0 ? Qt::AlignLeft : (c == 4 ? Qt::AlignHCenter : Qt::AlignRight);
        head[c] = Heading(Tr(headers[c]), align, content);
        grid->addWidget(head[c], 0, c);
    }
    m_debtHeaders = {head[1], head[3], head[4], head[7], head[8]};
    for (int v = 0; v < kSlotCount; ++v) {
        const QString name = desktop::Text(res::kSlotNames[v]);
        QLabel* slot = Heading(name, Qt::AlignLeft, content);
        slot->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(slot, v + 1, 0);
        Row& r = m_rows[static_cast<std::size_t>(v)];
        r.debt = new FigureLabel(QStringLiteral("owed%1").arg(v), content);
        r.done = new FigureLabel(QStringLiteral("done%1").arg(v), content);
        r.remaining = new FigureLabel(QStringLiteral("remaining%1").arg(v), content);
        r.bar = new ShareBar(content);
        r.bar->setObjectName(QStringLiteral("bar%1").arg(v));
        r.bar->setRange(0, 1000);
        r.bar->setMinimumWidth(120);
        r.last30 = new FigureLabel(QStringLiteral("last30_%1").arg(v), content);
        r.last365 = new FigureLabel(QStringLiteral("last365_%1").arg(v), content);
        r.finish30 = new FigureLabel(QStringLiteral("finish30_%1").arg(v), content);
        r.finish365 = new FigureLabel(QStringLiteral("finish365_%1").arg(v), content);
        QWidget* cells[] = {r.debt,   r.done,    r.remaining, r.bar,
                            r.last30, r.last365, r.finish30,  r.finish365};
        for (int c = 0; c < 8; ++c) {
            grid->addWidget(cells[c], v + 1, c + 1);
            // A screen reader names each figure by its prayer and its column ("Öğle,
            // kalan") and reads the figure itself as its text.
            cells[c]->setAccessibleName(
                QStringLiteral("%1, %2").arg(name, m_locale.toLower(Tr(headers[c + 1]))));
        }
    }
    return grid;
}

// The sentence for a book without a debt, the debt's button and Kapat, in one line.
QHBoxLayout* ProgressWindow::BuildButtons() {
    m_invitation = new WrappedLabel(Tr(res::kProgressNoDebt), this);
    m_invitation->setObjectName(QStringLiteral("invitation"));
    m_debtButton = new QPushButton(this);
    m_debtButton->setObjectName(QStringLiteral("debtButton"));
    m_debtButton->setAutoDefault(false);
    connect(m_debtButton, &QPushButton::clicked, this, &ProgressWindow::DebtRequested);
    auto* close = new QPushButton(Tr(res::kProgressClose), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_invitation, 1);
    buttons->addWidget(m_debtButton);
    buttons->addWidget(close);
    return buttons;
}

// The chart of the months and its title; returns the title.
QLabel* ProgressWindow::BuildChart(QWidget* content) {
    QLabel* chartTitle = Heading(Tr(res::kProgressChartTitle), Qt::AlignLeft, content);
    chartTitle->setText(Tr(res::kProgressChartTitle));
    m_chart = new MonthChart(content);
    m_chart->setLocale(m_locale);
    // Bars squeezed below its minimum cannot be compared; the window scrolls instead.
    chartTitle->setBuddy(m_chart);
    return chartTitle;
}

// The figures and the chart scroll when the screen is too small for them; the buttons
// stay in sight.
void ProgressWindow::PlaceParts(QWidget* content, QGridLayout* grid, QLabel* chartTitle,
                                QHBoxLayout* buttons) {
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(grid);
    contentLayout->addWidget(m_ledger->InOrderLine());
    contentLayout->addSpacing(8);
    contentLayout->addWidget(chartTitle);
    contentLayout->addWidget(m_chart);
    m_scroll = new QScrollArea(this);
    // Only its controls take the focus: a screen reader would otherwise stop at a nameless
    // pane. Tabbing to a figure scrolls it into view.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The scroll area sizes the content itself; without this the content's size would be
    // worked out here once more, from labels still without their figures.
    content->setAttribute(Qt::WA_Resized);
    m_scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);
}

// Built while the window was being shown: Qt would show the new parts only after the
// next turn of the event loop, so a refresh right now would fill hidden widgets.
void ProgressWindow::ShowPartsBuiltWhileShown() {
    if (!isVisible()) return;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    }
}

void ProgressWindow::FitToScreen() {
    QWidget* content = m_scroll->widget();
    // Measured with the style's fonts and margins: before its first show a widget is not
    // polished yet, and its size hint is smaller than what it will draw.
    ensurePolished();
    content->layout()->activate();
    const QScreen* screen = this->screen();
    // Room for the buttons and the frame, and for a scroll bar where one is needed.
    const int buttons = m_debtButton->sizeHint().height() + 3 * layout()->spacing() + 24;
    const QSize room =
        screen ? screen->availableGeometry().size() - QSize(32, buttons + 48) : QSize();
    const int verticalBar = m_scroll->verticalScrollBar()->sizeHint().width();
    if (screen && !m_stacked && content->minimumSizeHint().width() + verticalBar > room.width()) {
        // Too wide for the screen (a large font, a small screen): the paces and the
        // finish dates go under the other figures instead of beyond the window's edge.
        Stack();
        content->layout()->activate();
    }
    QSize wanted = content->sizeHint();
    // Never squeezed below what shows every figure whole (the chart and the sentences
    // may narrow and wrap): where the window cannot give that much, the figures scroll
    // instead of being cut.
    content->setMinimumWidth(std::max(content->minimumSizeHint().width(), content->minimumWidth()));
    if (screen) {
        if (wanted.width() > room.width())
            wanted.setWidth(std::max(room.width(), content->minimumWidth()));
        if (wanted.width() > room.width())
            wanted.rheight() += m_scroll->horizontalScrollBar()->sizeHint().height();
        // What the figures need at that width, wrapped sentences included.
        if (content->hasHeightForWidth())
            wanted.setHeight(std::max(wanted.height(), content->heightForWidth(wanted.width())));
        if (wanted.height() > room.height()) wanted.rwidth() += verticalBar;
        wanted = wanted.boundedTo(room);
    }
    // Only ever larger: figures that grew get their room, a size the user chose stays.
    if (wanted.width() <= m_scroll->minimumWidth() && wanted.height() <= m_scroll->minimumHeight())
        return;
    m_scroll->setMinimumSize(wanted.expandedTo(m_scroll->minimumSize()));
    if (isVisible()) {
        const QSize need = sizeHint().expandedTo(minimumSizeHint());
        if (need.width() > width() || need.height() > height()) resize(size().expandedTo(need));
    } else {
        resize(sizeHint());
    }
}

void ProgressWindow::Stack() {
    QWidget* content = m_scroll->widget();
    // The first block's rows: the headings, the prayers and the fasts (made later, when
    // a book has them: then this runs again for their row); a gap; the second block.
    const int rows = kSlotCount + 2;
    const int offset = rows + 1;
    const int columns = m_grid->columnCount();
    const int first = 5;  // the first column to move: the pace of the last 30 days
    if (!m_stacked) m_grid->setRowMinimumHeight(rows, m_grid->verticalSpacing() + 8);
    m_stacked = true;
    for (int r = 0; r < rows; ++r) {
        bool moved = false;
        for (int c = first; c < columns; ++c) {
            QLayoutItem* item = m_grid->itemAtPosition(r, c);
            QWidget* w = item ? item->widget() : nullptr;
            if (!w) continue;
            m_grid->removeWidget(w);
            m_grid->addWidget(w, r + offset, c - first + 1);
            moved = true;
        }
        QLayoutItem* nameItem = m_grid->itemAtPosition(r, 0);
        auto* name = nameItem ? qobject_cast<QLabel*>(nameItem->widget()) : nullptr;
        if (!moved || !name || m_grid->itemAtPosition(r + offset, 0)) continue;
        auto* copy = new PlainLabel(name->text(), content);
        copy->setFont(name->font());
        copy->setAlignment(name->alignment());
        copy->setVisible(name->isVisibleTo(content));
        new VisibilityFollower(name, copy);
        m_grid->addWidget(copy, r + offset, 0);
    }
}

void ProgressWindow::BookChanged() {
    // Any number of changes while hidden cost one reading, at the next show.
    m_stale = true;
    if (isVisible()) Refresh();
}

void ProgressWindow::showEvent(QShowEvent* e) {
    if (m_stale) Refresh();
    QWidget::showEvent(e);
}

void ProgressWindow::Refresh() {
    Build();
    m_stale = false;
    const QDate today = m_today();
    const Progress p =
        SummarizeProgress(m_doc.Records(), m_doc.App().m_aIlkDegerler, m_doc.Debt(), ToYmd(today));
    const bool hasDebt = p.debt.has_value();
    for (QLabel* h : m_debtHeaders) h->setVisible(hasDebt);
    m_invitation->setVisible(!hasDebt);
    m_debtButton->setText(Tr(hasDebt ? res::kProgressChangeDebt : res::kProgressEnterDebt));
    const QLocale& l = m_locale;

    auto finish = [&](FigureLabel* label, const std::optional<std::chrono::year_month_day>& day,
                      bool beyond, std::int64_t remaining) {
        label->setToolTip(QString());
        if (remaining <= 0) {
            label->SetFigure(Tr(res::kProgressCompleted));
        } else if (const QDate d = day ? ToQDate(*day) : QDate(); d.isValid()) {
            label->SetFigure(DateText(l, d));
        } else if (beyond) {
            label->SetFigure(Tr(res::kProgressTooFar));
            label->setToolTip(Tr(res::kProgressTooFarTip));
        } else {
            label->SetFigure(Tr(res::kProgressNoPace));
            label->setToolTip(Tr(res::kProgressNoPaceTip));
        }
        label->setAccessibleDescription(label->toolTip());
    };

    for (int v = 0; v < kSlotCount; ++v) {
        Row& r = m_rows[static_cast<std::size_t>(v)];
        r.done->SetFigure(l.toString(static_cast<qlonglong>(p.done[v])));
        r.last30->SetFigure(Pace(l, p.last30[v], 30));
        r.last365->SetFigure(Pace(l, p.last365[v], 365));
        QWidget* debtCells[] = {r.debt, r.remaining, r.bar, r.finish30, r.finish365};
        for (QWidget* w : debtCells) w->setVisible(hasDebt);
        if (!hasDebt) continue;
        const std::int64_t debt = (*p.debt)[v];
        const std::int64_t remaining = p.remaining[v];
        r.debt->SetFigure(l.toString(static_cast<qlonglong>(debt)));
        // Made up beyond the debt is done, never a negative remainder.
        r.remaining->SetFigure(remaining <= 0 ? Tr(res::kProgressCompleted)
                                              : l.toString(static_cast<qlonglong>(remaining)));
        r.bar->setValue(Permille(p.done[v], debt));
        r.bar->setFormat(Share(l, p.done[v], debt));
        finish(r.finish30, p.finish30[v], p.beyond30[v], remaining);
        finish(r.finish365, p.finish365[v], p.beyond365[v], remaining);
    }
    // The fasts' row, made just now, goes below with the others where the figures are in
    // two blocks. (Its figures join the focus chain after the prayers', where the grid's
    // widget takes them in.)
    if (m_ledger->Refresh(m_doc, p, today) && m_stacked) Stack();
    const std::optional<FastRecord>& fasts = m_doc.GetLedger().fasts;
    m_chart->SetData(p.monthly, today,
                     fasts ? FastsPerMonth(*fasts, ToYmd(today)) : std::array<std::int32_t, 24>{});
    FitToScreen();
}

}  // namespace telvaro::shell
