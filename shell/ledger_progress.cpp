// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ledger_progress.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <algorithm>

#include "book/fast_debt.h"
#include "book/telvaro_doc.h"
#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "res/strings.h"
#include "shell/chrono_dates.h"
#include "shell/figure_label.h"
#include "shell/progress_window.h"
#include "shell/share_bar.h"

namespace telvaro::shell {
namespace {

// Fills one table row for make-up fasts and decides when the sentence on making up in order is
// seen. The constructor builds the labels and the bar once; Refresh then only changes their texts
// and visibility, so it can be called again whenever the book or the day changes. The seven cells
// are addressed by index throughout, which ties the header list, the column list and the numbers
// used in Refresh to one order.
QString Tr(const char* text) { return desktop::Text(text); }

// The figures in the run's language and number forms, as the prayers' rows above them.
QLocale RunLocale() { return desktop::LocaleOf(desktop::CurrentLanguage()); }

QString DateText(const QLocale& locale, const QDate& d) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(d, format);
}

}  // namespace

LedgerProgress::LedgerProgress(QGridLayout* grid, int row, QWidget* parent)
    : QObject(parent), m_grid(grid), m_row(row), m_parent(parent) {
    m_inOrder = new WrappedLabel(Tr(res::kProgressInOrder), parent);
    m_inOrder->setObjectName(QStringLiteral("tertip"));
}

void LedgerProgress::BuildRow() {
    const QString name = Tr(res::kProgressFastRow);
    // Bold by its font, as the prayers' names above it: plain text needs no document.
    m_name = new PlainLabel(name, m_parent);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_grid->addWidget(m_name, m_row, 0);
    const char* headers[] = {res::kProgressDebt,     res::kProgressDone,    res::kProgressRemaining,
                             res::kProgressLast30,   res::kProgressLast365, res::kProgressFinish30,
                             res::kProgressFinish365};
    const int columns[] = {1, 2, 3, 5, 6, 7, 8};
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // Read by a screen reader as the prayers' figures are: "Oruç, kalan" and its value.
        auto* l = new FigureLabel(QStringLiteral("fast%1").arg(i), m_parent);
        l->setAccessibleName(
            QStringLiteral("%1, %2").arg(name, RunLocale().toLower(Tr(headers[i]))));
        m_grid->addWidget(l, m_row, columns[i]);
        m_cells[i] = l;
    }
    m_bar = new ShareBar(m_parent);
    m_bar->setObjectName(QStringLiteral("fastBar"));
    m_bar->setRange(0, 1000);
    m_bar->setAccessibleName(
        QStringLiteral("%1, %2").arg(name, RunLocale().toLower(Tr(res::kProgressBar))));
    m_grid->addWidget(m_bar, m_row, 4);
}

bool LedgerProgress::Refresh(const CTelvaroDoc& doc, const Progress& prayers, const QDate& today) {
    // Making up in order: stated once the obligatory prayers still owed come to six or
    // more. Vitir is not one of them, and the school does not count it towards the six.
    std::int64_t debtPrayers = 0;
    if (prayers.debt) {
        for (int v = Sabah; v <= Yatsi; ++v)
            debtPrayers +=
                std::max<std::int64_t>(prayers.remaining[static_cast<std::size_t>(v)], 0);
    }
    m_inOrder->setVisible(debtPrayers >= 6);

    const std::optional<FastRecord>& fasts = doc.GetLedger().fasts;
    const bool shown = fasts && (fasts->debt || !fasts->made.empty());
    // Most books have no fasts: their row is made when one first has.
    const bool made = shown && !m_name;
    if (made) BuildRow();
    if (!m_name) return false;
    m_name->setVisible(shown);
    m_bar->setVisible(shown && fasts->debt);
    for (FigureLabel* l : m_cells) l->setVisible(shown);
    if (!shown) return made;
    const FastProgress p = SummarizeFasts(*fasts, ToYmd(today));
    const QLocale locale = RunLocale();
    m_cells[1]->SetFigure(locale.toString(p.made));
    m_cells[3]->SetFigure(ProgressWindow::Pace(locale, p.last30, 30));
    m_cells[4]->SetFigure(ProgressWindow::Pace(locale, p.last365, 365));
    if (!p.debt) {
        for (int i : {0, 2, 5, 6}) m_cells[static_cast<std::size_t>(i)]->SetFigure(QString());
        return made;
    }
    m_cells[0]->SetFigure(locale.toString(*p.debt));
    m_cells[2]->SetFigure(p.remaining <= 0 ? Tr(res::kProgressCompleted)
                                           : locale.toString(static_cast<qlonglong>(p.remaining)));
    const double share = *p.debt <= 0 ? 1.0 : std::clamp(double(p.made) / *p.debt, 0.0, 1.0);
    m_bar->setValue(static_cast<int>(share * 1000));
    m_bar->setFormat(ProgressWindow::Share(locale, p.made, *p.debt));
    auto finish = [&](FigureLabel* l, const std::optional<Date>& d) {
        if (p.remaining <= 0) {
            l->SetFigure(Tr(res::kProgressCompleted));
        } else if (d) {
            l->SetFigure(DateText(locale, ToQDate(*d)));
        } else {
            l->SetFigure(Tr(res::kProgressNoPace));
        }
    };
    finish(m_cells[5], p.finish30);
    finish(m_cells[6], p.finish365);
    return made;
}

}  // namespace telvaro::shell
