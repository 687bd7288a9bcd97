// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialog_builder.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <map>
#include <string>

#include "desktop/language.h"
#include "shell/shell_resources.h"

namespace telvaro::shell {
namespace {

// A group box as the templates were drawn for: its frame line runs through the middle of
// its title, so controls placed a line below the box's top stand clear of the line. (Most
// styles put the title above the frame, which brings the line down onto those controls.)
class TemplateGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm = fontMetrics();
        const QString text = title();
        const int line = text.isEmpty() ? 0 : fm.height() / 2;
        qDrawShadeRect(&p, rect().adjusted(0, line, 0, 0), palette(), true, 1, 0);
        if (text.isEmpty()) return;
        const int gap = fm.averageCharWidth() / 2;
        const QRect needed =
            style()->itemTextRect(fm, rect(), Qt::TextShowMnemonic, isEnabled(), text);
        QRect label(fm.averageCharWidth(), 0, needed.width() + 2 * gap, fm.height());
        label = QStyle::visualRect(layoutDirection(), rect(), label);
        p.fillRect(label, palette().window());
        style()->drawItemText(&p, label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text, QPalette::WindowText);
    }
};

// A date picker whose day steps (arrow keys, the wheel) go on into the next week and
// month: Qt's own picker, with the weekday's name in the text, stops stepping the day at
// the end of a week.
class DayStepDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

    void stepBy(int steps) override {
        if (currentSection() != QDateTimeEdit::DaySection) {
            QDateEdit::stepBy(steps);
            return;
        }
        const QDate next = date().addDays(steps);
        if (next.isValid() && next >= minimumDate() && next <= maximumDate()) {
            setDate(next);
            setCurrentSection(QDateTimeEdit::DaySection);
        }
    }

protected:
    StepEnabled stepEnabled() const override {
        if (currentSection() != QDateTimeEdit::DaySection) return QDateEdit::stepEnabled();
        StepEnabled can = StepNone;
        if (date() > minimumDate()) can |= StepDownEnabled;
        if (date() < maximumDate()) can |= StepUpEnabled;
        return can;
    }
};

// The desktop font size the templates' point sizes are meant for.
constexpr qreal kUsualDesktopPoints = 10.0;

int MulDiv(int a, int b, int c) { return (a * b + c / 2) / c; }

Qt::Alignment TextAlignment(unsigned style) {
    Qt::Alignment a = (style & res::kCenter)  ? Qt::AlignHCenter
                      : (style & res::kRight) ? Qt::AlignRight
                                              : Qt::AlignLeft;
    a |= (style & res::kVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

// A one-line text a little wider than its box (the desktop's font is not the one the
// layout was drawn with) is set with slightly tighter letters rather than cut off.
void FitOnOneLine(QLabel* label) {
    const int room = label->contentsRect().width();
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
    if (needed <= room || room <= 0) return;
    const int percent = std::max(85, 100 * room / needed);
    QFont f = label->font();
    f.setLetterSpacing(QFont::PercentageSpacing, percent);
    label->setFont(f);
}

QWidget* MakeEdit(const res::ControlTemplate& c, const QString& text, QWidget* parent) {
    if (!(c.style & res::kMultiline)) {
        auto* e = new QLineEdit(text, parent);
        e->setReadOnly(c.style & res::kReadOnly);
        if (c.style & res::kPassword) e->setEchoMode(QLineEdit::Password);
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return e;
    }
    auto* e = new QPlainTextEdit(parent);
    e->setReadOnly(c.style & res::kReadOnly);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy((c.style & res::kVScroll) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAsNeeded);
    e->setTabChangesFocus(true);
    if (c.style & res::kReadOnly) {
        e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    if (c.style & res::kModalFrameEx) {
        e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e->setLineWidth(2);
    }
    return e;
}

QWidget* MakeStatic(const res::ControlTemplate& c, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(TextAlignment(c.style));
    l->setWordWrap(text.contains('\n'));
    if (c.style & res::kBorder) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

QWidget* MakeBlackFrame(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(1);
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    f->setPalette(p);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

// A bitmap takes its picture's own size, and its frame's.
QWidget* MakeBitmap(const res::ControlTemplate& c, QWidget* parent, QRect& r) {
    auto* l = new QLabel(parent);
    const QPixmap pm = Bitmap(c.resource);
    l->setPixmap(pm);
    int edge = 0;
    if (c.style & res::kSunken) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        edge = 1;
    }
    r.setSize(pm.size() + QSize(2 * edge, 2 * edge));
    return l;
}

QWidget* MakeDatePicker(const res::ControlTemplate& c, QWidget* parent) {
    auto* d = new DayStepDateEdit(parent);
    // Day and month names, and their order, as the program's language writes them.
    const QLocale locale = desktop::LocaleOf(desktop::CurrentLanguage());
    d->setLocale(locale);
    d->setCalendarPopup(c.style & res::kDropDown);
    d->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QString format =
        locale.dateFormat((c.style & res::kLongDate) ? QLocale::LongFormat : QLocale::ShortFormat);
    // English writes both the weekday and the month in full, which is wider than
    // the picker: the weekday is shortened there ("Wed, December 16, 2026").
    if (locale.language() != QLocale::Turkish)
        format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
    d->setDisplayFormat(format);
    // The drop-down calendar is made on its first drop-down (DropDownCalendar), not
    // here: building it is a good part of the form's cost at start-up.
    return d;
}

// The widget of the control's kind, with what its template's style asks of it. Controls
// that take their own size change `r`.
QWidget* NewControlWidget(const res::ControlTemplate& c, const QString& text, QWidget* parent,
                          QRect& r) {
    switch (c.kind) {
        case res::ControlKind::PushButton: {
            auto* b = new QPushButton(text, parent);
            b->setDefault(c.style & res::kDefault);
            return b;
        }
        case res::ControlKind::CheckBox: {
            auto* b = new QCheckBox(text, parent);
            // Text left of the box: the box goes to the right edge, the text beside it.
            if (c.style & res::kLeftText) b->setLayoutDirection(Qt::RightToLeft);
            return b;
        }
        case res::ControlKind::GroupBox: {
            auto* g = new TemplateGroupBox(text, parent);
            g->setFocusPolicy(Qt::NoFocus);
            return g;
        }
        case res::ControlKind::Edit:
            return MakeEdit(c, text, parent);
        case res::ControlKind::Static:
            return MakeStatic(c, text, parent);
        case res::ControlKind::Icon: {
            // An icon control takes the icon's own size.
            auto* l = new QLabel(parent);
            l->setPixmap(AppIcon(c.resource).pixmap(32, 32));
            r.setSize(QSize(32, 32));
            return l;
        }
        case res::ControlKind::BlackFrame:
            return MakeBlackFrame(parent);
        case res::ControlKind::Bitmap:
            return MakeBitmap(c, parent, r);
        case res::ControlKind::DatePicker:
            return MakeDatePicker(c, parent);
    }
    return nullptr;
}

// What every control takes from its template: its name, the name a screen reader
// reads, its place, and whether the Tab key stops at it.
void ApplyTemplate(QWidget* w, const res::ControlTemplate& c, const QString& text, const QRect& r) {
    w->setObjectName(QString::fromUtf8(c.name));
    if (c.accessibleName) {
        w->setAccessibleName(desktop::Text(c.accessibleName));
        // The text field inside a date picker is read on its own when it has the focus.
        for (auto* inner : w->findChildren<QLineEdit*>())
            inner->setAccessibleName(w->accessibleName());
    }
    w->setGeometry(r);
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !text.isEmpty()) {
        FitOnOneLine(l);
    }
    if (!(c.style & res::kTabStop)) {
        w->setFocusPolicy(Qt::NoFocus);
    } else if (w->focusPolicy() == Qt::NoFocus || w->focusPolicy() == Qt::ClickFocus) {
        w->setFocusPolicy(Qt::StrongFocus);
    }
}

QWidget* MakeControl(const res::ControlTemplate& c, QWidget* parent, const QSize& base,
                     QPoint origin) {
    QRect r = DialogUnitsToPixels(base, c.x, c.y, c.cx, c.cy).translated(origin);
    const QString text = desktop::Text(c.text);
    QWidget* w = NewControlWidget(c, text, parent, r);
    ApplyTemplate(w, c, text, r);
    return w;
}

}  // namespace

QCalendarWidget* DropDownCalendar(QDateEdit* picker) {
    // The picker makes its calendar on the first call; month and day names are those of
    // the picker's language.
    QCalendarWidget* cal = picker->calendarWidget();
    if (cal) {
        cal->setLocale(picker->locale());
        cal->setAccessibleName(picker->accessibleName());
        // Its day grid and its year box say what they are part of.
        for (QWidget* part : cal->findChildren<QWidget*>()) {
            if ((part->focusPolicy() & Qt::TabFocus) && part->accessibleName().isEmpty())
                part->setAccessibleName(picker->accessibleName());
        }
    }
    return cal;
}

QStringList TemplateFontFamilies(const QString& name) {
    QStringList families{name};
    // The faces with the letter widths the templates were drawn for, the system's own
    // first. On Linux the package brings Liberation Sans (a TrueType face); Nimbus Sans is
    // often there only as Ghostscript's Type 1 files, which take several times longer to
    // load, so it comes after.
    if (name == QLatin1String("MS Sans Serif")) {
        families << "Microsoft Sans Serif"
                 << "Arial"
                 << "Liberation Sans"
                 << "Arimo"
                 << "Nimbus Sans"
                 << "Helvetica"
                 << "DejaVu Sans";
    }
    return families;
}

QFont DialogFont(const res::DialogTemplate& t) {
    QFont f;
    // The first face of the list the system has, found once per name: handed the whole
    // list, the font database asks the system for the fallbacks of every missing face
    // before it takes one, each time a dialog's font is first used.
    static std::map<std::string, QStringList> chosen;
    auto [it, added] = chosen.try_emplace(t.fontName);
    if (added) {
        const QStringList families = TemplateFontFamilies(QString::fromUtf8(t.fontName));
        // The database names a face that several foundries make "Face [Foundry]".
        QStringList installed = QFontDatabase::families();
        for (QString& face : installed) {
            if (const qsizetype bracket = face.indexOf(QLatin1String(" ["));
                bracket > 0 && face.endsWith(u']'))
                face.truncate(bracket);
        }
        const auto found = std::find_if(families.begin(), families.end(), [&](const QString& face) {
            return installed.contains(face, Qt::CaseInsensitive);
        });
        it->second = found == families.end() ? families : QStringList{*found};
    }
    f.setFamilies(it->second);
    // The template's face with its own letter widths: the layout in dialog units is drawn
    // for them, whatever spacing the desktop's font has.
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    f.setWordSpacing(0);
    f.setStyleHint(QFont::SansSerif);
    // A desktop font larger than the usual one makes the dialogs larger with it, as the
    // text of the rest of the desktop grows: dialog units follow the font, so the layout
    // keeps its proportions and no text outgrows its place.
    const qreal desktop = QApplication::font().pointSizeF();
    const qreal scale = desktop > kUsualDesktopPoints ? desktop / kUsualDesktopPoints : 1.0;
    f.setPointSizeF(t.pointSize * scale);
    return f;
}

QSize DialogBaseUnits(const QFont& font) {
    // The form and each dialog ask again for the font they were built with: the letters
    // are measured once per font.
    static std::map<QString, QSize> measured;
    auto [it, added] = measured.try_emplace(font.key());
    if (added) {
        const QFontMetrics fm(font);
        const int width = fm.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The average of 52 letters, rounded to the nearest pixel.
        it->second = QSize((width / 26 + 1) / 2, fm.height());
    }
    return it->second;
}

QRect DialogUnitsToPixels(const QSize& base, int x, int y, int cx, int cy) {
    return QRect(MulDiv(x, base.width(), 4), MulDiv(y, base.height(), 8),
                 MulDiv(cx, base.width(), 4), MulDiv(cy, base.height(), 8));
}

QSize DialogClientSize(const res::DialogTemplate& t) {
    return DialogUnitsToPixels(DialogBaseUnits(DialogFont(t)), 0, 0, t.cx, t.cy).size();
}

namespace {
// A label that stands on the same line just left of an edit names it: a screen reader
// reads the label when the edit gets the focus, and the label's mnemonic reaches it.
void SetBuddies(const res::DialogTemplate& t, const BuiltControls& built) {
    for (std::size_t i = 0; i < t.controls.size() && i < built.all.size(); ++i) {
        const res::ControlTemplate& label = t.controls[i];
        auto* shown = qobject_cast<QLabel*>(built.all[i]);
        if (label.kind != res::ControlKind::Static || !shown || shown->text().isEmpty()) continue;
        QWidget* nearest = nullptr;
        int gap = 0;
        for (std::size_t j = 0; j < t.controls.size() && j < built.all.size(); ++j) {
            const res::ControlTemplate& edit = t.controls[j];
            if (edit.kind != res::ControlKind::Edit) continue;
            const bool sameLine = edit.y < label.y + label.cy && label.y < edit.y + edit.cy;
            const int distance = edit.x - (label.x + label.cx);
            if (!sameLine || distance < 0) continue;
            if (!nearest || distance < gap) {
                nearest = built.all[j];
                gap = distance;
            }
        }
        if (nearest) shown->setBuddy(nearest);
    }
}

// A check box whose text (a translation, a large font) is wider than its place takes the
// free room to its right, up to the next control on its line; what still does not fit
// is set with slightly tighter letters. Its text is never cut.
void WidenCheckBoxes(const res::DialogTemplate& t, const BuiltControls& built) {
    for (std::size_t i = 0; i < t.controls.size() && i < built.all.size(); ++i) {
        auto* box = qobject_cast<QCheckBox*>(built.all[i]);
        if (!box || box->text().isEmpty()) continue;
        const int wanted = box->sizeHint().width();
        if (wanted <= box->width()) continue;
        const res::ControlTemplate& c = t.controls[i];
        int right = box->parentWidget() ? box->parentWidget()->width() : box->x() + wanted;
        if (right <= box->x()) right = box->x() + wanted;
        for (std::size_t j = 0; j < t.controls.size() && j < built.all.size(); ++j) {
            const res::ControlTemplate& other = t.controls[j];
            if (j == i || other.kind == res::ControlKind::GroupBox ||
                other.kind == res::ControlKind::BlackFrame)
                continue;
            const bool sameLine = other.y < c.y + c.cy && c.y < other.y + other.cy;
            if (sameLine && other.x >= c.x + c.cx) right = std::min(right, built.all[j]->x() - 2);
        }
        box->resize(std::max(box->width(), std::min(wanted, right - box->x())), box->height());
        // The boxes of one column keep one width, so that with the text on their left
        // their squares stay in line.
        for (std::size_t j = 0; j < t.controls.size() && j < built.all.size(); ++j) {
            auto* other = qobject_cast<QCheckBox*>(built.all[j]);
            if (other && j != i && t.controls[j].x == c.x && t.controls[j].cx == c.cx &&
                other->width() < box->width())
                other->resize(box->width(), other->height());
        }
        if (box->width() >= wanted) continue;
        const int text = QFontMetrics(box->font()).horizontalAdvance(box->text());
        const int room = text - (wanted - box->width());
        if (room <= 0 || text <= 0) continue;
        QFont f = box->font();
        f.setLetterSpacing(QFont::PercentageSpacing, std::max(85, 100 * room / text));
        box->setFont(f);
    }
}

// Chains the template's tab stops in template order, once every control exists.
void ApplyTabOrder(const res::DialogTemplate& t, const BuiltControls& built) {
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < t.controls.size() && i < built.all.size(); ++i) {
        if (!(t.controls[i].style & res::kTabStop)) continue;
        if (previous) QWidget::setTabOrder(previous, built.all[i]);
        previous = built.all[i];
    }
}
}  // namespace

BuiltControls BuildControls(const res::DialogTemplate& t, QWidget* parent, QPoint origin) {
    const QFont font = DialogFont(t);
    parent->setFont(font);
    // A dialog without a caption, and the form, still have a name for screen readers.
    if (t.accessibleName) parent->setAccessibleName(desktop::Text(t.accessibleName));
    const QSize base = DialogBaseUnits(font);
    BuiltControls built;
    for (const res::ControlTemplate& c : t.controls) {
        QWidget* w = MakeControl(c, parent, base, origin);
        built.all.push_back(w);
        if (c.id >= 0) built.byId[c.id] = w;
    }
    // Group boxes are drawn behind the controls they frame.
    for (QWidget* w : built.all) {
        if (qobject_cast<QGroupBox*>(w)) w->lower();
    }
    WidenCheckBoxes(t, built);
    ApplyTabOrder(t, built);
    SetBuddies(t, built);
    return built;
}

}  // namespace telvaro::shell
