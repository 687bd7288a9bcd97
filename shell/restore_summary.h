// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What putting a backup in place of the book in memory would change, in plain words:
// days and marks gained and lost, another password, another debt, other initial values.
// The backups window shows it for the copy chosen, and the restore asks with it.
#include <QString>

class CTelvaroDoc;

namespace telvaro::shell {

// `backup` read from a copy (with its own program values in backup.App()), `current`
// the book in memory. One line per change, each starting with "• "; a line saying the
// copy is the same when nothing differs.
QString DescribeRestore(CTelvaroDoc& backup, CTelvaroDoc& current);

}  // namespace telvaro::shell
