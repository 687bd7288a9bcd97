// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/recent_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include "desktop/path_bytes.h"
#include "desktop/platform.h"
#include "frame/paths.h"
#include "res/strings.h"

namespace telvaro::desktop {
namespace {

constexpr const char* kRecentGroup = "Recent File List";
constexpr const char* kPreviewPagesKey = "Settings/PreviewPages";
constexpr int kMenuNameChars = 30;
// How long an ending program waits for another one that is writing the list.
constexpr int kProfileLockMillis = 3000;

std::string ToPathBytes(const QString& path) { return PathBytes(path); }

QString FromPathBytes(const std::string& path) { return PathText(path); }

}  // namespace

qsizetype RecentFileList::Find(const QStringList& entries, const QString& path) {
    const std::string wanted = ToPathBytes(path);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).isEmpty() && telvaro::SameFile(ToPathBytes(entries.at(i)), wanted))
            return i;
    }
    return -1;
}

void RecentFileList::Add(const QString& fullPath) {
    if (fullPath.isEmpty()) return;
    const qsizetype found = Find(m_entries, fullPath);
    // Not listed: the last place drops off.
    m_entries.removeAt(found >= 0 ? found : kSize - 1);
    m_entries.prepend(fullPath);

    if (const qsizetype i = Find(m_added, fullPath); i >= 0) m_added.removeAt(i);
    m_added.prepend(fullPath);
    // Only the newest kSize can reach the list.
    if (m_added.size() > kSize) m_added.removeLast();
    if (const qsizetype i = Find(m_removed, fullPath); i >= 0) m_removed.removeAt(i);
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= kSize) return;
    const QString path = m_entries.at(index);
    m_entries.removeAt(index);
    m_entries.append(QString());
    if (path.isEmpty()) return;
    if (const qsizetype i = Find(m_added, path); i >= 0) m_added.removeAt(i);
    if (Find(m_removed, path) < 0) m_removed.append(path);
}

RecentFileList RecentFileList::MergedOnto(const RecentFileList& onDisk) const {
    QStringList merged;
    const auto take = [&merged](const QString& path) {
        if (!path.isEmpty() && merged.size() < kSize && Find(merged, path) < 0) merged.append(path);
    };
    for (const QString& path : m_added) take(path);
    for (const QString& path : onDisk.m_entries) {
        if (Find(m_removed, path) < 0) take(path);
    }
    RecentFileList out;
    while (merged.size() < kSize) merged.append(QString());
    out.m_entries = merged;
    return out;
}

QStringList RecentFileList::MenuLabels(const QString& currentDir) const {
    QStringList labels;
    const std::string dir = ToPathBytes(currentDir);
    for (int i = 0; i < kSize; ++i) {
        const QString& path = m_entries.at(i);
        if (path.isEmpty()) continue;
        QString name =
            FromPathBytes(telvaro::AbbreviatePath(ToPathBytes(path), kMenuNameChars, dir));
        name.replace(u'&', QStringLiteral("&&"));
        labels.append(QStringLiteral("&%1 ").arg(i + 1) + name);
    }
    return labels;
}

void RecentFileList::Read(QSettings& settings) {
    // Only the program writes this group, and always without gaps; a gap left by a hand
    // edit is closed so that no entry hides behind an empty first place.
    QStringList read;
    settings.beginGroup(QLatin1StringView(kRecentGroup));
    for (int i = 1; i <= kSize; ++i) {
        const QVariant value = settings.value(QStringLiteral("File%1").arg(i));
        // A name that is no UTF-8 was kept as its bytes (see Write).
        const QString path = value.typeId() == QMetaType::QByteArray
                                 ? FromPathBytes(value.toByteArray().toStdString())
                                 : value.toString();
        if (!path.isEmpty()) read.append(path);
    }
    settings.endGroup();
    while (read.size() < kSize) read.append(QString());
    m_entries = read;
}

namespace {
// The value an entry is written as.
QVariant StoredValue(const QString& path) {
    // A name that is no UTF-8 (Windows-1254 bytes from an old medium) would come back as
    // another name from the profile's text: it is kept as its bytes.
    const std::string bytes = ToPathBytes(path);
    if (!IsUtf8Path(bytes)) return QByteArray::fromStdString(bytes);
    // In the system's own spelling ("C:\\...\\book.nmz" on Windows), as other programs
    // reading the list expect it.
    return QDir::toNativeSeparators(path);
}
}  // namespace

void RecentFileList::Write(QSettings& settings) const {
    settings.remove(QLatin1StringView(kRecentGroup));
    settings.beginGroup(QLatin1StringView(kRecentGroup));
    int n = 0;
    for (const QString& path : m_entries) {
        if (path.isEmpty()) continue;
        settings.setValue(QStringLiteral("File%1").arg(++n), StoredValue(path));
    }
    settings.endGroup();
}

bool RecentFileList::WrittenIn(QSettings& settings) const {
    settings.beginGroup(QLatin1StringView(kRecentGroup));
    bool same = settings.childGroups().isEmpty();
    int n = 0;
    for (const QString& path : m_entries) {
        if (path.isEmpty()) continue;
        same = same && settings.value(QStringLiteral("File%1").arg(++n)) == StoredValue(path);
    }
    same = same && settings.childKeys().size() == n;
    settings.endGroup();
    return same;
}

void Profile::Load(QSettings& settings) {
    recentFiles.Read(settings);
    bool ok = false;
    const int pages = settings.value(QLatin1StringView(kPreviewPagesKey), 0).toInt(&ok);
    previewPages = ok ? pages : 0;

#ifdef Q_OS_WIN
    // The profile's keys exist from the first start on, as reading them makes them: the
    // registry has empty keys, which QSettings cannot make.
    const QString profile =
        QStringLiteral("Software\\%1\\%2")
            .arg(QString::fromUtf8(res::kOrganisation), QString::fromUtf8(res::kAppTitle));
    if (settings.fileName().endsWith(profile))
        platform::MakeProfileKeys(profile,
                                  {QStringLiteral("Recent File List"), QStringLiteral("Settings")});
#endif
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The profile exists from the first start on, even before anything is written to it.
    const QString file = settings.fileName();
    if (!file.isEmpty() && !QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.close();
    }
#endif
}

bool Profile::Save(QSettings& settings) const {
    // Most runs open nothing new. Their end has nothing to lay over the list; rewriting it
    // would only take the lock, whose file is synced to disk at every end.
    if (!recentFiles.Changed() && previewPages == 0) {
        settings.sync();
        RecentFileList onDisk;
        onDisk.Read(settings);
        if (onDisk.WrittenIn(settings)) return settings.status() == QSettings::NoError;
    }
#ifndef Q_OS_WIN
    // Two copies ending at once must not interleave their read and write of the list.
    // QSettings keeps "<file>.lock" for itself while it syncs, so this lock has a name of
    // its own. When it cannot be had (a read-only folder, a copy that hangs), the list is
    // written all the same: losing it would be worse than a rare lost entry.
    std::unique_ptr<QLockFile> lock;
    if (const QString file = settings.fileName(); QDir::isAbsolutePath(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        lock = std::make_unique<QLockFile>(file + QStringLiteral(".list-lock"));
        lock->tryLock(kProfileLockMillis);
    }
#endif
    // Takes in what another copy wrote since this run read the profile.
    settings.sync();
    RecentFileList onDisk;
    onDisk.Read(settings);
    recentFiles.MergedOnto(onDisk).Write(settings);
    if (previewPages != 0) settings.setValue(QLatin1StringView(kPreviewPagesKey), previewPages);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::unique_ptr<QSettings> OpenUserProfile() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromUtf8(res::kOrganisation),
                                       QString::fromUtf8(res::kAppTitle));
}

bool RemoveUserProfile() {
#ifdef Q_OS_WIN
    // HKEY_CURRENT_USER\Software\Ruvank\Telvaro with its subkeys, then Ruvank when empty.
    {
        QSettings org(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\") + QString::fromUtf8(res::kOrganisation),
            QSettings::NativeFormat);
        org.remove(QString::fromUtf8(res::kAppTitle));
        org.sync();
        if (!org.childGroups().isEmpty() || !org.childKeys().isEmpty())
            return org.status() == QSettings::NoError;
    }
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    software.remove(QString::fromUtf8(res::kOrganisation));
    software.sync();
    return software.status() == QSettings::NoError;
#else
    QString file;
    {
        // Only asked for its file name; it reads nothing and so writes nothing back.
        const auto settings = OpenUserProfile();
        file = settings->fileName();
    }
    if (file.isEmpty()) return false;
    bool ok = !QFileInfo::exists(file) || QFile::remove(file);
    const QFileInfo info(file);
    QDir parent = info.absoluteDir();
    if (parent.dirName() == QString::fromUtf8(res::kOrganisation) && parent.exists() &&
        parent.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        ok = QDir().rmdir(parent.absolutePath()) && ok;
    }
    return ok;
#endif
}

}  // namespace telvaro::desktop
