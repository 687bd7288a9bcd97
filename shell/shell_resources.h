// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures, translations and the framework's message box, shared by the windows.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QString>

class QCoreApplication;

namespace telvaro::shell {

// Icon 128 (the application, green) or 129 (record files, blue) in all its sizes.
QIcon AppIcon(int id);
// Bitmap 136, the About picture.
QPixmap Bitmap(int id);

// Loads Qt's own texts (Evet, Hayır, İptal, Tamam ...) for the program's language into
// the application; English needs none. Call before any window is made. False when the
// translation file was not found.
bool InstallTranslations(QCoreApplication& app);
// What the program sets up before its first window: the profile's names, the locale and
// standard buttons of the program's language (desktop::UseLanguage), and the window icon.
void SetUpApplication(QApplication& app);

// The window that owns dialogs and message boxes: the main window once it is on the
// screen, otherwise none.
QWidget* DialogOwner();

// A message of the framework: "Telvaro" as caption, the exclamation icon.
// Centres `window` over `owner`'s window before it is shown.
void PlaceOver(QWidget& window, QWidget* owner);
QMessageBox::StandardButton FrameworkMessage(
    QWidget* owner, const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

}  // namespace telvaro::shell
