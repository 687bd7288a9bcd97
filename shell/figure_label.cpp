// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/figure_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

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

// Where the lines of a text stand, as QLabel and the painter place them: each line
// starts on a whole pixel, a line's height rounded up, and the block ends where the
// last line's ink ends.
struct LineMetrics {
    int first;  // the height of one line
    int step;   // from one line's top to the next one's
    int HeightOf(qsizetype lines) const {
        return first + static_cast<int>(std::max<qsizetype>(lines, 1) - 1) * step;
    }
};

LineMetrics LinesOf(const QFont& font) {
    const QFontMetricsF fm(font);
    const qreal height = fm.ascent() + fm.descent();
    return {static_cast<int>(std::ceil(height)),
            static_cast<int>(std::ceil(height + fm.leading()))};
}

// Draws lines laid out in the label's font into `inside`, the block placed by the
// label's vertical alignment and each line by its horizontal one.
void DrawLines(QPainter& p, const QLabel& label, const std::vector<QStaticText>& lines,
               const QRect& inside) {
    p.setFont(label.font());
    p.setPen(label.palette().color(label.foregroundRole()));
    const LineMetrics metrics = LinesOf(label.font());
    const Qt::LayoutDirection direction = label.layoutDirection();
    const Qt::Alignment align = QStyle::visualAlignment(direction, label.alignment());
    const QRect block =
        QStyle::alignedRect(direction, align & Qt::AlignVertical_Mask,
                            QSize(inside.width(), metrics.HeightOf(lines.size())), inside);
    int top = block.top();
    for (const QStaticText& line : lines) {
        const QSize size(static_cast<int>(std::ceil(line.size().width())), metrics.first);
        const QRect at =
            QStyle::alignedRect(direction, (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop, size,
                                QRect(inside.left(), top, inside.width(), size.height()));
        p.drawStaticText(at.topLeft(), line);
        top += metrics.step;
    }
}

}  // namespace

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

const std::vector<QStaticText>& PlainLabel::Lines() const {
    const QFont f = font();
    if (m_linesText != text() || m_linesFont != f || m_linesFont.resolveMask() != f.resolveMask() ||
        m_lines.empty()) {
        m_linesText = text();
        m_linesFont = f;
        m_lines.clear();
        m_linesWidth = 0;
        for (const QString& line : m_linesText.split(QLatin1Char('\n'))) {
            QStaticText& shaped = m_lines.emplace_back(line);
            shaped.setTextFormat(Qt::PlainText);
            shaped.prepare(QTransform(), f);
            m_linesWidth =
                std::max(m_linesWidth, static_cast<int>(std::ceil(shaped.size().width())));
        }
    }
    return m_lines;
}

QSize PlainLabel::sizeHint() const {
    ensurePolished();
    const std::vector<QStaticText>& lines = Lines();
    const int height = LinesOf(font()).HeightOf(lines.size());
    const int edge = 2 * margin();
    // An empty label is a line high and a character wide all the same, as a QLabel is,
    // so that a row or a column keeps its place.
    const int width = text().isEmpty() ? QFontMetrics(font()).averageCharWidth() : m_linesWidth;
    return QSize(width + edge, height + edge).grownBy(contentsMargins());
}

QSize PlainLabel::minimumSizeHint() const { return sizeHint(); }

void PlainLabel::paintEvent(QPaintEvent*) {
    const std::vector<QStaticText>& lines = Lines();
    QPainter p(this);
    DrawLines(p, *this, lines, contentsRect().adjusted(margin(), margin(), -margin(), -margin()));
}

FigureLabel::FigureLabel(const QString& objectName, QWidget* parent)
    : PlainLabel(QString(), parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&FigureFactory);
        return true;
    }();
    (void)installed;
    setObjectName(objectName);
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
    PlainLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    // Also gives the label a height that depends on its width, for the layouts.
    setWordWrap(true);
}

const std::vector<WrappedLabel::Piece>& WrappedLabel::Pieces() const {
    const QFont f = font();
    if (m_measured && m_piecesText == text() && m_piecesFont == f &&
        m_piecesFont.resolveMask() == f.resolveMask())
        return m_pieces;
    m_measured = true;
    m_piecesText = text();
    m_piecesFont = f;
    m_pieces.clear();
    const QFontMetricsF fm(f);
    const qreal space = fm.horizontalAdvance(QLatin1Char(' '));
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, m_piecesText);
    qsizetype from = 0;
    while (breaks.toNextBoundary() > 0) {
        const qsizetype to = breaks.position();
        if (to <= from) continue;
        Piece piece;
        piece.text = m_piecesText.mid(from, to - from);
        from = to;
        if (piece.text.endsWith(QLatin1Char('\n'))) {
            piece.breakAfter = true;
            piece.text.chop(1);
        }
        qsizetype spaces = 0;
        while (spaces < piece.text.size() && piece.text[piece.text.size() - 1 - spaces] == u' ')
            ++spaces;
        piece.width = fm.horizontalAdvance(piece.text);
        piece.trimmed = std::max<qreal>(0, piece.width - spaces * space);
        m_pieces.push_back(std::move(piece));
    }
    return m_pieces;
}

QStringList WrappedLabel::LinesAt(int width) const {
    QStringList lines;
    QString line;
    qreal used = 0;
    bool open = false;
    for (const Piece& piece : Pieces()) {
        if (open && used + piece.trimmed > width) {
            lines << line;
            line.clear();
            used = 0;
        }
        line += piece.text;
        used += piece.width;
        open = true;
        if (piece.breakAfter) {
            lines << line;
            line.clear();
            used = 0;
            open = false;
        }
    }
    if (open || lines.isEmpty()) lines << line;
    for (QString& l : lines) {
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    }
    return lines;
}

QSize WrappedLabel::TextSize(int width) const {
    // The lines LinesAt() makes, counted, and the widest as the pieces measured it.
    qsizetype lines = 0;
    qreal widest = 0;
    qreal used = 0;
    bool open = false;
    for (const Piece& piece : Pieces()) {
        if (open && used + piece.trimmed > width) {
            ++lines;
            used = 0;
        }
        widest = std::max(widest, used + piece.trimmed);
        used += piece.width;
        open = true;
        if (piece.breakAfter) {
            ++lines;
            used = 0;
            open = false;
        }
    }
    if (open || lines == 0) ++lines;
    return {static_cast<int>(std::ceil(widest)), LinesOf(font()).HeightOf(lines)};
}

int WrappedLabel::Margins() const {
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

int WrappedLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int inside = std::max(0, width - Margins());
    return TextSize(inside).height() + m.top() + m.bottom() + 2 * margin();
}

QSize WrappedLabel::sizeHint() const {
    ensurePolished();
    // As QLabel sizes a word-wrapped text: about 80 characters wide at most, and half or
    // a quarter of that for a text of a few lines only.
    const QFontMetrics fm(font());
    int width = std::min(fm.averageCharWidth() * 80, maximumWidth());
    QSize text = TextSize(width);
    if (text.height() < 4 * fm.lineSpacing() && text.width() > width / 2)
        text = TextSize(width / 2);
    if (text.height() < 2 * fm.lineSpacing() && text.width() > width / 4)
        text = TextSize(width / 4);
    const QMargins m = contentsMargins();
    const int edge = 2 * margin();
    return {text.width() + Margins(), text.height() + m.top() + m.bottom() + edge};
}

QSize WrappedLabel::minimumSizeHint() const {
    ensurePolished();
    // As narrow as the widest word, as high as the text on lines as long as it likes.
    const QMargins m = contentsMargins();
    const int edge = 2 * margin();
    const int height = std::min(TextSize(QWIDGETSIZE_MAX).height(),
                                sizeHint().height() - m.top() - m.bottom() - edge);
    return {TextSize(0).width() + Margins(), height + m.top() + m.bottom() + edge};
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QStringList lines = LinesAt(inside.width());
    const QFont f = font();
    if (m_shown.empty() || lines != m_shownLines || m_shownFont != f ||
        m_shownFont.resolveMask() != f.resolveMask()) {
        m_shownLines = lines;
        m_shownFont = f;
        m_shown.clear();
        for (const QString& line : lines) {
            QStaticText& shaped = m_shown.emplace_back(line);
            shaped.setTextFormat(Qt::PlainText);
            shaped.prepare(QTransform(), f);
        }
    }
    QPainter p(this);
    DrawLines(p, *this, m_shown, inside);
}

}  // namespace telvaro::shell
