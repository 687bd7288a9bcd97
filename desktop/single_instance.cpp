// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cerrno>

#include "desktop/hand_over_module.h"
#include "desktop/open_requests.h"
#include "desktop/path_bytes.h"
#include "res/strings.h"

namespace telvaro::desktop {
namespace {

// A running copy answers at once; waiting longer only delays a start whose socket was
// left behind by a copy that hangs.
constexpr int kHandOverMillis = 1500;
// Between two tries at a copy that holds the lock but does not listen yet.
constexpr int kRetryMillis = 25;

}  // namespace

QByteArray HandOverRequest(const CommandLineInfo& info, const QString& currentDir) {
    OpenRequest request;
    switch (info.shellCommand) {
        case ShellCommand::FileOpen:
            request.kind = OpenRequest::Kind::Open;
            // Not cleaned up: "a/../b" means something else when "a" is a link, and the
            // running copy makes the full path itself as Open does.
            request.path = QDir::isAbsolutePath(info.fileName) ? info.fileName
                                                               : currentDir + u'/' + info.fileName;
            break;
        case ShellCommand::FileNew:
        case ShellCommand::FileDDE:
            request.kind = OpenRequest::Kind::Activate;
            break;
        case ShellCommand::FilePrint:
        case ShellCommand::FilePrintTo:
        case ShellCommand::AppUnregister:
            return {};
    }
    return FormatOpenRequest(request);
}

bool HandOverToRunningCopy(const QString& socketPath, const QByteArray& request) {
    if (socketPath.isEmpty() || request.isEmpty()) return false;
    return SendOpenRequest(socketPath, request, kHandOverMillis);
}

QString ServingLockPath(const QString& socketPath) {
    if (socketPath.isEmpty()) return {};
#ifdef Q_OS_WIN
    const QString local = QString::fromStdString(os::StateFolder());
    if (local.isEmpty()) return {};
    const QString folder = local + u'/' + QString::fromUtf8(res::kOrganisation) + u'/' +
                           QString::fromUtf8(res::kAppTitle);
    if (!QDir().mkpath(folder)) return {};
    return folder + u'/' + socketPath + QStringLiteral(".lock");
#else
    // In the socket's own folder, which is this user's alone.
    return socketPath + QStringLiteral(".lock");
#endif
}

ServingLock::Take ServingLock::TryTake(const QString& path) {
    if (Held()) return Take::Taken;
    if (path.isEmpty()) return Take::Unavailable;
    os::OpenOptions options;
    options.access = os::Access::ReadWrite;
    options.create = true;
    options.noFollow = true;
    telvaro::Outcome<os::FileHandle> opened = os::OpenFile(PathBytes(path), options);
    if (!opened) return Take::Unavailable;
    os::UniqueFile file(*opened);
    const telvaro::Outcome<os::FileInfo> info = os::InfoOf(file.Get());
    if (!info || !info->regular) return Take::Unavailable;
    const telvaro::Status locked = os::LockFile(file.Get(), os::Lock::Exclusive);
    if (!locked) {
        return locked.Error() == EWOULDBLOCK ? Take::HeldElsewhere : Take::Unavailable;
    }
    m_file = std::move(file);
    return Take::Taken;
}

StartRole SettleStart(ServingLock& lock, const QString& lockPath, const QString& socketPath,
                      const QByteArray& request, int patienceMillis) {
    if (request.isEmpty() || socketPath.isEmpty()) return StartRole::RunAlone;
    const QDeadlineTimer deadline(patienceMillis);
    const HandOverCalls* module = nullptr;
    for (;;) {
        const ServingLock::Take take = lock.TryTake(lockPath);
        if (take == ServingLock::Take::Taken) return StartRole::Serve;
        if (!module) {
            module = HandOverModule();
            if (!module) return StartRole::RunAlone;
        }
        if (module->send(socketPath, request, kHandOverMillis)) return StartRole::HandedOver;
        // Without a lock to go by, it is as it always was: nobody answered, so this start
        // serves (and its listen finds out whether somebody does after all).
        if (take == ServingLock::Take::Unavailable) return StartRole::Serve;
        if (deadline.hasExpired()) return StartRole::RunAlone;
        QThread::msleep(kRetryMillis);
    }
}

}  // namespace telvaro::desktop
