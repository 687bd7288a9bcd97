// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question asked when unsaved changes of a book were kept from an earlier run.
#include <QString>

#include "desktop/recovery_journal.h"

class QWidget;

namespace telvaro::shell {

enum class RecoveryAnswer { Restore, Discard, Later };

// The question's text for `info` (the book's name and when its changes were kept).
QString RecoveryQuestion(const telvaro::desktop::JournalInfo& info);
// Asks it: "Kurtar" brings the changes back, "At" throws them away, "Daha Sonra" (and
// Esc) leaves them for another time.
RecoveryAnswer AskAboutJournal(const telvaro::desktop::JournalInfo& info, QWidget* owner);

}  // namespace telvaro::shell
