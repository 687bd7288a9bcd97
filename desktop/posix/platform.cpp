// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/platform.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace telvaro::desktop::platform {

// Asks the system which user holds the other end of a connected local socket and compares it with
// this process's effective user. A failed query counts as a different user. The other functions
// just answer that nothing of the kind exists here.
bool PeerIsSameUser(qintptr socket) {
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t len = sizeof cred;
    // The uid is used only when the whole structure was filled in.
    if (::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 ||
        len != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(static_cast<int>(socket), &uid, &gid) != 0) return false;
    return uid == ::geteuid();
#endif
}

QString CurrentUserSid() { return {}; }

std::optional<QString> WideCommandLine() { return std::nullopt; }

std::optional<bool> DesktopLanguageIsTurkish() { return std::nullopt; }

void MakeProfileKeys(const QString&, const QStringList&) {}

}  // namespace telvaro::desktop::platform
