// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/single_instance.h"

#include <QDir>

#include "desktop/open_requests.h"

namespace telvaro::desktop {
namespace {

// A running copy answers at once; waiting longer only delays a start whose socket was
// left behind by a copy that hangs.
constexpr int kHandOverMillis = 1500;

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

}  // namespace telvaro::desktop
