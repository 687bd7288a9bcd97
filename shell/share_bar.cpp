// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/share_bar.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace telvaro::shell {

// Each paint maps the value to a pixel width, fills that part from the leading edge, then draws
// the centred text twice under complementary clips. The laid-out text and its font are kept
// between paints and renewed together.
ShareBar::ShareBar(QWidget* parent) : QProgressBar(parent) {}

void ShareBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(frame);

    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const qint64 span = qint64(maximum()) - minimum();
    // A value below the minimum counts as zero. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    const qint64 done =
        std::clamp<qint64>(qint64(value()) - minimum(), 0, std::max<qint64>(span, 0));
    // With a range of 0 to 1000, value 420 and 200 pixels inside, 420 * 200 / 1000 gives 84. An
    // empty range fills nothing and avoids dividing by zero.
    const int width = span > 0 ? static_cast<int>(done * inside.width() / span) : 0;
    // From the leading edge: the left, or the right in a right-to-left run.
    const bool fromRight = (layoutDirection() == Qt::RightToLeft) != invertedAppearance();
    // QRect::right() is the last pixel inside, hence the + 1: for pixels 1 to 200 and width 84 the
    // fill starts at 117.
    const QRect filled =
        fromRight ? QRect(inside.right() - width + 1, inside.top(), width, inside.height())
                  : QRect(inside.left(), inside.top(), width, inside.height());
    p.fillRect(filled, pal.color(QPalette::Highlight));

    if (!isTextVisible()) return;
    const QString shown = text();
    if (m_shaped.text() != shown || m_shapedFont != font() ||
        m_shapedFont.resolveMask() != font().resolveMask()) {
        m_shapedFont = font();
        m_shaped = QStaticText(shown);
        m_shaped.setTextFormat(Qt::PlainText);
        m_shaped.prepare(QTransform(), m_shapedFont);
    }
    const QSize size(static_cast<int>(std::ceil(m_shaped.size().width())), fontMetrics().height());
    const QPoint at =
        QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, inside).topLeft();
    p.setFont(m_shapedFont);
    // The text in the highlight's own text colour where it lies over the part made up.
    p.setClipRect(filled);
    p.setPen(pal.color(QPalette::HighlightedText));
    p.drawStaticText(at, m_shaped);
    // The rest of the inside, so the two passes meet at the fill's edge without overlapping, even
    // in the middle of a letter.
    p.setClipRegion(QRegion(inside).subtracted(filled));
    p.setPen(pal.color(QPalette::Text));
    p.drawStaticText(at, m_shaped);
}

}  // namespace telvaro::shell
