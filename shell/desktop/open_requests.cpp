#include "shell/desktop/open_requests.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>
#include <QWindow>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#else
#include <QLocalServer>
#include <QLocalSocket>
#endif

namespace telvaro::desktop {
namespace {

bool DecodeUtf8(QByteArrayView bytes, QString& out) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.decode(bytes);
    return !decoder.hasError();
}

// Reads a double-quoted field at `pos`: the text runs to the next double quote.
bool ReadQuoted(QByteArrayView text, qsizetype& pos, QString& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    const qsizetype end = text.indexOf('"', pos + 1);
    if (end < 0) return false;
    if (!DecodeUtf8(text.sliced(pos + 1, end - pos - 1), out)) return false;
    pos = end + 1;
    return true;
}

bool ReadLiteral(QByteArrayView text, qsizetype& pos, QByteArrayView literal) {
    if (!text.sliced(pos).startsWith(literal)) return false;
    pos += literal.size();
    return true;
}

bool IsTrailingFiller(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

}  // namespace

std::optional<OpenRequest> ParseOpenRequest(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    while (!text.isEmpty() && IsTrailingFiller(text.back())) text.chop(1);
    if (text.size() > kMaxRequestBytes || text.contains('\0')) return std::nullopt;

    OpenRequest request;
    qsizetype pos = 0;
    if (ReadLiteral(text, pos, "[open(")) {
        request.kind = OpenRequest::Kind::Open;
    } else if (ReadLiteral(text, pos, "[print(")) {
        request.kind = OpenRequest::Kind::Print;
    } else if (ReadLiteral(text, pos, "[printto(")) {
        request.kind = OpenRequest::Kind::PrintTo;
    } else {
        return std::nullopt;
    }
    if (!ReadQuoted(text, pos, request.path) || request.path.isEmpty()) return std::nullopt;
    if (request.kind == OpenRequest::Kind::PrintTo) {
        for (QString* field : {&request.printer, &request.driver, &request.port}) {
            if (!ReadLiteral(text, pos, ",") || !ReadQuoted(text, pos, *field)) return std::nullopt;
        }
    }
    if (!ReadLiteral(text, pos, ")]") || pos != text.size()) return std::nullopt;
    return request;
}

QByteArray FormatOpenRequest(const OpenRequest& request) {
    QByteArray out;
    const auto quoted = [&out](const QString& field) {
        if (field.contains(u'"') || field.contains(QChar(0))) return false;
        out += '"' + field.toUtf8() + '"';
        return true;
    };
    switch (request.kind) {
        case OpenRequest::Kind::Open:
            out = "[open(";
            break;
        case OpenRequest::Kind::Print:
            out = "[print(";
            break;
        case OpenRequest::Kind::PrintTo:
            out = "[printto(";
            break;
    }
    if (!quoted(request.path)) return {};
    if (request.kind == OpenRequest::Kind::PrintTo) {
        for (const QString* field : {&request.printer, &request.driver, &request.port}) {
            out += ',';
            if (!quoted(*field)) return {};
        }
    }
    out += ")]";
    return out;
}

#ifdef Q_OS_UNIX
namespace {

// A folder that is this user's own and that nobody else may enter or list.
bool IsPrivateFolder(const QByteArray& path, bool fixMode) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 077) == 0) return true;
    return fixMode && ::chmod(path.constData(), 0700) == 0;
}

}  // namespace
#endif

QString OpenRequestSocketPath(const QString& executableName) {
    if (executableName.isEmpty() || executableName.contains(u'/')) return {};
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        IsPrivateFolder(QFile::encodeName(runtime), false))
        return runtime + u'/' + executableName;

    const QString own =
        QStringLiteral("%1/%2-%3").arg(QDir::tempPath(), executableName).arg(::geteuid());
    const QByteArray ownBytes = QFile::encodeName(own);
    if (::mkdir(ownBytes.constData(), 0700) != 0 && errno != EEXIST) return {};
    // An existing entry must be a plain folder of ours (not a link somebody placed there).
    if (!IsPrivateFolder(ownBytes, true)) return {};
    return own + u'/' + executableName;
#else
    // A named pipe; QLocalServer::UserAccessOption keeps other users out.
    return executableName;
#endif
}

bool PeerIsSameUser(qintptr fd) {
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 ||
        len != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(static_cast<int>(fd), &uid, &gid) != 0) return false;
    return uid == ::geteuid();
#else
    // Named pipes made with UserAccessOption admit this user only.
    Q_UNUSED(fd);
    return true;
#endif
}

bool ModalWindowOpen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::modalWindow() != nullptr;
}

#ifdef Q_OS_UNIX
namespace {

// The address of the socket at `path`; false when the path cannot be one.
bool SocketAddress(const QString& path, sockaddr_un& addr) {
    const QByteArray bytes = QFile::encodeName(path);
    addr = {};
    addr.sun_family = AF_UNIX;
    if (bytes.isEmpty() || bytes.contains('\0') ||
        bytes.size() >= static_cast<qsizetype>(sizeof addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// Keeps `fd` from programs this one starts; optionally makes it non-blocking.
bool SetFlags(int fd, bool nonBlocking) {
    if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return false;
    if (!nonBlocking) return true;
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

int NewSocket(bool nonBlocking) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (!SetFlags(fd, nonBlocking)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One sender's connection. Its bytes are gathered until they parse as a whole request,
// the sender closes the connection or the time is up; then the connection is closed and
// the object goes.
class RequestConnection : public QObject {
public:
    RequestConnection(int fd, std::function<void(const QByteArray&)> act, QObject* parent)
        : QObject(parent), m_fd(fd), m_readable(fd, QSocketNotifier::Read), m_act(std::move(act)) {
        connect(&m_readable, &QSocketNotifier::activated, this, &RequestConnection::OnReadable);
        QTimer::singleShot(kRequestMillis, this, &RequestConnection::Finish);
    }
    ~RequestConnection() override { Close(); }

private:
    void OnReadable() {
        if (m_fd < 0) return;
        char chunk[16 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0) {
                m_buffer.append(chunk, n);
                if (m_buffer.size() > kMaxRequestBytes) return Finish();
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            // The sender closed the connection (or it broke): what came is the request.
            return Complete();
        }
        if (ParseOpenRequest(m_buffer)) Complete();
    }

    void Complete() {
        // Opening the book may run a nested event loop (its password prompt): the
        // connection is closed first, and the request acted on from copies.
        const QByteArray text = m_buffer;
        const std::function<void(const QByteArray&)> act = m_act;
        Finish();
        if (text.size() <= kMaxRequestBytes) act(text);
    }

    void Finish() {
        Close();
        deleteLater();
    }

    void Close() {
        if (m_fd < 0) return;
        m_readable.setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    QSocketNotifier m_readable;
    std::function<void(const QByteArray&)> m_act;
    QByteArray m_buffer;
};

}  // namespace

class OpenRequestServer::Listener : public QObject {
public:
    explicit Listener(OpenRequestServer& server) : m_server(server) {}
    ~Listener() override { Close(); }

    ListenResult Listen(const QString& path) {
        Close();
        sockaddr_un addr;
        if (!SocketAddress(path, addr)) return ListenResult::Failed;
        const auto* address = reinterpret_cast<const sockaddr*>(&addr);
        struct stat st {};
        if (::lstat(addr.sun_path, &st) == 0) {
            // Someone answers there: another copy of the program. Nobody: a socket left
            // behind by a copy that ended without closing it.
            const int probe = NewSocket(true);
            if (probe < 0) return ListenResult::Failed;
            const int rc = ::connect(probe, address, sizeof addr);
            const int error = errno;
            ::close(probe);
            if (rc == 0 || error == EAGAIN || error == EINPROGRESS)
                return ListenResult::AnotherInstance;
            if (::unlink(addr.sun_path) != 0 && errno != ENOENT) return ListenResult::Failed;
        }
        const int fd = NewSocket(true);
        if (fd < 0) return ListenResult::Failed;
        // For this user only. On Linux the socket's own mode becomes the file's as it is
        // made; elsewhere the file is narrowed right after, and until then the private
        // folder and the peer check keep others out. A name taken meanwhile by another
        // copy fails the bind rather than being taken over.
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        if (::bind(fd, address, sizeof addr) != 0) {
            ::close(fd);
            return ListenResult::Failed;
        }
        if (::chmod(addr.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            ::unlink(addr.sun_path);
            return ListenResult::Failed;
        }
        m_fd = fd;
        m_path = path;
        m_incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_incoming, &QSocketNotifier::activated, this, &Listener::Accept);
        return ListenResult::Listening;
    }

    QString Path() const { return m_fd >= 0 ? m_path : QString(); }

private:
    void Accept() {
        for (;;) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;  // none left (or none to be had now: the next one tries again)
            }
            if (!SetFlags(client, true) || !PeerIsSameUser(client)) {
                ::close(client);
                continue;
            }
            OpenRequestServer& server = m_server;
            new RequestConnection(
                client, [&server](const QByteArray& text) { server.OnRequestComplete(text); },
                this);
        }
    }

    // Stops listening and removes the socket, as a copy that ends does.
    void Close() {
        if (m_fd < 0) return;
        delete m_incoming;
        m_incoming = nullptr;
        ::close(m_fd);
        m_fd = -1;
        ::unlink(QFile::encodeName(m_path).constData());
    }

    OpenRequestServer& m_server;
    int m_fd = -1;
    QString m_path;
    QSocketNotifier* m_incoming = nullptr;
};

bool SendOpenRequest(const QString& socketPath, const QByteArray& request, int timeoutMillis) {
    sockaddr_un addr;
    if (!SocketAddress(socketPath, addr)) return false;
    const int fd = NewSocket(false);
    if (fd < 0) return false;
    // The wait for a busy server to take the connection is bounded...
    timeval limit{};
    limit.tv_sec = timeoutMillis / 1000;
    limit.tv_usec = (timeoutMillis % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
#ifdef MSG_NOSIGNAL
    const int sendFlags = MSG_NOSIGNAL;
#else
    const int sendFlags = 0;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
              SetFlags(fd, true);
    qsizetype sent = 0;
    while (ok && sent < request.size()) {
        // A server that closes early (a request too long) must not end this process.
        const ssize_t n = ::send(fd, request.constData() + sent,
                                 static_cast<std::size_t>(request.size() - sent), sendFlags);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // ... and so is each wait for the server to take more.
            pollfd writable{fd, POLLOUT, 0};
            int ready;
            do {
                ready = ::poll(&writable, 1, timeoutMillis);
            } while (ready < 0 && errno == EINTR);
            ok = ready > 0;
        } else {
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

#else

class OpenRequestServer::Listener : public QObject {
public:
    explicit Listener(OpenRequestServer& server)
        : m_server(server), m_local(new QLocalServer(this)) {
        m_local->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_local, &QLocalServer::newConnection, this, &Listener::OnNewConnection);
    }

    ListenResult Listen(const QString& socketPath) {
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
        return m_local->listen(socketPath) ? ListenResult::Listening : ListenResult::Failed;
    }

    QString Path() const { return m_local->fullServerName(); }

private:
    void OnNewConnection() {
        while (QLocalSocket* socket = m_local->nextPendingConnection()) {
            if (!PeerIsSameUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // The request ends where it parses whole (a sender may keep the connection
            // open after writing it) or where the sender closes the connection.
            auto buffer = std::make_shared<QByteArray>();
            // Ends the connection without acting on anything more from it.
            const auto finish = [this, socket] {
                socket->disconnect(this);
                socket->abort();
                socket->deleteLater();
            };
            // Opening the book may run a nested event loop (its password prompt) in which
            // this socket, and with it these handlers, go away: act on a copy.
            OpenRequestServer& server = m_server;
            const auto act = [&server](QByteArray text) { server.OnRequestComplete(text); };
            connect(socket, &QLocalSocket::readyRead, this, [socket, buffer, finish, act] {
                buffer->append(socket->readAll());
                if (buffer->size() > kMaxRequestBytes) return finish();
                if (!ParseOpenRequest(*buffer)) return;
                const QByteArray text = *buffer;
                finish();
                act(text);
            });
            connect(socket, &QLocalSocket::disconnected, this, [socket, buffer, finish, act] {
                buffer->append(socket->readAll());
                const QByteArray text = *buffer;
                finish();
                if (text.size() <= kMaxRequestBytes) act(text);
            });
            QTimer::singleShot(kRequestMillis, socket, finish);
        }
    }

    OpenRequestServer& m_server;
    QLocalServer* m_local;
};

bool SendOpenRequest(const QString& socketPath, const QByteArray& request, int timeoutMillis) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMillis)) return false;
    if (socket.write(request) != request.size()) return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMillis)) return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMillis);
    return true;
}

#endif

OpenRequestServer::OpenRequestServer(QObject* parent)
    : QObject(parent), m_listener(std::make_unique<Listener>(*this)), m_drop(&ModalWindowOpen) {}

OpenRequestServer::~OpenRequestServer() = default;

OpenRequestServer::ListenResult OpenRequestServer::Listen(const QString& socketPath) {
    if (socketPath.isEmpty()) return ListenResult::Failed;
    return m_listener->Listen(socketPath);
}

QString OpenRequestServer::SocketPath() const { return m_listener->Path(); }

void OpenRequestServer::SetDropPredicate(std::function<bool()> drop) {
    m_drop = drop ? std::move(drop) : std::function<bool()>([] { return false; });
}

void OpenRequestServer::OnRequestComplete(const QByteArray& text) {
    if (m_drop()) return;
    const std::optional<OpenRequest> request = ParseOpenRequest(text);
    if (!request) return;
    if (request->kind == OpenRequest::Kind::Open)
        emit openRequested(request->path);
    else
        emit printRequested(request->path, request->kind == OpenRequest::Kind::PrintTo);
}

}  // namespace telvaro::desktop
