// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes ".nmz" books known to the desktop, so that a double click opens them in Telvaro
// with the blue document icon. Written per user at start, unless an installed copy has
// registered them for every user; the files follow the
// freedesktop.org standards (desktop entry, shared MIME info, hicolor icon theme):
//
//   <data>/applications/io.github.ruvank.telvaro.desktop    Exec=<program> %f
//   <data>/mime/packages/telvaro-document.xml              application/x-telvaro-document,
//                                                          "Telvar Document", glob *.nmz
//   <data>/icons/hicolor/<n>x<n>/apps/io.github.ruvank.telvaro.png       the program's icon
//   <data>/icons/hicolor/<n>x<n>/mimetypes/application-x-telvaro-document.png
//   <data>/icons/hicolor/scalable/{apps,mimetypes}/...svg  the same, scalable
//
// The desktop entry and the MIME package are the files an install puts in place
// (res/desktop/, compiled into the program), with the Exec line naming this program.
// <data> is $XDG_DATA_HOME (~/.local/share). The "*.nmz" glob is claimed only when no
// other type already owns it; otherwise the type is registered without it and the
// extension stays with its owner. A file is rewritten only when its content changes, and
// the desktop's caches are rebuilt (update-mime-database, update-desktop-database,
// gtk-update-icon-cache, whichever is present) only then, each given a few seconds at most.
// Earlier versions named the entry "telvaro.desktop" and the icon "telvaro"; a start
// takes those away, so that the desktop lists the program once.
//
// On Windows the same two functions write and remove the file type's registry keys
// instead (win32/shell_registration.cpp); on macOS they do nothing and return true.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace telvaro::desktop {

#ifndef TELVARO_APP_ID
#error "TELVARO_APP_ID must be defined by the build"
#endif

// The program's name on the desktop: its desktop entry, its icon, its AppStream data and
// the name the window system matches windows to the entry by. The build names it, as it
// names the files it installs.
inline constexpr const char* kAppId = TELVARO_APP_ID;
inline constexpr const char* kMimeTypeName = "application/x-telvaro-document";
inline constexpr const char* kDesktopFileName = TELVARO_APP_ID ".desktop";
inline constexpr const char* kMimePackageFileName = "telvaro-document.xml";
inline constexpr const char* kAppIconName = kAppId;
inline constexpr const char* kDocumentIconName = "application-x-telvaro-document";
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The names of the entry and the icon before the program had its id.
inline constexpr const char* kLegacyDesktopFileName = "telvaro.desktop";
inline constexpr const char* kLegacyAppIconName = "telvaro";

// The files an install puts under <prefix>/share, as compiled into the program: `rel` is
// the path below share/ ("applications/io.github.ruvank.telvaro.desktop",
// "icons/hicolor/48x48/apps/io.github.ruvank.telvaro.png", ...).
QString ShippedFile(const QString& rel);
// The shipped PNG pictures of one icon ("apps" or "mimetypes"), one per size.
QStringList ShippedIconFiles(const char* context, const char* name);
// Names the shipped pictures, PNG and SVG, as they are in this build: it changes
// whenever one of them does. Taken when the program is built, not read at start.
QString ShippedIconStamp();

// Draws an icon at size x size pixels. A null image leaves that size out.
using IconRenderer = std::function<QImage(int size)>;

// An icon read from image files (PNG, ICO with several sizes, Qt resources such as
// ":/res/images/telvaro-32.png", ...): for each size the smallest image at least that
// large, else the largest, scaled smoothly to fit. Files that cannot be read are skipped.
IconRenderer IconFromImageFiles(const QStringList& paths);

struct ShellRegistration {
    // The program that the desktop entry starts, as an absolute path.
    QString executablePath;
    IconRenderer appIcon;       // the green tally mark
    IconRenderer documentIcon;  // the same in blue
    // The scalable pictures (SVG files), copied as they are. Empty: none is written.
    QString appIconSvg;
    QString documentIconSvg;
    // Where the files go. Empty: $XDG_DATA_HOME (~/.local/share).
    QString dataHome;
    // Where to look for another type owning "*.nmz" (their compiled mime/globs2 files).
    // Empty: the data home followed by $XDG_DATA_DIRS.
    QStringList dataDirs;
    // A system-wide install claims the glob without looking (packages own their globs).
    bool claimGlobAlways = false;
    // The program's own start, for this user: it writes nothing when an installed copy
    // registered the type in a system data folder, and notes the folders it makes so that
    // unregistering can take them away again. False for the install-time generator.
    bool perUser = true;
    // Rebuild the desktop's caches after a change, when the tools are present.
    bool updateCaches = true;
    // Names the icon pictures (for instance a hash of their files). When the stamp file
    // beside the icons holds the same text and every icon file is there, the icons are
    // not drawn again: drawing and encoding them is most of a start's work. Empty: the
    // icons are drawn and compared at every registration.
    QString iconStamp;
};

// Writes the registration. A write that fails ends it there, silently: the program goes
// on. Returns false in that case (for tests and for the install-time generator).
// A per-user registration is skipped when an installed copy's desktop entry is in a
// system data folder (InstalledRegistration), and a per-user one written earlier is then
// removed: it would hide the installed one.
bool RegisterShellFileTypes(const ShellRegistration& reg);

// Removes exactly the files RegisterShellFileTypes writes and the folders it made that
// are empty now, then rebuilds the caches. Returns false when a file could not be
// removed.
bool UnregisterShellFileTypes(const ShellRegistration& reg);

// The desktop entry of an installed copy (under this name or the earlier one) in one of
// the system's data folders (`reg.dataDirs`, else $XDG_DATA_DIRS), or empty when there is
// none.
QString InstalledRegistration(const ShellRegistration& reg);

// The pieces, exposed for tests.
// The Exec line's program, quoted and escaped as a desktop entry requires.
QString DesktopExecQuoted(const QString& executablePath);
// The shipped desktop entry with its Exec line naming `executablePath`, and the shipped
// MIME package, without its glob unless `claimGlob`. Empty when they cannot be read.
QByteArray DesktopEntryText(const QString& executablePath);
QByteArray MimePackageText(bool claimGlob);
// The MIME type, other than ours, whose compiled glob list in one of `dataDirs` has
// `glob`; empty when none has.
QString GlobOwner(const QStringList& dataDirs, const QString& glob);
// The data home and data dirs in effect for `reg` (its own, or the XDG defaults).
QString EffectiveDataHome(const ShellRegistration& reg);

}  // namespace telvaro::desktop
