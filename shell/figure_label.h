// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels of the progress window: plain text laid out once (PlainLabel), a figure a
// screen reader and the keyboard can reach (FigureLabel), and a sentence that wraps
// (WrappedLabel).
#include <QLabel>
#include <QStaticText>
#include <vector>

namespace telvaro::shell {

// A label of plain text, on one line or a few (split at '\n'), each line aligned on its
// own as the label's alignment says. Its text is laid out once per text and font, and
// the size it asks for and what it paints come from that one layout; QLabel lays the
// text out anew for every size it is asked and again for every paint.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    PlainLabel(const QString& text, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The lines laid out in the label's font, made again when the text or the font has
    // changed.
    const std::vector<QStaticText>& Lines() const;

    mutable std::vector<QStaticText> m_lines;
    mutable QString m_linesText;
    mutable QFont m_linesFont;
    mutable int m_linesWidth = 0;  // the widest line, whole pixels
};

// A figure of a table shown as plain text: a screen reader hears what it is (its
// accessible name, "Öğle, kalan") and reads its value as text ("2.632"), as it reads the
// figure boxes of the form. It takes the focus from the keyboard, so that it can be
// stepped to, and shows a focus frame when it has it.
class FigureLabel : public PlainLabel {
    Q_OBJECT
public:
    FigureLabel(const QString& objectName, QWidget* parent);

    // Shows `text`. A label that takes the focus would lay its text out as a document
    // (a text control of its own, for selection) at every change; a figure is drawn as
    // plain text unless it has the focus.
    void SetFigure(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A sentence that wraps at the width it is given, as a word-wrapped QLabel does and
// with the same sizes asked. A layout asks its height for several widths while a window
// is sized; each word is measured once per text and font and the lines are worked out
// from those widths, where QLabel would lay the whole sentence out for every width.
class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    WrappedLabel(const QString& text, QWidget* parent);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lines the text takes at `width` pixels for the text itself (margins not
    // counted); a word wider than that has a line of its own.
    QStringList LinesAt(int width) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // A word with what follows it up to the next place a line may break.
    struct Piece {
        QString text;
        qreal width = 0;          // with its trailing spaces
        qreal trimmed = 0;        // without them, as it ends a line
        bool breakAfter = false;  // a line break in the text itself
    };
    const std::vector<Piece>& Pieces() const;
    // The size of the text broken at `width` (0: at every word).
    QSize TextSize(int width) const;
    int Margins() const;

    mutable std::vector<Piece> m_pieces;
    mutable QString m_piecesText;
    mutable QFont m_piecesFont;
    mutable bool m_measured = false;
    mutable std::vector<QStaticText> m_shown;  // the lines last painted
    mutable QStringList m_shownLines;
    mutable QFont m_shownFont;
};

}  // namespace telvaro::shell
