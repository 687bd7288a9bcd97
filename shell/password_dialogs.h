// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two password dialogs: the question asked while a record file is opened, and the
// new password for the book. Both mask what is typed and take at most 15 characters.
#include <QString>

#include "shell/template_dialog.h"

class QLineEdit;

namespace telvaro::shell {
class LengthLimit;
}  // namespace telvaro::shell

// "Dosya Şifresini Giriniz :" - starts empty every time.
class CSifreGirisDlg : public telvaro::shell::TemplateDialog {
    Q_OBJECT
public:
    explicit CSifreGirisDlg(QWidget* parent = nullptr);
    QString m_strGirilenSifre;

protected:
    bool DoDataExchange(bool fromScreen) override;

private:
    telvaro::shell::LengthLimit* m_limit;
};

// "Kayıt dosyası için şifre giriniz :" - starts with the current password.
class CSifreDegistirDlg : public telvaro::shell::TemplateDialog {
    Q_OBJECT
public:
    explicit CSifreDegistirDlg(const QString& current, QWidget* parent = nullptr);
    QString m_strYeniSifre;

protected:
    bool DoDataExchange(bool fromScreen) override;

private:
    telvaro::shell::LengthLimit* m_limit;
};

namespace telvaro::shell {
// The exchange both dialogs share: the text to or from `edit`, at most 15 characters.
// With `onlyCodePage`, a text the book's code page cannot hold is refused too (a new
// password would be stored with '?' in their place).
bool ExchangePassword(TemplateDialog* dialog, QLineEdit* edit, LengthLimit* limit, QString& member,
                      bool fromScreen, bool onlyCodePage = false);
// The characters of `text` that the book's code page cannot hold, each once.
QString CharactersOutsideCodePage(const QString& text);
}  // namespace telvaro::shell
