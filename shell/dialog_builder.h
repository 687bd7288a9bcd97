// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places Qt widgets from a dialog template. Dialog units follow the dialog font: one
// horizontal unit is a quarter of the font's average letter width, one vertical unit
// an eighth of its height, so the layout keeps its proportions whatever font the
// desktop has.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <map>
#include <vector>

#include "res/dialog_templates.h"

class QCalendarWidget;
class QDateEdit;

namespace telvaro::shell {

// The font a template asks for; "MS Sans Serif" becomes the closest sans-serif face. A
// desktop font above 10 points enlarges it in proportion.
// The faces that stand in for a template's font name, the nearest first.
QStringList TemplateFontFamilies(const QString& name);

QFont DialogFont(const res::DialogTemplate& t);

// Average letter width and height of `font` in pixels.
QSize DialogBaseUnits(const QFont& font);

// Dialog units to pixels with the given base units.
QRect DialogUnitsToPixels(const QSize& base, int x, int y, int cx, int cy);

struct BuiltControls {
    std::map<int, QWidget*> byId;  // controls that have an id
    std::vector<QWidget*> all;     // every control, template order
};

// Creates the template's controls as children of `parent`, with `origin` as the top
// left corner of the template's client area, in template order (which is also the
// keyboard tab order). Sets `parent`'s font to the template's, and its accessible name
// when the template has one.
BuiltControls BuildControls(const res::DialogTemplate& t, QWidget* parent,
                            QPoint origin = QPoint(0, 0));

// The drop-down calendar of a date picker built here, made if it is not yet (the
// builder leaves it unmade) and given the Turkish locale. Null when the picker has no
// drop-down. Call it once, before the calendar is first shown.
QCalendarWidget* DropDownCalendar(QDateEdit* picker);

// The template's client area in pixels.
QSize DialogClientSize(const res::DialogTemplate& t);

}  // namespace telvaro::shell
