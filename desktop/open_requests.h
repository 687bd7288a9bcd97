// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open requests from other programs: a local socket, named after the executable, in a
// folder only this user can enter. A sender connects and writes one request (at most
// kMaxRequestBytes). The request is taken as soon as it is complete; a sender may close
// the connection after it or wait for the program to close it. One request per connection:
//
//   [open("PATH")]                          show the window and open PATH as Open does
//   [print("PATH")]                         open PATH; nothing prints
//   [printto("PATH","PRINTER","DRIVER","PORT")]   the same as print
//   [activate()]                            show the window and bring it to the front
//                                           (a second start without a file)
//
// Each quoted part runs to the next double quote, so it cannot hold one. Text is UTF-8;
// line breaks, spaces and NULs after the closing "]" are allowed (what `echo` and other
// senders add). Anything else is ignored: no answer is sent back and nothing is opened.
//
// A part that a quoted text cannot carry (a file name that holds a double quote, or
// bytes that are no UTF-8, as names copied from old Windows media often are) is sent
// with its length in bytes before the quote, and then holds exactly that many bytes of
// any value but NUL:
//
//   [open(11:"kayýt".nmz")]            the 11 bytes  k a y ý t " . n m z
//
// The plain form is still what a plain name is sent as, so other senders go on working.
//
// Only the user who runs the program can reach the socket: its folder is that user's
// runtime folder ($XDG_RUNTIME_DIR) or a folder of its own with mode 0700 in the user's
// cache folder, the socket is made for the user only, and each connection's peer is
// checked to be the same user (by the server, and by a sender before it writes).
// Requests that arrive while a modal dialog is open are dropped, as are requests that
// arrive while one is being opened (its password prompt is modal).
//
// From a shell:
//   printf '[open("%s")]' "$PWD/book.nmz" | socat - "UNIX-CONNECT:$XDG_RUNTIME_DIR/telvaro"
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/hand_over_module.h"

namespace telvaro::desktop {

inline constexpr qsizetype kMaxRequestBytes = 64 * 1024;
// A sender that neither completes a request nor closes within this time is cut off, and
// what it sent is ignored.
inline constexpr int kRequestMillis = 5000;
// Connections open at once; more are closed as they arrive, so that a flood of them
// holds at most this many request buffers.
inline constexpr int kMaxConnections = 16;

struct OpenRequest {
    enum class Kind { Open, Print, PrintTo, Activate };
    Kind kind = Kind::Open;
    QString path;
    // Empty for Activate. Print-to only: the three names below; nothing prints, so
    // nothing uses them.
    QString printer;
    QString driver;
    QString port;
};

// The request in `text`, or nullopt for anything malformed: an unknown command, a missing
// quote or bracket, an empty path (or any argument to activate), text after the closing
// "]", bytes that are not UTF-8 in a plain quoted part, a length that the bytes do not
// match, or a NUL inside the request. A path comes as PathText makes it (path_bytes.h),
// so that PathBytes gives its bytes back.
std::optional<OpenRequest> ParseOpenRequest(const QByteArray& text);

// The request text for `request`, each part in the plain form when it can be and with
// its length otherwise; empty when a field holds a NUL, which no file name can.
QByteArray FormatOpenRequest(const OpenRequest& request);

// Where the server named after `executableName` listens for this user: in
// $XDG_RUNTIME_DIR when that is a folder of this user's that nobody else may enter, else
// in "$XDG_CACHE_HOME/Ruvank/Telvaro" (~/.cache when XDG_CACHE_HOME is not set), its last
// folder created with mode 0700; refused when a folder on that way is not this user's
// own plain folder. Empty when no safe place can be had.
QString OpenRequestSocketPath(const QString& executableName);

// True while the application shows a modal window (a dialog or a message box).
bool ModalWindowOpen();

class OpenRequestServer : public QObject {
    Q_OBJECT
public:
    using ListenResult = RequestListener::ListenResult;

    explicit OpenRequestServer(QObject* parent = nullptr);
    ~OpenRequestServer() override;

    // Starts listening at `socketPath`. A socket left behind by a copy that has ended is
    // replaced. Loads the socket's module first (HandOverModule); Failed without it.
    ListenResult Listen(const QString& socketPath);
    QString SocketPath() const;

    // Asked when a request has arrived whole: true drops it. The default drops requests
    // while a modal window is open (ModalWindowOpen).
    void SetDropPredicate(std::function<bool()> drop);

signals:
    // [open("path")]: show the window, restore it, bring it to the front, open the path.
    void openRequested(const QString& path);
    // [print(...)] and [printto(...)]: open the path; then, when the program was started
    // by another program (CommandLineInfo::UnderUserControl() false), close the window as
    // Exit does.
    void printRequested(const QString& path, bool printTo);
    // [activate()]: show the window, restore it and bring it to the front.
    void activateRequested();

private:
    void OnRequestComplete(const QByteArray& text);

    // Made by the module at the first Listen.
    std::unique_ptr<RequestListener> m_listener;
    std::function<bool()> m_drop;
};

// Sends one request to the server at `socketPath` and closes the connection. True when
// the whole request was handed over (whether the program then acts on it is its own
// affair); false also when the socket's module cannot be loaded.
bool SendOpenRequest(const QString& socketPath, const QByteArray& request,
                     int timeoutMillis = 2000);

}  // namespace telvaro::desktop
