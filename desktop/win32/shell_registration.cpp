// SPDX-License-Identifier: GPL-3.0-or-later
// The file type on Windows: keys in the registry, written for the current user under
// HKEY_CURRENT_USER\Software\Classes (what HKEY_CLASSES_ROOT shows this user), so that no
// administrator rights are needed.
//
//   Telvaro.Document                        "Telvar Document"
//   Telvaro.Document\DefaultIcon            P,1  (the document icon; P,0 without it)
//   Telvaro.Document\shell\open\command     P "%1"
//   Telvaro.Document\shell\print\command    P /p "%1"
//   Telvaro.Document\shell\printto\command  P /pt "%1" "%2" "%3" "%4"
//   .nmz                                    "Telvaro.Document", only when no other type
//                                           owns the extension
//   .nmz\ShellNew                           NullFile = ""  (New > Telvar Document)
//
// P is the program's path in its short (8.3) form, or the long form when the volume has
// none; a long form with a space is quoted in the commands, so that Windows never takes
// the part before the space for a program of its own.
#include "desktop/shell_registration.h"

#include <QDir>
#include <string>

#include "res/strings.h"

// The system's headers last, windows.h first among them: the others need its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

namespace telvaro::desktop {
namespace {

const std::wstring kClasses = L"Software\\Classes\\";

std::wstring W(const QString& text) { return text.toStdWString(); }

// The fields of the document template: the type's id and readable name, the extension.
std::wstring DocField(res::DocString field) {
    return W(QString::fromStdString(res::GetDocString(field)));
}
const std::wstring kProgId = DocField(res::regFileTypeId);

std::wstring Extension() { return DocField(res::filterExt); }

// Reads the default value (`name` null) or the value `name` of `subkey` under `root`;
// false when the key or the value is missing or not a string.
bool ReadString(HKEY root, const std::wstring& subkey, const wchar_t* name, std::wstring& out) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    LONG r = ::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    bool ok = false;
    if (r == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        r = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                               &size);
        if (r == ERROR_SUCCESS) {
            text.resize(size / sizeof(wchar_t));
            while (!text.empty() && text.back() == L'\0') text.pop_back();
            out = text;
            ok = true;
        }
    }
    ::RegCloseKey(key);
    return ok;
}

// Writes a string value under HKEY_CURRENT_USER\Software\Classes, creating the key; a
// value that already holds the text is left alone. Sets `changed` when it wrote.
bool WriteString(const std::wstring& subkey, const wchar_t* name, const std::wstring& value,
                 bool& changed) {
    std::wstring now;
    if (ReadString(HKEY_CURRENT_USER, kClasses + subkey, name, now) && now == value) return true;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, (kClasses + subkey).c_str(), 0, nullptr, 0,
                          KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG r =
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    if (r != ERROR_SUCCESS) return false;
    changed = true;
    return true;
}

// Deletes a key of this user's classes with everything below it; a missing key counts
// as deleted.
bool DeleteTree(const std::wstring& subkey, bool& changed) {
    const LONG r = ::RegDeleteTreeW(HKEY_CURRENT_USER, (kClasses + subkey).c_str());
    if (r == ERROR_FILE_NOT_FOUND) return true;
    if (r != ERROR_SUCCESS) return false;
    changed = true;
    return true;
}

// True when the extension is free for us or ours already: its key is missing, its
// default value is missing or empty, or it names our type. The user's own entry decides
// first, as it does in the view of HKEY_CLASSES_ROOT this user gets; without one, that
// view decides, so that a type registered for all users keeps the extension too. (Read
// in this order, the answer is the same where HKEY_CLASSES_ROOT shows only the machine's
// classes, as under Wine.)
bool ExtensionIsOurs() {
    std::wstring owner;
    if (ReadString(HKEY_CURRENT_USER, kClasses + Extension(), nullptr, owner) && !owner.empty())
        return owner == kProgId;
    if (!ReadString(HKEY_CLASSES_ROOT, Extension(), nullptr, owner)) return true;
    return owner.empty() || owner == kProgId;
}

// The same for the user's own entry alone: what unregistering may take away.
bool UsersExtensionIsOurs() {
    std::wstring owner;
    if (!ReadString(HKEY_CURRENT_USER, kClasses + Extension(), nullptr, owner)) return true;
    return owner.empty() || owner == kProgId;
}

void TellTheShell() { ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

// The program's path for the shell's keys: the short (8.3) form, else the long one.
QString ProgramPathForShell(const QString& executablePath) {
    const std::wstring longPath = W(QDir::toNativeSeparators(executablePath));
    DWORD n = ::GetShortPathNameW(longPath.c_str(), nullptr, 0);
    if (n > 0) {
        std::wstring shortPath(n, L'\0');
        n = ::GetShortPathNameW(longPath.c_str(), shortPath.data(), n);
        if (n > 0 && n < shortPath.size()) {
            shortPath.resize(n);
            return QString::fromStdWString(shortPath);
        }
    }
    return QString::fromStdWString(longPath);
}

}  // namespace

bool RegisterShellFileTypes(const ShellRegistration& reg) {
    if (reg.executablePath.isEmpty()) return false;
    const QString program = ProgramPathForShell(reg.executablePath);
    const std::wstring p = W(program);
    // In a command, a path with a space is quoted; the short form has none.
    const std::wstring command = program.contains(u' ') ? L"\"" + p + L"\"" : p;
    // The document icon is the program file's second icon.
    const UINT icons = ::ExtractIconExW(p.c_str(), -1, nullptr, nullptr, 0);
    const std::wstring icon = p + (icons >= 2 ? L",1" : L",0");
    const std::wstring typeName = DocField(res::regFileTypeName);

    bool changed = false;
    // Written in this order; the first write that fails ends the registration.
    const bool typeWritten =
        WriteString(kProgId, nullptr, typeName, changed) &&
        WriteString(kProgId + L"\\DefaultIcon", nullptr, icon, changed) &&
        WriteString(kProgId + L"\\shell\\open\\command", nullptr, command + L" \"%1\"", changed) &&
        WriteString(kProgId + L"\\shell\\print\\command", nullptr, command + L" /p \"%1\"",
                    changed) &&
        WriteString(kProgId + L"\\shell\\printto\\command", nullptr,
                    command + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"", changed);
    bool ok = typeWritten;
    if (ok && ExtensionIsOurs()) {
        ok = WriteString(Extension(), nullptr, kProgId, changed) &&
             WriteString(Extension() + L"\\ShellNew", L"NullFile", L"", changed);
    }
    if (changed) TellTheShell();
    return ok;
}

bool UnregisterShellFileTypes(const ShellRegistration&) {
    bool changed = false;
    bool ok = DeleteTree(kProgId, changed);
    // The extension only while it is still ours; another type's stays with it.
    if (UsersExtensionIsOurs()) ok = DeleteTree(Extension(), changed) && ok;
    if (changed) TellTheShell();
    return ok;
}

}  // namespace telvaro::desktop
