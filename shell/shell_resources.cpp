#include "shell/shell_resources.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "res/resource.h"
#include "res/strings.h"
#include "shell/main_frame.h"

static void InitTelvaroResources() { Q_INIT_RESOURCE(telvaro); }

namespace shell {
namespace {

void EnsureResources() {
    static const bool once = [] {
        InitTelvaroResources();
        return true;
    }();
    (void)once;
}

}  // namespace

QIcon AppIcon(int id) {
    EnsureResources();
    // Loading the pictures is not free and the window, the form and every dialog ask for
    // the same two icons: keep each once. They live as long as the process, past the
    // application object, so they are never destroyed.
    static QIcon* const appIcon = new QIcon;
    static QIcon* const documentIcon = new QIcon;
    QIcon& icon = id == res::IDR_TELVARTYPE ? *documentIcon : *appIcon;
    if (icon.isNull()) {
        const QString stem = id == res::IDR_TELVARTYPE ? QStringLiteral(":/res/images/telvar-belge-")
                                                       : QStringLiteral(":/res/images/telvaro-");
        for (int size : {16, 32, 48, 256}) icon.addFile(stem + QString::number(size) + ".png");
    }
    return icon;
}

QPixmap Bitmap(int id) {
    EnsureResources();
    if (id == res::IDB_HAKKINDA) return QPixmap(QStringLiteral(":/res/images/hakkinda.png"));
    return {};
}

bool InstallTranslations(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

QWidget* DialogOwner() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CMainFrame*>(w) && w->isVisible()) return w;
    }
    return nullptr;
}

QMessageBox::StandardButton FrameworkMessage(QWidget* owner, const QString& text,
                                             QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle), text, buttons, owner);
    if (buttons & QMessageBox::Yes) box.setDefaultButton(QMessageBox::Yes);
    if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetUpApplication(QApplication& app) {
    QCoreApplication::setOrganizationName(QStringLiteral("Ruvank"));
    QCoreApplication::setApplicationName(QString::fromUtf8(res::kAppTitle));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's standard buttons in Turkish, before any window.
    InstallTranslations(app);
    QApplication::setWindowIcon(AppIcon(res::IDR_MAINFRAME));
}

}  // namespace shell
