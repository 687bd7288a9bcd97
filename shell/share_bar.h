// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar of how much of a count is made up, with its share written across it ("%42,0").
// It is a QProgressBar to a screen reader and to its owner, drawn flat: the frame, the
// part made up in the highlight colour and the text once laid out, where a style's own
// bar draws gradients, rounded corners and stripes and lays its text out at every paint.
#include <QProgressBar>
#include <QStaticText>

namespace telvaro::shell {

class ShareBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ShareBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QStaticText m_shaped;
    QFont m_shapedFont;
};

}  // namespace telvaro::shell
