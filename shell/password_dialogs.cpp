// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/password_dialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

#include "desktop/language.h"
#include "frame/cp1254.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/length_limit.h"
#include "shell/shell_resources.h"

using namespace telvaro;

namespace telvaro::shell {

// Moves a password between a masked edit and a dialog's member, with one exchange function serving
// both dialogs. On the way in, the length is checked first, then, for a new password only, whether
// the code page can hold each character. The member is assigned after the last check, so a refusal
// leaves it as it was and puts the focus back on the selected text.
QString CharactersOutsideCodePage(const QString& text) {
    QString found;
    // Goes by code point, so a character stored as a surrogate pair is tested whole.
    for (const uint cp : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        // Characters are kept in order of first appearance: "ЖaЖ" gives "Ж".
        if (!telvaro::Utf8ToCp1254Exact(one.toStdString()) && !found.contains(one)) found += one;
    }
    return found;
}

bool ExchangePassword(TemplateDialog* dialog, QLineEdit* edit, LengthLimit* limit, QString& member,
                      bool fromScreen, bool onlyCodePage) {
    if (!fromScreen) {
        limit->SetText(member);
        return true;
    }
    const QString text = edit->text();
    // size() counts UTF-16 units, so a character outside the basic plane uses two of the places.
    if (text.size() > res::kPasswordMaxLength) {
        FrameworkMessage(dialog, desktop::Text(res::kMaxCharsMessage).arg(res::kPasswordMaxLength));
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    if (onlyCodePage) {
        const QString outside = CharactersOutsideCodePage(text);
        if (!outside.isEmpty()) {
            QStringList shown;
            // Each refused character is quoted by itself: for "şЖ" the message lists only "Ж",
            // since the code page has ş.
            for (const uint cp : outside.toUcs4()) {
                shown << QStringLiteral("\"%1\"").arg(
                    QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
            }
            QMessageBox box(
                QMessageBox::Warning, QString::fromUtf8(res::kAppTitle),
                desktop::Text(res::kUnrepresentablePassword).arg(shown.join(QStringLiteral(", "))),
                QMessageBox::Ok, dialog);
            box.setObjectName(QStringLiteral("UnrepresentablePasswordMessage"));
            box.exec();
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
    }
    member = text;
    return true;
}

}  // namespace telvaro::shell

CSifreGirisDlg::CSifreGirisDlg(QWidget* parent) : TemplateDialog(IDD_SIFRE_GIRIS, parent) {
    setObjectName(QStringLiteral("CSifreGirisDlg"));
    m_limit =
        new shell::LengthLimit(res::kPasswordMaxLength, ControlAs<QLineEdit>(IDC_GIRILEN_SIFRE));
}

bool CSifreGirisDlg::DoDataExchange(bool fromScreen) {
    // The code page check stays off here. QtPasswordGate::AskPassword converts the typed text
    // itself and reports one that does not fit as NotRepresentable.
    return shell::ExchangePassword(this, ControlAs<QLineEdit>(IDC_GIRILEN_SIFRE), m_limit,
                                   m_strGirilenSifre, fromScreen);
}

// The current password goes straight into the member, from where the first exchange to the screen
// shows it.
CSifreDegistirDlg::CSifreDegistirDlg(const QString& current, QWidget* parent)
    : TemplateDialog(IDD_SIFRE_DEGISTIR, parent), m_strYeniSifre(current) {
    setObjectName(QStringLiteral("CSifreDegistirDlg"));
    m_limit = new shell::LengthLimit(res::kPasswordMaxLength, ControlAs<QLineEdit>(IDC_YENI_SIFRE));
}

bool CSifreDegistirDlg::DoDataExchange(bool fromScreen) {
    return shell::ExchangePassword(this, ControlAs<QLineEdit>(IDC_YENI_SIFRE), m_limit,
                                   m_strYeniSifre, fromScreen, true);
}
