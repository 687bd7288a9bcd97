#pragma once
// Writing a file without ever harming the one already there: the bytes go to a
// temporary file in the same folder, which replaces the target only after it has been
// written, synced and closed. When no temporary file can be made there, the target is
// written in place, and its old bytes are put back if the write fails.
#include <string>
#include <vector>

#include "frame/file.h"

class CMirrorFile : public CFile {
public:
    ~CMirrorFile() override;
    // `flags` must hold modeCreate and modeWrite or modeReadWrite.
    void Open(const std::string& path, unsigned flags) override;
    // Syncs and closes, then moves the temporary file over the target.
    void Close() override;
    // Drops the temporary file and leaves the target as it was: a target this save
    // created is removed, one written in place gets its old bytes back.
    void Abort() override;

    bool UsesTemporaryFile() const { return !m_strTempName.empty(); }

    // Test hook: make creating the temporary file fail, as in a folder without room.
    static bool s_bFailTempCreation;

private:
    void ReleaseTargetLock();

    std::string m_strTarget;
    std::string m_strTempName;
    int m_targetLockFd = -1;
    bool m_bCreatedTarget = false;
    bool m_bHaveBackup = false;
    bool m_bInPlace = false;
    std::vector<char> m_backup;
};
