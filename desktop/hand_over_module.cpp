// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/hand_over_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace telvaro::desktop {
namespace {

struct ModuleState {
    bool tried = false;
    const HandOverCalls* calls = nullptr;
    QString file;  // chosen by UseHandOverModuleFile
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

const HandOverCalls* Load(const QString& file) {
    if (file.isEmpty()) return nullptr;
    // Never unloaded: the listener's objects and their code live in it to the end.
    auto* library = new QLibrary(file);
    library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!library->load()) {
        delete library;
        return nullptr;
    }
    const auto entry = reinterpret_cast<HandOverEntry>(library->resolve(kHandOverEntry));
    const HandOverCalls* calls = entry ? entry() : nullptr;
    if (!calls || calls->abi != kHandOverAbi || calls->qtVersion != QT_VERSION ||
        !calls->makeListener || !calls->send) {
        return nullptr;
    }
    return calls;
}

}  // namespace

QString HandOverModuleFile() {
    if (!State().file.isEmpty()) return State().file;
    // The program's own file with every link resolved: a link to the program elsewhere
    // finds the module of the program it points at.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (program.isEmpty()) return {};
    const QDir folder = QFileInfo(program).absoluteDir();
    for (const QString& candidate :
         {folder.filePath(QStringLiteral(TELVARO_HANDOVER_PRIVATE_DIR "/" TELVARO_HANDOVER_FILE)),
          folder.filePath(QStringLiteral(TELVARO_HANDOVER_FILE))}) {
        const QFileInfo info(candidate);
        if (info.isFile()) return info.absoluteFilePath();
    }
    return {};
}

void UseHandOverModuleFile(const QString& file) { State().file = file; }

const HandOverCalls* HandOverModule() {
    ModuleState& state = State();
    if (!state.tried) {
        state.tried = true;
        state.calls = Load(HandOverModuleFile());
    }
    return state.calls;
}

}  // namespace telvaro::desktop
