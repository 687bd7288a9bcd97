// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's reason for a failed file operation, in the language of the run: the
// common reasons from the program's own texts (so a Turkish message does not end in
// English), any other as the system words it.
#include <string>

namespace telvaro {

std::string SystemErrorText(int osError);

}  // namespace telvaro
