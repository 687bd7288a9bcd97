// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure of a table shown as plain text: a screen reader hears what it is (its
// accessible name, "Öğle, kalan") and reads its value as text ("2.632"), as it reads the
// figure boxes of the form. It takes the focus from the keyboard, so that it can be
// stepped to, and shows a focus frame when it has it.
#include <QLabel>

namespace telvaro::shell {

class FigureLabel : public QLabel {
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

}  // namespace telvaro::shell
