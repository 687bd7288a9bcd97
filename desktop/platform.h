// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop layer's own calls to the system, behind one header as the file layer's are
// behind frame/os_file.h: one implementation per system, desktop/posix and desktop/win32.
// What only one system has is asked for here all the same; the other answers that it has
// none of it.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace telvaro::desktop::platform {

// True when the process at the other end of the connected local socket `socket` (a
// descriptor; on Windows the pipe's handle) runs as the same user as this one.
bool PeerIsSameUser(qintptr socket);

// This user's security id in its text form ("S-1-5-21-..."), which names the open-request
// pipe on Windows; empty where there is none or it cannot be had.
QString CurrentUserSid();

// The command line as the system keeps it, program name first, where it keeps one in
// wide characters beside what main() gets (Windows); nullopt elsewhere.
std::optional<QString> WideCommandLine();

// Whether the language the user chose for the desktop outside the environment (Windows'
// display language) is Turkish; nullopt where no such choice is kept.
std::optional<bool> DesktopLanguageIsTurkish();

// Makes the profile's keys `groups` under HKEY_CURRENT_USER\`profileKey`, empty, where the
// profile lives in the registry (Windows); nothing elsewhere.
void MakeProfileKeys(const QString& profileKey, const QStringList& groups);

}  // namespace telvaro::desktop::platform
