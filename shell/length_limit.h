// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An input limit for a line edit that, unlike QLineEdit's own, never cuts a text that
// was put there longer than the limit: it only stops the text from growing past it.
// Typing at the limit is refused; a paste is cut to what still fits.
#include <QLineEdit>
#include <QValidator>

namespace telvaro::shell {

class LengthLimit : public QValidator {
public:
    LengthLimit(int limit, QLineEdit* edit);

    // Puts `text` into the edit whatever its length.
    void SetText(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    int m_limit;
    QLineEdit* m_edit;
    QString m_last;  // the text before the change being checked
};

}  // namespace telvaro::shell
