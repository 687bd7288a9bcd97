// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/path_bytes.h"

#include <QByteArray>
#include <QFile>

namespace telvaro::desktop {

std::string PathBytes(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QString PathText(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

}  // namespace telvaro::desktop
