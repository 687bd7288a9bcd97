// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A path as the file layer takes it and as Qt shows it. Inside the program a path is a
// UTF-8 byte string on every system (the file layer makes the system's own form of it);
// Qt's QFile::encodeName would give the ANSI code page on Windows, where a Turkish name
// outside that page could not be written at all.
//
// On other systems a file name is any string of bytes, and one copied from an old
// Windows medium is often Windows-1254 ("kay\xfdt.nmz"), which no UTF-8 decoder keeps:
// Qt turns such bytes into U+FFFD and the name no longer opens. Here each byte that is
// not part of well-formed UTF-8 becomes a lone low surrogate (U+DC80..U+DCFF, the byte
// plus U+DC00) and turns back into that byte, so PathBytes(PathText(b)) == b for every
// b. A surrogate on its own is never text a user typed, so nothing else maps there.
#include <QString>
#include <string>

namespace telvaro::desktop {

std::string PathBytes(const QString& path);
QString PathText(const std::string& path);

// True when `path` (bytes) is well-formed UTF-8, so that it is the same text for any
// program that reads it as UTF-8.
bool IsUtf8Path(const std::string& path);

}  // namespace telvaro::desktop
