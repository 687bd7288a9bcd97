// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the tests of the program on the desktop: the profile as it is on disk, the
// files a start writes for the desktop, the fixture of one program in this process, and
// private folders for copies of the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "desktop/open_requests.h"
#include "desktop/path_bytes.h"
#include "desktop/recent_files.h"
#include "desktop/shell_registration.h"
#include "res/resource.h"
#include "shell/shell_resources.h"
#include "window_test_support.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Writes `bytes` to a file whose name may be no UTF-8 (Qt would spell it as UTF-8).
inline void WriteRaw(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline bool SpinUntil(const std::function<bool()>& done, int millis = 8000) {
    QDeadlineTimer deadline(millis);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// Runs the event loop until `app` has done what a start leaves until its window is
// painted (its desktop registration among it).
inline bool ShownWorkDone(CTelvaroApp& app) {
    return SpinUntil([&] { return app.ShownWorkDone(); });
}

inline void Spin(int millis) {
    QDeadlineTimer deadline(millis);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline QString ProfileFile(const QString& config) { return config + "/Ruvank/Telvaro.conf"; }
inline QString ProfileFile() { return ProfileFile(Folders().config); }

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "File1".."File4" of the profile as they are on disk, read without QSettings so that no
// cache of it can hide what the program wrote. Empty strings for missing values.
inline QStringList ProfileEntries(const QString& config = Folders().config) {
    QStringList entries(4, QString());
    bool inList = false;
    for (const QByteArray& line : ReadAll(ProfileFile(config)).split('\n')) {
        if (line.startsWith('[')) inList = line == "[Recent%20File%20List]";
        if (!inList) continue;
        for (int i = 1; i <= 4; ++i) {
            const QByteArray key = "File" + QByteArray::number(i) + "=";
            if (line.startsWith(key)) entries[i - 1] = QString::fromUtf8(line.mid(key.size()));
        }
    }
    return entries;
}

inline void WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// What a start writes for the desktop under the data folder.
inline QStringList RegistrationFiles(const QString& data) {
    QStringList files = {data + "/applications/io.github.ruvank.telvaro.desktop",
                         data + "/mime/packages/telvaro-document.xml"};
    for (int size : telvaro::desktop::kIconSizes) {
        const QString dir = QStringLiteral("%1/icons/hicolor/%2x%2/").arg(data).arg(size);
        files << dir + "apps/io.github.ruvank.telvaro.png"
              << dir + "mimetypes/application-x-telvaro-document.png";
    }
    files << data + "/icons/hicolor/scalable/apps/io.github.ruvank.telvaro.svg"
          << data + "/icons/hicolor/scalable/mimetypes/application-x-telvaro-document.svg";
    return files;
}

inline QStringList Existing(const QStringList& files) {
    QStringList out;
    for (const QString& f : files) {
        if (QFileInfo::exists(f)) out << f;
    }
    return out;
}

// Empties the profile and the desktop folders, as before the first start for a user.
inline void ResetUserFolders() {
    for (const QString& p : {Folders().config, Folders().data}) {
        QDir(p).removeRecursively();
        QDir().mkpath(p);
    }
}

// Closes every modal window that shows up and notes its class: for starts that must not
// show one.
class ModalWatch {
public:
    ModalWatch() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            seen << w->metaObject()->className();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
};

class DesktopTest : public ::testing::Test, public AppFixture {
protected:
    void SetUp() override {
        ResetUserFolders();
        m_oldCurrent = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }

    // An empty book with the password "gizli".
    std::string Book(const std::string& name) { return MakeBook(dir, name, "gizli"); }

    // Opens `path` in `a` as Open does, typing the password into its prompt.
    static bool OpenTyped(CTelvaroApp& a, const std::string& path) {
        ModalScript script;
        script.Then("CSifreGirisDlg", TypePassword("gizli"));
        const bool ok = a.OpenDocumentFile(Q(path));
        EXPECT_TRUE(script.AllDone()) << path;
        return ok;
    }

    // The visible items of the File menu as it shows when opened.
    QStringList FileMenuTexts() {
        emit frame().FileMenu()->aboutToShow();
        QStringList out;
        for (QAction* a : frame().FileMenu()->actions()) {
            if (a->isVisible() && !a->isSeparator()) out << a->text();
        }
        return out;
    }
    // Chooses recent-file entry `n` (1 to 4) from the File menu.
    void ChooseRecent(int n) {
        emit frame().FileMenu()->aboutToShow();
        auto* a = frame().FileMenu()->findChild<QAction*>(QStringLiteral("gecmis%1").arg(n));
        ASSERT_NE(a, nullptr) << n;
        a->trigger();
    }

    QString m_oldCurrent;
};

// Private profile, desktop and runtime folders for copies of the built program.
struct ProgramFolders {
    QTemporaryDir root;
    QString config, data, runtime, cache;
    ProgramFolders() {
        config = root.path() + "/config";
        data = root.path() + "/data";
        runtime = root.path() + "/runtime";
        cache = root.path() + "/cache";
        for (const QString& p : {config, data, runtime, cache}) QDir().mkpath(p);
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
    }
    QProcessEnvironment Environment(bool quitAfterShow = false) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("XDG_DATA_HOME", data);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("XDG_CACHE_HOME", cache);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (quitAfterShow) env.insert("TELVARO_QUIT_AFTER_SHOW", "1");
        return env;
    }
    QString Socket() const { return runtime + "/" + QFileInfo(TELVARO_EXE).completeBaseName(); }
};

// Waits for `p` to end; its exit code, -1 when it had to be killed, -2 after a crash.
inline int Finish(QProcess& p, int millis) {
    if (!p.waitForFinished(millis)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}
