// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open-request socket lives in a module of its own (telvaro_handover, beside the
// program or in its private library folder), the one part of the program on Qt Network.
// Qt Network and the libraries under it (Kerberos, the proxy resolver...) cost every
// start the time to map them; most starts never touch the socket before the window is
// painted, and a start that hands its book over never shows a window at all. The module
// is loaded the first time the socket is needed and stays loaded to the end.
//
// Only a file at a fixed place is loaded: derived from the program's own real path,
// never from the current folder or a search path somebody else could set.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace telvaro::desktop {

// The server end, as the module makes it. The module knows nothing of the request texts:
// a connection's bytes are a request once `isComplete` says so (or the sender closed
// it), and are then given to `onRequest`, which decides what they mean.
class RequestListener {
public:
    enum class ListenResult {
        Listening,
        // Another running copy of the program answers on that socket; it keeps serving.
        AnotherInstance,
        Failed,
    };
    virtual ~RequestListener() = default;
    // Starts listening at `socketPath`. A socket left behind by a copy that has ended is
    // replaced.
    virtual ListenResult Listen(const QString& socketPath) = 0;
    virtual QString SocketPath() const = 0;
};

// What the module gives; its layout changes only with kHandOverAbi.
struct HandOverCalls {
    int abi;
    // The Qt the module was built against: it must be the program's.
    int qtVersion;
    RequestListener* (*makeListener)(std::function<bool(const QByteArray&)> isComplete,
                                     std::function<void(const QByteArray&)> onRequest);
    // Sends one request and closes the connection; true when all of it was handed over.
    bool (*send)(const QString& socketPath, const QByteArray& request, int timeoutMillis);
};
inline constexpr int kHandOverAbi = 1;
// The one symbol the module exports (C linkage, so that its name is plain).
inline constexpr char kHandOverEntry[] = "telvaro_hand_over_calls";
using HandOverEntry = const HandOverCalls* (*)();

// The module's calls, loaded at the first call; null when it is missing or unusable (not
// a library, of another build): the program then runs without the hand-over.
const HandOverCalls* HandOverModule();

// The file HandOverModule loads: the first of the program's private library folder and
// the program's own folder that holds the module, both taken from the program's real
// path; empty when neither does.
QString HandOverModuleFile();

// Loads the module from `file` instead (tests, whose programs are not beside it); to be
// called before the first HandOverModule().
void UseHandOverModuleFile(const QString& file);

}  // namespace telvaro::desktop
