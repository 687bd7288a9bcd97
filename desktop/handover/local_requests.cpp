// SPDX-License-Identifier: GPL-3.0-or-later
// The open-request socket on Qt Network: built as the module telvaro_handover, loaded by
// the program only when it listens or hands a start over (desktop/hand_over_module.h).
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <memory>

#include "desktop/hand_over_module.h"
#include "desktop/open_requests.h"
#include "desktop/platform.h"

#ifdef _WIN32
#define TELVARO_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define TELVARO_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace telvaro::desktop {
namespace {

class LocalListener final : public RequestListener {
public:
    LocalListener(std::function<bool(const QByteArray&)> isComplete,
                  std::function<void(const QByteArray&)> onRequest)
        : m_server(std::make_unique<QLocalServer>()),
          m_isComplete(std::move(isComplete)),
          m_onRequest(std::move(onRequest)),
          m_open(std::make_shared<int>(0)) {
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->setMaxPendingConnections(kMaxConnections);
        QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(),
                         [this] { OnNewConnection(); });
    }

    ListenResult Listen(const QString& socketPath) override;
    QString SocketPath() const override { return m_server->fullServerName(); }

private:
    void OnNewConnection();

    std::unique_ptr<QLocalServer> m_server;
    std::function<bool(const QByteArray&)> m_isComplete;
    std::function<void(const QByteArray&)> m_onRequest;
    // Connections open now.
    std::shared_ptr<int> m_open;
};

RequestListener::ListenResult LocalListener::Listen(const QString& socketPath) {
    if (socketPath.isEmpty()) return ListenResult::Failed;
#ifdef Q_OS_WIN
    // Listening on a pipe that already has a server adds one more instance of it, and a
    // sender would reach either: a running copy is asked first. One of another user's
    // that answers there (it could not, under a name with our user's id, unless it was
    // made to squat) is no copy of ours to hand books to: this start runs on alone.
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(500)) {
            const bool ours = platform::PeerIsSameUser(probe.socketDescriptor());
            probe.abort();
            return ours ? ListenResult::AnotherInstance : ListenResult::Failed;
        }
    }
#endif
    // Look before listening: a server made for the user only is set up aside and then
    // moved into place, which would silently take the name from a running copy.
    if (QFileInfo::exists(socketPath) || QFileInfo(socketPath).isSymLink()) {
        // Someone answers there: another copy of the program. Nobody: a socket left
        // behind by a copy that ended without closing it.
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return ListenResult::AnotherInstance;
        }
        QLocalServer::removeServer(socketPath);
    }
    return m_server->listen(socketPath) ? ListenResult::Listening : ListenResult::Failed;
}

void LocalListener::OnNewConnection() {
    QLocalServer* server = m_server.get();
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        // A flood of connections must not grow the program without bound: beyond a few
        // open at once, new ones are closed at once (a real sender is done in an instant).
        if (*m_open >= kMaxConnections || !platform::PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++*m_open;
        // Qt stops reading from the connection once this much waits unread.
        socket->setReadBufferSize(kMaxRequestBytes + 1024);
        // The request ends where it parses whole (a sender may keep the connection open
        // after writing it) or where the sender closes the connection.
        auto buffer = std::make_shared<QByteArray>();
        // Ends the connection without acting on anything more from it, once, whichever
        // way it ends (request complete, sender gone, too long, too slow); it stops
        // counting as open at once, not when the object is finally deleted.
        const auto finish = [server, socket, buffer, ended = std::make_shared<bool>(false),
                             open = m_open] {
            if (*ended) return;
            *ended = true;
            --*open;
            socket->disconnect(server);
            socket->abort();
            socket->deleteLater();
            *buffer = QByteArray();
        };
        // Acting on a request may run a nested event loop (a book's password prompt) in
        // which this socket, and with it these handlers, go away: act on a copy.
        const auto act = [this](QByteArray text) { m_onRequest(text); };
        QObject::connect(socket, &QLocalSocket::readyRead, server,
                         [this, socket, buffer, finish, act] {
                             buffer->append(socket->readAll());
                             if (buffer->size() > kMaxRequestBytes) return finish();
                             if (!m_isComplete(*buffer)) return;
                             const QByteArray text = *buffer;
                             finish();
                             act(text);
                         });
        QObject::connect(socket, &QLocalSocket::disconnected, server,
                         [socket, buffer, finish, act] {
                             buffer->append(socket->readAll());
                             const QByteArray text = *buffer;
                             finish();
                             if (text.size() <= kMaxRequestBytes) act(text);
                         });
        QTimer::singleShot(kRequestMillis, socket, finish);
    }
}

bool Send(const QString& socketPath, const QByteArray& request, int timeoutMillis) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMillis)) return false;
    // A book's path goes only to a program of the same user.
    if (!platform::PeerIsSameUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    if (socket.write(request) != request.size()) return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMillis)) return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMillis);
    return true;
}

RequestListener* MakeListener(std::function<bool(const QByteArray&)> isComplete,
                              std::function<void(const QByteArray&)> onRequest) {
    return new LocalListener(std::move(isComplete), std::move(onRequest));
}

constexpr HandOverCalls kCalls{kHandOverAbi, QT_VERSION, &MakeListener, &Send};

}  // namespace
}  // namespace telvaro::desktop

TELVARO_MODULE_EXPORT const telvaro::desktop::HandOverCalls* telvaro_hand_over_calls() {
    return &telvaro::desktop::kCalls;
}
