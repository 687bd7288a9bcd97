// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/day_extras.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "book/telvaro_doc.h"
#include "desktop/hijri_profile.h"
#include "desktop/language.h"
#include "res/ledger_strings.h"
#include "shell/chrono_dates.h"
#include "shell/dialog_builder.h"
#include "shell/hijri_text.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {
namespace {

// Builds the fast box, the Hijri line and the correction button on a form it is given, and keeps
// them in step with the day last passed to ShowDay. The book is read through m_doc but not written
// here: a click on the box just leaves as FastClicked. Hijri dates depend on m_corrections, a copy
// of what the settings hold; CorrectMonth writes changed shifts there, reloads the copy and shows
// the day again. The button then emits CorrectionsChanged, while a direct caller of CorrectMonth
// has only its return value.
QString Tr(const char* text) { return desktop::Text(text); }

}  // namespace

DayExtras::DayExtras(CTelvaroDoc& doc, QWidget* form, QPoint origin, int top)
    : QObject(form), m_doc(doc) {
    const QSize base = DialogBaseUnits(form->font());
    // The four numbers are dialog units, scaled by the form's font as it is at construction;
    // origin is added after the scaling, so it is in pixels.
    auto place = [&](QWidget* w, int x, int y, int cx, int cy) {
        w->setGeometry(DialogUnitsToPixels(base, x, y, cx, cy).translated(origin));
    };
    // As the six boxes: text left of the box, in their column.
    m_fastBox = new QCheckBox(Tr(res::kFastBox), form);
    m_fastBox->setObjectName(QStringLiteral("oruc"));
    m_fastBox->setLayoutDirection(Qt::RightToLeft);
    m_fastBox->setAccessibleName(Tr(res::kFastBox));
    m_fastBox->setAccessibleDescription(Tr(res::kFastBoxDescription));
    m_fastBox->setToolTip(Tr(res::kFastBoxDescription));
    place(m_fastBox, 8, top + 2, 37, 10);
    // clicked, not toggled: the setChecked in ShowDay must not pass for an edit by the user.
    connect(m_fastBox, &QCheckBox::clicked, this, &DayExtras::FastClicked);

    m_hijriLine = new QLabel(form);
    m_hijriLine->setObjectName(QStringLiteral("hicriTarih"));
    m_hijriLine->setAccessibleName(Tr(res::kHijriLineName));
    place(m_hijriLine, 8, top + 18, 143, 9);

    m_correct = new QPushButton(Tr(res::kHijriCorrectButton), form);
    m_correct->setObjectName(QStringLiteral("hicriDuzelt"));
    m_correct->setAccessibleName(Tr(res::kHijriCorrectName));
    m_correct->setToolTip(Tr(res::kHijriCorrectName));
    m_correct->setAutoDefault(false);
    place(m_correct, 104, top, 47, 13);
    // m_shown is read at the click, so the button corrects the month of the day then on the form.
    connect(m_correct, &QPushButton::clicked, this, [this] {
        if (CorrectMonth(m_shown)) emit CorrectionsChanged();
    });
    ReloadCorrections();
}

std::vector<QWidget*> DayExtras::TabStops() const { return {m_fastBox, m_correct}; }

// Refreshes the copy alone; the line keeps its old text until the next ShowDay.
void DayExtras::ReloadCorrections() {
    QSettings settings;
    m_corrections = desktop::LoadHijriCorrections(settings);
}

void DayExtras::ShowDay(const QDate& date) {
    m_shown = date;
    const Ledger& ledger = m_doc.GetLedger();
    // The order of the tests matters: fasts is dereferenced only once the date is valid and the
    // book is known to have fasts.
    m_fastBox->setChecked(date.isValid() && ledger.fasts && IsFastMade(*ledger.fasts, ToYmd(date)));
    const QString hijri = HijriText(date, m_corrections);
    m_hijriLine->setText(hijri.isEmpty() ? Tr(res::kHijriNone) : Tr(res::kHijriLine).arg(hijri));
    // Without a Hijri date there is no month to correct.
    m_correct->setEnabled(!hijri.isEmpty());
}

// Works on a copy of the corrections, so Cancel changes nothing. After OK it returns true even
// when the shift was left as it was.
bool DayExtras::CorrectMonth(const QDate& date) {
    const HijriDate h = HijriOf(date, m_corrections);
    if (h.year == 0) return false;
    QDialog dlg(DialogOwner());
    dlg.setObjectName(QStringLiteral("HijriCorrection"));
    dlg.setWindowTitle(Tr(res::kHijriCorrectCaption));
    auto* text = new QLabel(Tr(res::kHijriCorrectText).arg(HijriMonthText(h.year, h.month)));
    text->setWordWrap(true);
    auto* shift = new QSpinBox;
    shift->setObjectName(QStringLiteral("kaydirma"));
    shift->setRange(-kMaxHijriCorrection, kMaxHijriCorrection);
    shift->setValue(m_corrections.Of(h.year, h.month));
    auto* label = new QLabel(Tr(res::kHijriCorrectLabel));
    label->setBuddy(shift);
    shift->setAccessibleName(label->text());
    auto* first = new QLabel;
    first->setObjectName(QStringLiteral("ilkGun"));
    // The months beside it that move with it, so that none is left 28 or 31 days long.
    auto* also = new QLabel;
    also->setObjectName(QStringLiteral("komsuAylar"));
    also->setWordWrap(true);
    HijriCorrections wanted = m_corrections;
    auto showFirst = [&] {
        // Starts from the stored corrections at each step, not from the last preview; stepping
        // from 0 to 2 and back to 0 thus leaves no neighbour moved by an earlier step.
        wanted = WithMonthShift(m_corrections, h.year, h.month, shift->value());
        const QDate d =
            ToQDate(std::chrono::year_month_day{HijriMonthStart(h.year, h.month, wanted)});
        first->setText(Tr(res::kHijriCorrectFirstDay)
                           .arg(desktop::LocaleOf(desktop::CurrentLanguage())
                                    .toString(d, QLocale::LongFormat)));
        QStringList moved;
        for (const auto& [ym, s] : wanted.startShift) {
            if (ym == std::pair{h.year, h.month} || m_corrections.Of(ym.first, ym.second) == s)
                continue;
            moved << desktop::CountText(res::kHijriCorrectMoved, s)
                         .arg(HijriMonthText(ym.first, ym.second));
        }
        // A month with a stored shift but no entry in the new set has gone back to 0, which the
        // loop above cannot see.
        for (const auto& [ym, s] : m_corrections.startShift) {
            if (ym != std::pair{h.year, h.month} && !wanted.startShift.contains(ym))
                moved << desktop::CountText(res::kHijriCorrectMoved, 0)
                             .arg(HijriMonthText(ym.first, ym.second));
        }
        also->setText(moved.isEmpty()
                          ? QString()
                          : Tr(res::kHijriCorrectAlso).arg(moved.join(QStringLiteral(", "))));
        also->setVisible(!moved.isEmpty());
        // The dialog grows with the line, and shrinks back without it.
        if (dlg.isVisible()) dlg.adjustSize();
    };
    // The spin box got its value before the connection below, so the first preview is made by
    // hand.
    showFirst();
    connect(shift, &QSpinBox::valueChanged, &dlg, showFirst);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(text);
    layout->addWidget(label);
    layout->addWidget(shift);
    layout->addWidget(first);
    layout->addWidget(also);
    layout->addWidget(buttons);
    // The shift is the one thing to give: the keys change it at once.
    shift->setFocus(Qt::OtherFocusReason);
    if (dlg.exec() != QDialog::Accepted) return false;
    // Every month whose shift changed, the one asked for and those moved with it.
    QSettings settings;
    for (const auto& [ym, s] : wanted.startShift) {
        if (m_corrections.Of(ym.first, ym.second) != s)
            desktop::SaveHijriCorrection(settings, ym.first, ym.second, s);
    }
    // Dropped entries are written as 0; otherwise their old shift would stay in the settings and
    // return with the reload.
    for (const auto& [ym, s] : m_corrections.startShift) {
        if (!wanted.startShift.contains(ym))
            desktop::SaveHijriCorrection(settings, ym.first, ym.second, 0);
    }
    // The reload comes first, as ShowDay works from m_corrections. The day shown is redrawn even
    // when `date` was another one, since its month may have moved too.
    ReloadCorrections();
    ShowDay(m_shown);
    return true;
}

}  // namespace telvaro::shell
