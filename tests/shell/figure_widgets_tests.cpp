// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's own widgets: labels that lay their text out once, the sentence
// that wraps, and the flat bar of a share. Each must show its whole text, follow a new
// text or font at once, and size itself as the QLabel or QProgressBar it stands for.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "shell/figure_label.h"
#include "shell/month_chart.h"
#include "shell/share_bar.h"

using telvaro::shell::FigureLabel;
using telvaro::shell::MonthChart;
using telvaro::shell::PlainLabel;
using telvaro::shell::ShareBar;
using telvaro::shell::WrappedLabel;

namespace {

// The columns and rows holding ink (anything darker than the light background).
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    int Width() const { return left < 0 ? 0 : right - left + 1; }
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    }
    return ink;
}

// `widget` drawn at `size` on white, in black.
QImage Drawn(QWidget& widget, const QSize& size) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
    widget.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The ink of `text` as the painter draws it in `font`, with room to spare.
Ink InkOfText(const QString& text, const QFont& font) {
    const QFontMetrics fm(font);
    QImage image(fm.horizontalAdvance(text) + 40, fm.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(20, 10 + fm.ascent(), text);
    p.end();
    return InkOf(image);
}

QFont Sized(int points, bool bold = false) {
    QFont f = QApplication::font();
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

}  // namespace

// A label shows its whole text at the size it asks for, and a new text or a new font
// is what it then measures and draws, not the one it laid out before.
TEST(PlainLabels, ShowTheWholeTextAndFollowANewTextOrFont) {
    struct Step {
        const char* text;  // nullptr: keep the text
        int points;        // 0: keep the font
    };
    const Step steps[] = {
        {"9", 10},
        {"4.294.967.294", 0},  // a longer figure in the same font
        {"1", 0},              // a shorter one
        {nullptr, 20},         // the same figure, larger
        {"249 (günde 0,7)", 9},
        {"", 0},
    };
    for (const bool figure : {false, true}) {
        std::unique_ptr<PlainLabel> label =
            figure ? std::make_unique<FigureLabel>(QStringLiteral("f"), nullptr)
                   : std::make_unique<PlainLabel>(QString(), nullptr);
        for (const Step& step : steps) {
            if (step.text) {
                if (auto* f = dynamic_cast<FigureLabel*>(label.get()))
                    f->SetFigure(QString::fromUtf8(step.text));
                else
                    label->setText(QString::fromUtf8(step.text));
            }
            if (step.points) label->setFont(Sized(step.points));
            const QString shown = label->text();
            const QSize hint = label->sizeHint();
            const std::string what = (figure ? "figure " : "label ") + shown.toStdString();
            // As high as a QLabel of the same text, and as wide to a pixel of rounding.
            QLabel reference(shown);
            reference.setFont(label->font());
            reference.setContentsMargins(label->contentsMargins());
            EXPECT_EQ(hint.height(), reference.sizeHint().height()) << what;
            EXPECT_NEAR(hint.width(), reference.sizeHint().width(), 1) << what;
            EXPECT_EQ(label->minimumSizeHint(), hint) << what;
            if (shown.isEmpty()) continue;
            // The same ink as the painter's own text, to a pixel of rounding.
            const Ink drawn = InkOf(Drawn(*label, hint));
            const Ink wanted = InkOfText(shown, label->font());
            EXPECT_NEAR(drawn.Width(), wanted.Width(), 1) << what;
            EXPECT_NEAR(drawn.Height(), wanted.Height(), 1) << what;
            EXPECT_GE(drawn.left, 0) << what;
            EXPECT_LT(drawn.right, hint.width()) << what;
        }
    }
}

// A heading of two lines, right-aligned at the bottom of a taller cell: both lines end
// at the right edge, the second on the bottom.
TEST(PlainLabels, LinesAreEachAlignedAndTheBlockFollowsTheVerticalAlignment) {
    PlainLabel heading(QStringLiteral("Bitiş\n(30 günlük hızla)"), nullptr);
    heading.setFont(Sized(10, true));
    heading.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    const QFontMetrics fm(heading.font());
    const QSize hint = heading.sizeHint();
    QLabel reference(heading.text());
    reference.setFont(heading.font());
    EXPECT_EQ(hint.height(), reference.sizeHint().height());
    EXPECT_GE(hint.width(), InkOfText(QStringLiteral("(30 günlük hızla)"), heading.font()).Width());

    const QSize cell(hint.width() + 30, hint.height() + 25);
    const QImage image = Drawn(heading, cell);
    const int split = cell.height() - fm.height();  // where the second line begins
    const Ink first = InkOf(image.copy(0, 0, cell.width(), split));
    const Ink second = InkOf(image.copy(0, split, cell.width(), cell.height() - split));
    ASSERT_GT(first.Width(), 0);
    ASSERT_GT(second.Width(), 0);
    EXPECT_NEAR(first.right, cell.width() - 1, 2);
    EXPECT_NEAR(second.right, cell.width() - 1, 2);
    EXPECT_LT(first.Width(), second.Width());  // "Bitiş" is the shorter line
    EXPECT_GE(first.top, 25 - 2);              // nothing drawn in the room above the block
}

// The wrapping sentence: the heights a layout is given are those of a word-wrapped
// QLabel with the same text and font, no word is lost or cut between the lines, and a
// new text or font gives new heights at once.
TEST(WrappedLabels, HeightsAndLinesAsAWordWrappedQLabelAndFollowChanges) {
    const QString sentences[] = {
        QString::fromUtf8("Hanefî mezhebindeki görüşe göre kaza borcu vitir hariç altı vakit "
                          "namaz ya da daha fazla olduğu için kazaları sırayla (tertiple) "
                          "kılmanız gerekmez."),
        QStringLiteral("As the Hanafi school holds, since six or more prayers are owed, Witr "
                       "not counted, you need not make them up in order (tertip)."),
        QStringLiteral("Short."),
        QStringLiteral("Two lines\nof their own, the second longer than the first"),
    };
    WrappedLabel wrapped(QString(), nullptr);
    QLabel reference;
    reference.setWordWrap(true);
    reference.setTextFormat(Qt::PlainText);
    for (const int points : {9, 14}) {
        wrapped.setFont(Sized(points));
        reference.setFont(Sized(points));
        const QFontMetrics fm(wrapped.font());
        for (const QString& sentence : sentences) {
            wrapped.setText(sentence);
            reference.setText(sentence);
            const std::string what =
                sentence.left(20).toStdString() + " at " + std::to_string(points) + " pt";
            for (const int width : {40, 120, 250, 400, 764, 833, 2000}) {
                EXPECT_EQ(wrapped.heightForWidth(width), reference.heightForWidth(width))
                    << what << ", " << width << " px";
                const QStringList lines = wrapped.LinesAt(width);
                QString joined = lines.join(QLatin1Char(' '));
                QString original = sentence;
                original.replace(QLatin1Char('\n'), QLatin1Char(' '));
                EXPECT_EQ(joined, original) << what << ", " << width << " px";
                for (const QString& line : lines) {
                    if (line.contains(QLatin1Char(' '))) {
                        EXPECT_LE(fm.horizontalAdvance(line), width)
                            << what << ": " << line.toStdString();
                    }
                }
            }
            EXPECT_EQ(wrapped.sizeHint(), reference.sizeHint()) << what;
            EXPECT_EQ(wrapped.minimumSizeHint(), reference.minimumSizeHint()) << what;
        }
    }
}

// The painted sentence is the lines it was measured in: at its height for a width it
// shows every line, the last at the bottom edge.
TEST(WrappedLabels, PaintsEveryLineItsHeightCounts) {
    WrappedLabel wrapped(QStringLiteral("one two three four five six seven eight nine ten"),
                         nullptr);
    wrapped.setFont(Sized(10));
    const QFontMetrics fm(wrapped.font());
    const int width = fm.horizontalAdvance(QStringLiteral("one two three")) + 4;
    const int height = wrapped.heightForWidth(width);
    const int lines = static_cast<int>(wrapped.LinesAt(width).size());
    ASSERT_GE(lines, 3);
    const QImage image = Drawn(wrapped, QSize(width, height));
    for (int line = 0; line < lines; ++line) {
        const Ink ink = InkOf(image.copy(0, line * fm.lineSpacing(), width, fm.height()));
        EXPECT_GT(ink.Width(), 0) << "line " << line;
        EXPECT_LT(ink.right, width) << "line " << line;
    }
}

// The bar: the part made up fills its share of the width, the share is written across
// it, and a screen reader still meets a progress bar with its value.
TEST(ShareBars, FillTheirShareWriteItAndReadAsAProgressBar) {
    ShareBar bar(nullptr);
    bar.setRange(0, 1000);
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::blue);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    bar.setPalette(palette);
    const QSize size(202, 24);
    bar.resize(size);
    struct Case {
        int value;
        const char* format;
        int filled;  // columns of highlight across the 200 inside the frame
    };
    const Case cases[] = {{0, "%0,0", 0},
                          {123, "%12,3", 24},
                          {500, "%50,0", 100},
                          {999, "%99,9", 199},
                          {1000, "%100,0", 200}};
    QImage previousText;
    for (const Case& c : cases) {
        bar.setValue(c.value);
        bar.setFormat(QString::fromUtf8(c.format));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        bar.render(&image);
        int filled = 0;
        for (int x = 0; x < size.width(); ++x)
            filled += image.pixel(x, 2) == QColor(Qt::blue).rgb();
        EXPECT_EQ(filled, c.filled) << c.format;
        // The text: dark ink over the white part, light ink over the blue part.
        int written = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 1; x < size.width() - 1; ++x) {
                const QRgb px = image.pixel(x, y);
                if (px != QColor(Qt::blue).rgb() && px != QColor(Qt::white).rgb() &&
                    px != QColor(Qt::gray).rgb() && y > 1 && y < size.height() - 2)
                    ++written;
            }
        }
        EXPECT_GT(written, 20) << c.format;
        // A new share is drawn, not the text laid out for the one before.
        const QImage text = image.copy(60, 4, 80, 16);
        EXPECT_NE(text, previousText) << c.format;
        previousText = text;

        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&bar);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), QAccessible::ProgressBar);
        ASSERT_NE(read->valueInterface(), nullptr);
        EXPECT_EQ(read->valueInterface()->currentValue().toInt(), c.value);
    }
}

// The chart's month names are measured once per font and locale: after either changes,
// the chart asks for the room a chart made anew with them asks for.
TEST(MonthCharts, MonthNamesFollowTheFontAndTheLocale) {
    struct Step {
        int points;
        QLocale locale;
    };
    const Step steps[] = {
        {9, QLocale(QLocale::English, QLocale::UnitedStates)},
        {18, QLocale(QLocale::English, QLocale::UnitedStates)},
        {18, QLocale(QLocale::Finnish, QLocale::Finland)},  // longer short names
        {9, QLocale(QLocale::Turkish, QLocale::Turkey)},
    };
    MonthChart chart;
    QSize before;
    for (const Step& step : steps) {
        chart.setFont(Sized(step.points));
        chart.setLocale(step.locale);
        MonthChart fresh;
        fresh.setFont(Sized(step.points));
        fresh.setLocale(step.locale);
        const std::string what =
            step.locale.name().toStdString() + " at " + std::to_string(step.points) + " pt";
        EXPECT_EQ(chart.sizeHint(), fresh.sizeHint()) << what;
        EXPECT_NE(chart.sizeHint(), before) << what;
        before = chart.sizeHint();
    }
}
