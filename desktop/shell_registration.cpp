// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/shell_registration.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "res/strings.h"

namespace telvaro::desktop {
namespace {

// How long one cache tool may take before it is stopped; the program must start promptly
// even when a tool hangs.
constexpr int kToolMillis = 3000;

QString IconPath(const QString& dataHome, int size, const char* context, const char* name) {
    return QStringLiteral("%1/icons/hicolor/%2x%2/%3/%4.png")
        .arg(dataHome)
        .arg(size)
        .arg(QLatin1StringView(context), QLatin1StringView(name));
}

QString SvgIconPath(const QString& dataHome, const char* context, const char* name) {
    return QStringLiteral("%1/icons/hicolor/scalable/%2/%3.svg")
        .arg(dataHome, QLatin1StringView(context), QLatin1StringView(name));
}

QString DesktopFilePath(const QString& dataHome, const char* name = kDesktopFileName) {
    return dataHome + QStringLiteral("/applications/") + QLatin1StringView(name);
}

QString MimePackagePath(const QString& dataHome) {
    return dataHome + QStringLiteral("/mime/packages/") + QLatin1StringView(kMimePackageFileName);
}

enum class WriteResult { Unchanged, Written, Failed };

// Writes `bytes` to `path` unless it already holds exactly them. The file is replaced
// whole, so a reader never sees half of it.
WriteResult WriteIfChanged(const QString& path, const QByteArray& bytes) {
    {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() &&
            existing.readAll() == bytes)
            return WriteResult::Unchanged;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return WriteResult::Failed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteResult::Failed;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return WriteResult::Failed;
    }
    return file.commit() ? WriteResult::Written : WriteResult::Failed;
}

// Removes a file; a file that is not there counts as removed. Sets `removed` when one was.
bool RemoveFile(const QString& path, bool& removed) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    if (!QFile::remove(path)) return false;
    removed = true;
    return true;
}

void RunTool(const char* name, const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(QLatin1StringView(name));
    if (program.isEmpty()) return;
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kToolMillis)) return;
    if (!process.waitForFinished(kToolMillis)) {
        process.kill();
        process.waitForFinished(kToolMillis);
    }
}

void UpdateMimeCache(const QString& dataHome) {
    RunTool("update-mime-database", {dataHome + QStringLiteral("/mime")});
}

void UpdateDesktopCache(const QString& dataHome) {
    RunTool("update-desktop-database", {dataHome + QStringLiteral("/applications")});
}

void UpdateIconCache(const QString& dataHome) {
    // Only a theme folder that already has a cache needs it rebuilt; without one the
    // desktop reads the folders themselves.
    const QString theme = dataHome + QStringLiteral("/icons/hicolor");
    if (QFileInfo::exists(theme + QStringLiteral("/icon-theme.cache")))
        RunTool("gtk-update-icon-cache", {QStringLiteral("-q"), QStringLiteral("-t"), theme});
}

QByteArray PngBytes(const QImage& image, int size) {
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (img.width() != size || img.height() != size)
        img = img.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "PNG")) return {};
    return bytes;
}

// Writes one icon in every size. Returns false on a failed write; sets `changed`.
bool WriteIcons(const QString& dataHome, const IconRenderer& render, const char* context,
                const char* name, bool& changed) {
    if (!render) return true;
    for (int size : kIconSizes) {
        const QImage image = render(size);
        if (image.isNull()) continue;
        const QByteArray png = PngBytes(image, size);
        if (png.isEmpty()) return false;
        switch (WriteIfChanged(IconPath(dataHome, size, context, name), png)) {
            case WriteResult::Failed:
                return false;
            case WriteResult::Written:
                changed = true;
                break;
            case WriteResult::Unchanged:
                break;
        }
    }
    return true;
}

QString IconStampPath(const QString& dataHome) {
    return dataHome + QStringLiteral("/icons/hicolor/.telvaro-icons.stamp");
}

// Copies a scalable picture as it is. Returns false on a failed write; sets `changed`.
bool WriteSvgIcon(const QString& dataHome, const QString& source, const char* context,
                  const char* name, bool& changed) {
    if (source.isEmpty()) return true;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) return false;
    switch (WriteIfChanged(SvgIconPath(dataHome, context, name), file.readAll())) {
        case WriteResult::Failed:
            return false;
        case WriteResult::Written:
            changed = true;
            break;
        case WriteResult::Unchanged:
            break;
    }
    return true;
}

// True when the icons written last time are the ones `stamp` names and all still exist.
bool IconsUpToDate(const QString& dataHome, const QString& stamp, const ShellRegistration& reg) {
    if (stamp.isEmpty()) return false;
    QFile file(IconStampPath(dataHome));
    if (!file.open(QIODevice::ReadOnly) || QString::fromUtf8(file.readAll()) != stamp) return false;
    for (int size : kIconSizes) {
        if (!QFileInfo::exists(IconPath(dataHome, size, "apps", kAppIconName)) ||
            !QFileInfo::exists(IconPath(dataHome, size, "mimetypes", kDocumentIconName)))
            return false;
    }
    if ((!reg.appIconSvg.isEmpty() &&
         !QFileInfo::exists(SvgIconPath(dataHome, "apps", kAppIconName))) ||
        (!reg.documentIconSvg.isEmpty() &&
         !QFileInfo::exists(SvgIconPath(dataHome, "mimetypes", kDocumentIconName))))
        return false;
    return true;
}

bool IsAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The folders registration may make under the data home, parents before children.
QStringList RegistrationFolders(const QString& dataHome) {
    QStringList folders = {dataHome,
                           dataHome + QStringLiteral("/applications"),
                           dataHome + QStringLiteral("/mime"),
                           dataHome + QStringLiteral("/mime/packages"),
                           dataHome + QStringLiteral("/icons"),
                           dataHome + QStringLiteral("/icons/hicolor")};
    for (int size : kIconSizes) {
        const QString sized = QStringLiteral("%1/icons/hicolor/%2x%2").arg(dataHome).arg(size);
        folders << sized << sized + QStringLiteral("/apps") << sized + QStringLiteral("/mimetypes");
    }
    const QString scalable = dataHome + QStringLiteral("/icons/hicolor/scalable");
    folders << scalable << scalable + QStringLiteral("/apps")
            << scalable + QStringLiteral("/mimetypes");
    return folders;
}

// Which folders registration made (so that unregistering takes away those, and only
// those, once they are empty): one path a line, beside the icon stamp.
QString CreatedFoldersPath(const QString& dataHome) {
    return dataHome + QStringLiteral("/icons/hicolor/.telvaro-folders");
}

QStringList ReadCreatedFolders(const QString& dataHome) {
    QFile file(CreatedFoldersPath(dataHome));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QStringList known = RegistrationFolders(dataHome);
    QStringList out;
    // Only folders registration can make are taken from the file: whatever else a hand
    // put there is never removed.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString path = QFile::decodeName(line);
        if (known.contains(path) && !out.contains(path)) out << path;
    }
    return out;
}

// Notes the folders of `missingBefore` that this registration made.
bool NoteCreatedFolders(const QString& dataHome, const QStringList& missingBefore) {
    QStringList made;
    for (const QString& folder : missingBefore) {
        if (QFileInfo(folder).isDir()) made << folder;
    }
    if (made.isEmpty()) return true;
    QStringList all = ReadCreatedFolders(dataHome);
    for (const QString& folder : made) {
        if (!all.contains(folder)) all << folder;
    }
    // The note itself lives in the icon theme's folder; if that was made just for it,
    // it is ours as well.
    const QString noteFolder = QFileInfo(CreatedFoldersPath(dataHome)).absolutePath();
    for (const QString& folder : missingBefore) {
        if ((noteFolder == folder || noteFolder.startsWith(folder + u'/')) && !all.contains(folder))
            all << folder;
    }
    QByteArray text;
    for (const QString& folder : all) text += QFile::encodeName(folder) + '\n';
    return WriteIfChanged(CreatedFoldersPath(dataHome), text) != WriteResult::Failed;
}

// The system's data folders (not the user's own): where an installed copy keeps its
// desktop entry.
QStringList SystemDataDirs(const ShellRegistration& reg, const QString& dataHome) {
    QStringList dirs = reg.dataDirs;
    if (dirs.isEmpty()) {
        const QString list = qEnvironmentVariable("XDG_DATA_DIRS");
        dirs = list.isEmpty()
                   ? QStringList{QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}
                   : list.split(u':', Qt::SkipEmptyParts);
    }
    const QString home = QDir::cleanPath(dataHome);
    dirs.removeIf([&home](const QString& d) { return QDir::cleanPath(d) == home; });
    return dirs;
}

}  // namespace

IconRenderer IconFromImageFiles(const QStringList& paths) {
    // Read once, on the first size asked for (a start whose icons are up to date asks
    // for none); every size is taken from the images the files hold.
    auto cache = std::make_shared<std::optional<std::vector<QImage>>>();
    return [paths, cache](int size) -> QImage {
        if (!*cache) {
            std::vector<QImage> loaded;
            for (const QString& path : paths) {
                QImageReader reader(path);
                // An icon file holds a handful of sizes; the bound guards against a file
                // that claims endless images.
                for (int n = 0; n < 64; ++n) {
                    QImage img = reader.read();
                    if (!img.isNull()) loaded.push_back(std::move(img));
                    if (!reader.jumpToNextImage()) break;
                }
            }
            *cache = std::move(loaded);
        }
        const std::vector<QImage>& images = **cache;
        const QImage* best = nullptr;
        for (const QImage& img : images) {
            const int side = std::max(img.width(), img.height());
            const int bestSide = best ? std::max(best->width(), best->height()) : 0;
            const bool bigEnough = side >= size;
            const bool bestBigEnough = bestSide >= size;
            if (!best || (bigEnough && (!bestBigEnough || side < bestSide)) ||
                (!bigEnough && !bestBigEnough && side > bestSide))
                best = &img;
        }
        if (!best) return {};
        return best->scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
}

QString DesktopExecQuoted(const QString& executablePath) {
    // An Exec argument is quoted only when it holds a reserved character: some launchers
    // (xdg-open outside GNOME and KDE among them) take the first word of Exec as it
    // stands, quotes and all. Inside the double quotes ", `, $ and \ take a backslash. A
    // literal % is written %% in any case. The whole value is then escaped as any
    // desktop-entry string is (\ as \\, line breaks and tabs as \n, \r, \t).
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool mustQuote = false;
    for (QChar c : executablePath) {
        if (reserved.contains(c) || c == u'\r') mustQuote = true;
    }
    QString quoted;
    for (QChar c : executablePath) {
        if (mustQuote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    if (mustQuote) quoted = u'"' + quoted + u'"';
    QString escaped;
    for (QChar c : quoted) {
        switch (c.unicode()) {
            case u'\\':
                escaped += QStringLiteral("\\\\");
                break;
            case u'\n':
                escaped += QStringLiteral("\\n");
                break;
            case u'\r':
                escaped += QStringLiteral("\\r");
                break;
            case u'\t':
                escaped += QStringLiteral("\\t");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The file-name pattern of record files.
QString DocumentGlob() { return u'*' + QString::fromUtf8(res::kDocumentExtension); }

QString ShippedFile(const QString& rel) { return QStringLiteral(":/telvaro/share/") + rel; }

QString ShippedIconStamp() { return QStringLiteral(TELVARO_ICON_STAMP); }

QStringList ShippedIconFiles(const char* context, const char* name) {
    QStringList files;
    for (int size : kIconSizes) {
        files << ShippedFile(QStringLiteral("icons/hicolor/%1x%1/%2/%3.png")
                                 .arg(size)
                                 .arg(QLatin1StringView(context), QLatin1StringView(name)));
    }
    return files;
}

QByteArray DesktopEntryText(const QString& executablePath) {
    QFile file(ShippedFile(QStringLiteral("applications/") + QLatin1StringView(kDesktopFileName)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The shipped entry starts the program by its name, as installed in the system's
    // path; a per-user entry names this very program, wherever it lies.
    QByteArray text;
    bool execDone = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!text.isEmpty()) text += '\n';
        if (!execDone && line.startsWith("Exec=")) {
            const qsizetype args = line.indexOf(" %");
            text += "Exec=" + DesktopExecQuoted(executablePath).toUtf8() +
                    (args < 0 ? QByteArray() : line.sliced(args));
            execDone = true;
        } else {
            text += line;
        }
    }
    return execDone ? text : QByteArray();
}

QByteArray MimePackageText(bool claimGlob) {
    QFile file(
        ShippedFile(QStringLiteral("mime/packages/") + QLatin1StringView(kMimePackageFileName)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    if (claimGlob) return all;
    QByteArray text;
    for (const QByteArray& line : all.split('\n')) {
        if (line.trimmed().startsWith("<glob ")) continue;
        if (!text.isEmpty()) text += '\n';
        text += line;
    }
    return text;
}

QString GlobOwner(const QStringList& dataDirs, const QString& glob) {
    // The system's list has over a thousand lines and is read at every start: its lines
    // stay bytes, and only globs with letters beyond ASCII are decoded to be compared.
    const QByteArray globBytes = glob.toUtf8();
    const bool asciiGlob = IsAscii(globBytes);
    const QByteArrayView ours(kMimeTypeName);
    for (const QString& dir : dataDirs) {
        QFile globs(dir + QStringLiteral("/mime/globs2"));
        if (!globs.open(QIODevice::ReadOnly)) continue;
        const QByteArray all = globs.readAll();
        // Lines are "weight:type:glob" with optional ":flags"; "#" starts a comment.
        for (QByteArrayView rest(all); !rest.isEmpty();) {
            const qsizetype end = rest.indexOf('\n');
            QByteArrayView line = rest.first(end < 0 ? rest.size() : end);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith('#')) continue;
            const qsizetype first = line.indexOf(':');
            if (first < 0) continue;
            const qsizetype second = line.indexOf(':', first + 1);
            if (second < 0) continue;
            const QByteArrayView type = line.sliced(first + 1, second - first - 1);
            QByteArrayView field = line.sliced(second + 1);
            if (const qsizetype flags = field.indexOf(':'); flags >= 0) field.truncate(flags);
            if (type == ours) continue;
            // Plain ASCII on both sides compares as bytes; anything else as Unicode text,
            // whose case rules reach beyond A-Z.
            const bool same =
                asciiGlob && IsAscii(field)
                    ? field.compare(globBytes, Qt::CaseInsensitive) == 0
                    : QString::fromUtf8(field).compare(glob, Qt::CaseInsensitive) == 0;
            if (same) return QString::fromUtf8(type);
        }
    }
    return {};
}

QString EffectiveDataHome(const ShellRegistration& reg) {
    if (!reg.dataHome.isEmpty()) return reg.dataHome;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString InstalledRegistration(const ShellRegistration& reg) {
    const QString dataHome = EffectiveDataHome(reg);
    for (const QString& dir : SystemDataDirs(reg, dataHome)) {
        for (const char* name : {kDesktopFileName, kLegacyDesktopFileName}) {
            const QString entry = DesktopFilePath(dir, name);
            if (QFileInfo(entry).isFile()) return entry;
        }
    }
    return {};
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

namespace {
bool WriteRegistration(const ShellRegistration& reg, const QString& dataHome);
}  // namespace

bool RegisterShellFileTypes(const ShellRegistration& reg) {
    const QString dataHome = EffectiveDataHome(reg);
    if (dataHome.isEmpty()) return false;
    if (reg.perUser && !InstalledRegistration(reg).isEmpty()) {
        // An installed copy has registered the type for every user. A per-user entry
        // would hide it and send books to whichever copy ran last; one written by an
        // earlier start (before the install) is taken away.
        if (QFileInfo::exists(DesktopFilePath(dataHome)) ||
            QFileInfo::exists(MimePackagePath(dataHome)))
            UnregisterShellFileTypes(reg);
        return true;
    }
    QStringList missingBefore;
    for (const QString& folder : RegistrationFolders(dataHome)) {
        if (!QFileInfo::exists(folder)) missingBefore << folder;
    }
    const bool written = WriteRegistration(reg, dataHome);
    // Also after a failure: what was made is ours to take away again.
    const bool noted = !reg.perUser || NoteCreatedFolders(dataHome, missingBefore);
    return written && noted;
}

namespace {
// The entry and the program's icon as earlier versions named them: left beside the new
// ones, the desktop would list the program twice.
bool RemoveLegacyRegistration(const QString& dataHome, bool updateCaches) {
    bool ok = true;
    bool entryRemoved = false;
    ok = RemoveFile(DesktopFilePath(dataHome, kLegacyDesktopFileName), entryRemoved) && ok;
    bool iconsRemoved = false;
    for (int size : kIconSizes)
        ok = RemoveFile(IconPath(dataHome, size, "apps", kLegacyAppIconName), iconsRemoved) && ok;
    if (updateCaches) {
        if (entryRemoved) UpdateDesktopCache(dataHome);
        if (iconsRemoved) UpdateIconCache(dataHome);
    }
    return ok;
}

bool WriteRegistration(const ShellRegistration& reg, const QString& dataHome) {
    bool iconsChanged = false;
    if (reg.perUser && !RemoveLegacyRegistration(dataHome, reg.updateCaches)) return false;
    if (!IconsUpToDate(dataHome, reg.iconStamp, reg)) {
        if (!WriteIcons(dataHome, reg.appIcon, "apps", kAppIconName, iconsChanged)) return false;
        if (!WriteIcons(dataHome, reg.documentIcon, "mimetypes", kDocumentIconName, iconsChanged))
            return false;
        if (!WriteSvgIcon(dataHome, reg.appIconSvg, "apps", kAppIconName, iconsChanged) ||
            !WriteSvgIcon(dataHome, reg.documentIconSvg, "mimetypes", kDocumentIconName,
                          iconsChanged))
            return false;
        if (!reg.iconStamp.isEmpty() &&
            WriteIfChanged(IconStampPath(dataHome), reg.iconStamp.toUtf8()) == WriteResult::Failed)
            return false;
    }
    if (iconsChanged && reg.updateCaches) UpdateIconCache(dataHome);

    bool claim = reg.claimGlobAlways;
    if (!claim) {
        QStringList dirs = reg.dataDirs;
        if (dirs.isEmpty()) {
            dirs << dataHome
                 << QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        }
        claim = GlobOwner(dirs, DocumentGlob()).isEmpty();
    }
    const QByteArray mimeText = MimePackageText(claim);
    if (mimeText.isEmpty()) return false;
    const WriteResult mime = WriteIfChanged(MimePackagePath(dataHome), mimeText);
    if (mime == WriteResult::Failed) return false;
    // A package written earlier but never compiled (the tool was missing, or was stopped)
    // is compiled now.
    const bool mimeCacheMissing = !QFileInfo::exists(dataHome + QStringLiteral("/mime/mime.cache"));
    if (reg.updateCaches && (mime == WriteResult::Written || mimeCacheMissing))
        UpdateMimeCache(dataHome);

    const QByteArray entryText = DesktopEntryText(reg.executablePath);
    if (entryText.isEmpty()) return false;
    const WriteResult entry = WriteIfChanged(DesktopFilePath(dataHome), entryText);
    if (entry == WriteResult::Failed) return false;
    if (entry == WriteResult::Written && reg.updateCaches) UpdateDesktopCache(dataHome);
    return true;
}
}  // namespace

bool UnregisterShellFileTypes(const ShellRegistration& reg) {
    const QString dataHome = EffectiveDataHome(reg);
    if (dataHome.isEmpty()) return false;
    bool ok = true;

    bool entryRemoved = false;
    ok = RemoveFile(DesktopFilePath(dataHome), entryRemoved) && ok;
    bool mimeRemoved = false;
    ok = RemoveFile(MimePackagePath(dataHome), mimeRemoved) && ok;
    bool iconsRemoved = false;
    bool stampRemoved = false;
    ok = RemoveFile(IconStampPath(dataHome), stampRemoved) && ok;
    ok = RemoveFile(DesktopFilePath(dataHome, kLegacyDesktopFileName), entryRemoved) && ok;
    for (int size : kIconSizes) {
        ok = RemoveFile(IconPath(dataHome, size, "apps", kAppIconName), iconsRemoved) && ok;
        ok = RemoveFile(IconPath(dataHome, size, "apps", kLegacyAppIconName), iconsRemoved) && ok;
        ok = RemoveFile(IconPath(dataHome, size, "mimetypes", kDocumentIconName), iconsRemoved) &&
             ok;
    }
    ok = RemoveFile(SvgIconPath(dataHome, "apps", kAppIconName), iconsRemoved) && ok;
    ok = RemoveFile(SvgIconPath(dataHome, "mimetypes", kDocumentIconName), iconsRemoved) && ok;

    const QStringList created = ReadCreatedFolders(dataHome);
    bool noteRemoved = false;
    ok = RemoveFile(CreatedFoldersPath(dataHome), noteRemoved) && ok;
    const auto made = [&created, &dataHome](const char* rel) {
        return created.contains(dataHome + u'/' + QLatin1StringView(rel));
    };
    const QDir::Filters everything =
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

    // The MIME folder, when registration made it, holds nothing but the database
    // compiled from the packages in it: with no package left, it goes as a whole, and
    // there is nothing to compile.
    const QString mime = dataHome + QStringLiteral("/mime");
    const QString packages = mime + QStringLiteral("/packages");
    bool mimeGone = false;
    if (made("mime") && made("mime/packages") && QDir(packages).isEmpty(everything)) {
        mimeGone = QDir(mime).removeRecursively();
    }
    // The desktop entries' folder likewise, when only the cache of its entries is left.
    const QString apps = dataHome + QStringLiteral("/applications");
    bool appsGone = false;
    if (made("applications")) {
        const QStringList left = QDir(apps).entryList(everything);
        if (left.isEmpty() || left == QStringList{QStringLiteral("mimeinfo.cache")}) {
            appsGone =
                (left.isEmpty() || QFile::remove(apps + QStringLiteral("/mimeinfo.cache"))) &&
                QDir().rmdir(apps);
        }
    }
    if (reg.updateCaches) {
        if (mimeRemoved && !mimeGone) UpdateMimeCache(dataHome);
        if (entryRemoved && !appsGone) UpdateDesktopCache(dataHome);
        if (iconsRemoved) UpdateIconCache(dataHome);
    }
    // The other folders it made go when they are empty, the deepest first; a folder
    // that was there before registration is never touched.
    QStringList rest = created;
    std::sort(rest.begin(), rest.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : rest) {
        if (QFileInfo(folder).isDir() && QDir(folder).isEmpty(everything)) QDir().rmdir(folder);
    }
    return ok;
}

#elif !defined(Q_OS_WIN)  // Windows: win32/shell_registration.cpp

bool RegisterShellFileTypes(const ShellRegistration&) { return true; }
bool UnregisterShellFileTypes(const ShellRegistration&) { return true; }

#endif

}  // namespace telvaro::desktop
