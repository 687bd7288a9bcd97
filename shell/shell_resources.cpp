// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell_resources.h"

#include <QApplication>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTranslator>
#include <array>

#include "desktop/language.h"
#include "desktop/shell_registration.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/main_frame.h"

// Qt's resource initialiser must be called from the global namespace.
static void InitTelvaroResources() { Q_INIT_RESOURCE(telvaro); }

namespace telvaro::shell {
namespace {

void EnsureResources() {
    static const bool once = [] {
        InitTelvaroResources();
        return true;
    }();
    (void)once;
}

// The sizes each icon is drawn in, one picture file each.
constexpr std::array<int, 4> kIconSizes{16, 32, 48, 256};

// An icon whose pictures are read from their files only when a size is first asked
// for. QIcon::addFile decodes every file at once, the largest included, and at start-up
// nothing may need any of them (the window icon is drawn by the desktop, if at all).
class FileIconEngine final : public QIconEngine {
public:
    explicit FileIconEngine(const QString& stem) {
        for (std::size_t i = 0; i < kIconSizes.size(); ++i)
            m_files[i] = stem + QString::number(kIconSizes[i]) + QStringLiteral(".png");
    }

    QIconEngine* clone() const override { return new FileIconEngine(*this); }
    QString key() const override { return QStringLiteral("TelvaroFileIconEngine"); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kIconSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        const int side = kIconSizes[BestIndex(size)];
        const QSize picture(side, side);
        // A picture larger than asked is scaled down to fit; a smaller one keeps its size.
        if (picture.width() <= size.width() && picture.height() <= size.height()) return picture;
        return picture.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        const std::size_t index = BestIndex(size);
        QPixmap& picture = m_pictures[index];
        if (picture.isNull()) picture = QPixmap(m_files[index]);
        if (picture.isNull()) return {};
        QPixmap pm = picture;
        if (pm.width() > size.width() || pm.height() > size.height())
            pm = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Disabled and selected icons look as the style draws them for any icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!styled.isNull()) pm = styled;
        }
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        if (pm.isNull()) return;
        const QSize shown = pm.size() / ratio;
        const QRect target(rect.x() + (rect.width() - shown.width()) / 2,
                           rect.y() + (rect.height() - shown.height()) / 2, shown.width(),
                           shown.height());
        painter->drawPixmap(target, pm);
    }

private:
    // The smallest picture at least as large as `size`, else the largest.
    static std::size_t BestIndex(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (std::size_t i = 0; i < kIconSizes.size(); ++i)
            if (kIconSizes[i] >= wanted) return i;
        return kIconSizes.size() - 1;
    }

    std::array<QString, kIconSizes.size()> m_files;
    std::array<QPixmap, kIconSizes.size()> m_pictures;
};

}  // namespace

QIcon AppIcon(int id) {
    EnsureResources();
    // The window, the form and every dialog ask for the same two icons: keep each once,
    // with each picture read at most once. They live as long as the process, past the
    // application object, so they are never destroyed.
    static QIcon* const appIcon =
        new QIcon(new FileIconEngine(QStringLiteral(":/res/images/telvaro-")));
    static QIcon* const documentIcon =
        new QIcon(new FileIconEngine(QStringLiteral(":/res/images/telvar-belge-")));
    return id == IDR_TELVARTYPE ? *documentIcon : *appIcon;
}

QPixmap Bitmap(int id) {
    EnsureResources();
    if (id == IDB_HAKKINDA) return QPixmap(QStringLiteral(":/res/images/hakkinda.png"));
    return {};
}

bool InstallTranslations(QCoreApplication& app) {
    // Qt's own texts are written in English: only Turkish needs a translation.
    if (desktop::CurrentLanguage() != desktop::Language::Turkish) return true;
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

void PlaceOver(QWidget& window, QWidget* owner) {
    if (!owner || !owner->isVisible()) return;
    // Laid out now, so its size is known; an explicit position is one the window manager
    // keeps, where a window without a title bar as owner sometimes gets the box put in a
    // corner of the screen.
    window.adjustSize();
    QRect r(QPoint(0, 0), window.size());
    r.moveCenter(owner->window()->frameGeometry().center());
    window.move(r.topLeft());
}

QMessageBox::StandardButton FrameworkMessage(QWidget* owner, const QString& text,
                                             QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle), text, buttons, owner);
    if (buttons & QMessageBox::Yes) box.setDefaultButton(QMessageBox::Yes);
    if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    PlaceOver(box, owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetUpApplication(QApplication& app) {
    QCoreApplication::setOrganizationName(QString::fromUtf8(res::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(res::kAppTitle));
    // Wayland compositors (and the X11 startup notification) match the windows to the
    // desktop entry by this name.
    QGuiApplication::setDesktopFileName(QLatin1StringView(desktop::kAppId));
    QLocale::setDefault(desktop::LocaleOf(desktop::CurrentLanguage()));
    // TELVARO_FONT_SIZE=16: the text size in points where the desktop gives Qt programs
    // none of its own (a desktop without a Qt theme, a test); the windows grow with it.
    bool ok = false;
    const double points = qEnvironmentVariable("TELVARO_FONT_SIZE").toDouble(&ok);
    if (ok && points >= 6 && points <= 72) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    // Qt's standard buttons in the program's language, before any window.
    InstallTranslations(app);
    QApplication::setWindowIcon(AppIcon(IDR_MAINFRAME));
}

}  // namespace telvaro::shell
