// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/figure_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace telvaro::shell {
namespace {

// What a screen reader is told of a figure: its name, and its value both as the
// accessible value and as read-only text (the form's figure boxes are read as text, so a
// reader treats both alike).
class FigureAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FigureAccessible(FigureLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName().isEmpty() ? Value() : widget()->accessibleName();
            case QAccessible::Value:
                return Value();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    // Read-only text: no selection, no caret to move.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString v = Value();
        if (start < 0 || end < start || start > v.size()) return {};
        return v.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QString Value() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* FigureFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(FigureLabel::staticMetaObject.className())) {
        if (auto* label = qobject_cast<FigureLabel*>(object)) return new FigureAccessible(label);
    }
    return nullptr;
}

}  // namespace

FigureLabel::FigureLabel(const QString& objectName, QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&FigureFactory);
        return true;
    }();
    (void)installed;
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::TabFocus);
    // Room for the focus frame around the text.
    setContentsMargins(2, 1, 2, 1);
}

void FigureLabel::SetFigure(const QString& text) {
    if (text == this->text()) return;
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    setText(text);
    setFocusPolicy(policy);
}

void FigureLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

}  // namespace telvaro::shell
