// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/platform.h"

#include <QByteArray>
#include <string>

// windows.h first: sddl.h needs its types.
// clang-format off
#include <windows.h>
#include <sddl.h>
// clang-format on

namespace telvaro::desktop::platform {
namespace {

// The security id of the user a process runs as, in its text form, or empty when it
// cannot be had.
QString UserSidOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    QString out;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.constData());
        wchar_t* text = nullptr;
        if (::ConvertSidToStringSidW(user->User.Sid, &text)) {
            out = QString::fromWCharArray(text);
            ::LocalFree(text);
        }
    }
    ::CloseHandle(token);
    return out;
}

}  // namespace

QString CurrentUserSid() { return UserSidOf(::GetCurrentProcess()); }

bool PeerIsSameUser(qintptr socket) {
    // The process at the other end of the pipe, and the user it runs as.
    const HANDLE pipe = reinterpret_cast<HANDLE>(socket);
    DWORD flags = 0;
    if (!::GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr)) return false;
    ULONG pid = 0;
    const BOOL known = (flags & PIPE_SERVER_END) ? ::GetNamedPipeClientProcessId(pipe, &pid)
                                                 : ::GetNamedPipeServerProcessId(pipe, &pid);
    if (!known || pid == 0) return false;
    if (pid == ::GetCurrentProcessId()) return true;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return false;
    const QString peer = UserSidOf(process);
    ::CloseHandle(process);
    return !peer.isEmpty() && peer == CurrentUserSid();
}

std::optional<QString> WideCommandLine() { return QString::fromWCharArray(::GetCommandLineW()); }

std::optional<bool> DesktopLanguageIsTurkish() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_TURKISH;
}

void MakeProfileKeys(const QString& profileKey, const QStringList& groups) {
    for (const QString& group : groups) {
        const std::wstring path = (profileKey + u'\\' + group).toStdWString();
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ, nullptr,
                              &key, nullptr) == ERROR_SUCCESS)
            ::RegCloseKey(key);
    }
}

}  // namespace telvaro::desktop::platform
