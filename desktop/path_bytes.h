// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A path as the file layer takes it and as Qt shows it. Inside the program a path is a
// UTF-8 byte string on every system (the file layer makes the system's own form of it);
// Qt's QFile::encodeName would give the ANSI code page on Windows, where a Turkish name
// outside that page could not be written at all.
#include <QString>
#include <string>

namespace telvaro::desktop {

std::string PathBytes(const QString& path);
QString PathText(const std::string& path);

}  // namespace telvaro::desktop
