// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/open_requests.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QWindow>

#include "desktop/hand_over_module.h"
#include "desktop/path_bytes.h"
#include "desktop/platform.h"
#include "frame/os_file.h"
#include "res/strings.h"

namespace telvaro::desktop {
namespace {

bool DecodeUtf8(QByteArrayView bytes, QString& out) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.decode(bytes);
    return !decoder.hasError();
}

bool ReadLiteral(QByteArrayView text, qsizetype& pos, QByteArrayView literal) {
    if (!text.sliced(pos).startsWith(literal)) return false;
    pos += literal.size();
    return true;
}

// Reads the length form of a field at `pos`: digits, a colon, then exactly that many
// bytes between double quotes.
bool ReadCounted(QByteArrayView text, qsizetype& pos, QString& out) {
    qsizetype count = 0;
    qsizetype digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        count = count * 10 + (text[pos] - '0');
        ++pos;
        // No field is longer than a whole request.
        if (++digits > 6 || count > kMaxRequestBytes) return false;
    }
    if (digits == 0 || count == 0 || !ReadLiteral(text, pos, ":\"")) return false;
    if (text.size() - pos < count + 1 || text[pos + count] != '"') return false;
    const QByteArrayView bytes = text.sliced(pos, count);
    out = PathText(std::string(bytes.data(), static_cast<std::size_t>(bytes.size())));
    pos += count + 1;
    return true;
}

// Reads a double-quoted field at `pos`: the text runs to the next double quote.
bool ReadQuoted(QByteArrayView text, qsizetype& pos, QString& out) {
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        return ReadCounted(text, pos, out);
    }
    if (pos >= text.size() || text[pos] != '"') return false;
    const qsizetype end = text.indexOf('"', pos + 1);
    if (end < 0) return false;
    if (!DecodeUtf8(text.sliced(pos + 1, end - pos - 1), out)) return false;
    pos = end + 1;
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
    if (text == "[activate()]") {
        request.kind = OpenRequest::Kind::Activate;
        return request;
    }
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
    if (request.kind == OpenRequest::Kind::Activate) return "[activate()]";
    QByteArray out;
    const auto quoted = [&out](const QString& field) {
        const std::string bytes = PathBytes(field);
        if (bytes.find('\0') != std::string::npos) return false;
        if (bytes.find('"') == std::string::npos && IsUtf8Path(bytes)) {
            out += '"' + QByteArray::fromStdString(bytes) + '"';
        } else {
            out += QByteArray::number(static_cast<qulonglong>(bytes.size())) + ":\"" +
                   QByteArray::fromStdString(bytes) + '"';
        }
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
        case OpenRequest::Kind::Activate:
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

// A plain folder (not a link) that belongs to this user; with `closed`, also one that
// nobody else may enter or list.
bool IsOwnFolder(const QString& path, bool closed) {
    const telvaro::Outcome<bool> closedToOthers = os::InspectFolder(PathBytes(path));
    return closedToOthers && (*closedToOthers || !closed);
}

}  // namespace
#endif

QString OpenRequestSocketPath(const QString& executableName) {
    if (executableName.isEmpty() || executableName.contains(u'/')) return {};
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsOwnFolder(runtime, true))
        return runtime + u'/' + executableName;

    // Without a runtime folder of our own: a folder in the user's own cache folder. Never
    // a name in the shared temporary folder, which another user could take first and so
    // switch the open requests off.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) {
        const QString home = QDir::homePath();
        if (home.isEmpty() || home == u'/') return {};
        cache = home + QStringLiteral("/.cache");
    }
    const QString org = cache + u'/' + QString::fromUtf8(res::kOrganisation);
    const QString own = org + u'/' + QString::fromUtf8(res::kAppTitle);
    if (!QDir().mkpath(org)) return {};
    // Each folder of ours on the way must be ours and no link somebody placed there.
    if (!IsOwnFolder(org, false)) return {};
    // Made owner-only, or closed to everyone else when it was not.
    if (!os::EnsurePrivateFolder(PathBytes(own), true)) return {};
    return own + u'/' + executableName;
#elif defined(Q_OS_WIN)
    // A named pipe. Pipe names are one name space for the whole machine, every user's
    // sessions included: the name carries the user's security id, so that each user has
    // a pipe of their own and nobody can take another's name first. The pipe admits
    // this user only (QLocalServer::UserAccessOption), and both ends check the other.
    const QString sid = platform::CurrentUserSid();
    if (sid.isEmpty()) return {};
    return executableName + u'-' + sid;
#else
    return executableName;
#endif
}

bool ModalWindowOpen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::modalWindow() != nullptr;
}

OpenRequestServer::OpenRequestServer(QObject* parent) : QObject(parent), m_drop(&ModalWindowOpen) {}

OpenRequestServer::~OpenRequestServer() = default;

OpenRequestServer::ListenResult OpenRequestServer::Listen(const QString& socketPath) {
    if (socketPath.isEmpty()) return ListenResult::Failed;
    if (!m_listener) {
        const HandOverCalls* module = HandOverModule();
        if (!module) return ListenResult::Failed;
        m_listener.reset(module->makeListener(
            [](const QByteArray& text) { return ParseOpenRequest(text).has_value(); },
            [this](const QByteArray& text) { OnRequestComplete(text); }));
    }
    return m_listener->Listen(socketPath);
}

QString OpenRequestServer::SocketPath() const {
    return m_listener ? m_listener->SocketPath() : QString();
}

void OpenRequestServer::SetDropPredicate(std::function<bool()> drop) {
    m_drop = drop ? std::move(drop) : std::function<bool()>([] { return false; });
}

void OpenRequestServer::OnRequestComplete(const QByteArray& text) {
    if (m_drop()) return;
    const std::optional<OpenRequest> request = ParseOpenRequest(text);
    if (!request) return;
    switch (request->kind) {
        case OpenRequest::Kind::Open:
            emit openRequested(request->path);
            break;
        case OpenRequest::Kind::Print:
        case OpenRequest::Kind::PrintTo:
            emit printRequested(request->path, request->kind == OpenRequest::Kind::PrintTo);
            break;
        case OpenRequest::Kind::Activate:
            emit activateRequested();
            break;
    }
}

bool SendOpenRequest(const QString& socketPath, const QByteArray& request, int timeoutMillis) {
    const HandOverCalls* module = HandOverModule();
    return module && module->send(socketPath, request, timeoutMillis);
}

}  // namespace telvaro::desktop
