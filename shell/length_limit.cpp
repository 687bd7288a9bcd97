// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/length_limit.h"

#include <algorithm>

namespace telvaro::shell {

LengthLimit::LengthLimit(int limit, QLineEdit* edit)
    : QValidator(edit), m_limit(limit), m_edit(edit), m_last(edit->text()) {
    edit->setValidator(this);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
}

void LengthLimit::SetText(const QString& text) {
    m_last = text;
    m_edit->setText(text);
}

QValidator::State LengthLimit::validate(QString& input, int& pos) const {
    const int length = static_cast<int>(input.size());
    const int before = static_cast<int>(m_last.size());
    if (length > m_limit && length > before) {
        // At least this many characters just in front of the cursor are new: take back
        // as many of them as it needs to stay within the limit (or the old length).
        const int excess = std::min(length - m_limit, length - before);
        if (excess > pos) return Invalid;
        input.remove(pos - excess, excess);
        pos -= excess;
    }
    return Acceptable;
}

}  // namespace telvaro::shell
