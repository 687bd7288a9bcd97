// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the form shows of the day beyond its six prayers, below the figures so that no
// control of the form moves: the day's make-up fast, and the Hijri date with the button
// that corrects the start of its month.
#include <QDate>
#include <QObject>
#include <QPoint>
#include <vector>

#include "book/hijri.h"

class CTelvaroDoc;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace telvaro::shell {

class DayExtras : public QObject {
    Q_OBJECT
public:
    // Places the controls on `form` from dialog unit `top` down, with `origin` the top
    // left corner of the form's client area.
    DayExtras(CTelvaroDoc& doc, QWidget* form, QPoint origin, int top);

    // How many dialog units the controls take below `top`.
    static constexpr int kHeight = 30;

    // Shows the fast and the Hijri date of `date`.
    void ShowDay(const QDate& date);

    // Asks for the correction of the Hijri month of `date`; true when one was stored.
    bool CorrectMonth(const QDate& date);

    const HijriCorrections& Corrections() const { return m_corrections; }
    // The profile's corrections read again (another window may have changed them).
    void ReloadCorrections();

    QCheckBox* FastBox() const { return m_fastBox; }
    QLabel* HijriLine() const { return m_hijriLine; }
    std::vector<QWidget*> TabStops() const;

signals:
    // The user ticked or cleared the fast box.
    void FastClicked(bool made);
    // The Hijri month of the day shown was corrected.
    void CorrectionsChanged();

private:
    CTelvaroDoc& m_doc;
    QCheckBox* m_fastBox;
    QLabel* m_hijriLine;
    QPushButton* m_correct;
    HijriCorrections m_corrections;
    QDate m_shown;
};

}  // namespace telvaro::shell
