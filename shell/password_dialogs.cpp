#include "shell/password_dialogs.h"

#include <QLineEdit>

#include "res/resource.h"
#include "res/strings.h"
#include "shell/length_limit.h"
#include "shell/shell_resources.h"

namespace shell {

bool ExchangePassword(CTemplateDialog* dialog, QLineEdit* edit, LengthLimit* limit, QString& member,
                      bool fromScreen) {
    if (!fromScreen) {
        limit->SetText(member);
        return true;
    }
    const QString text = edit->text();
    if (text.size() > res::kSifreAzamiUzunluk) {
        FrameworkMessage(dialog,
                         QString::fromUtf8(res::kMaxCharsMessage).arg(res::kSifreAzamiUzunluk));
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    member = text;
    return true;
}

}  // namespace shell

CSifreGirisDlg::CSifreGirisDlg(QWidget* parent) : CTemplateDialog(res::IDD_SIFRE_GIRIS, parent) {
    setObjectName(QStringLiteral("CSifreGirisDlg"));
    m_pLimit = new shell::LengthLimit(res::kSifreAzamiUzunluk,
                                      ControlAs<QLineEdit>(res::IDC_GIRILEN_SIFRE));
}

bool CSifreGirisDlg::DoDataExchange(bool fromScreen) {
    return shell::ExchangePassword(this, ControlAs<QLineEdit>(res::IDC_GIRILEN_SIFRE), m_pLimit,
                                   m_strGirilenSifre, fromScreen);
}

CSifreDegistirDlg::CSifreDegistirDlg(const QString& current, QWidget* parent)
    : CTemplateDialog(res::IDD_SIFRE_DEGISTIR, parent), m_strYeniSifre(current) {
    setObjectName(QStringLiteral("CSifreDegistirDlg"));
    m_pLimit =
        new shell::LengthLimit(res::kSifreAzamiUzunluk, ControlAs<QLineEdit>(res::IDC_YENI_SIFRE));
}

bool CSifreDegistirDlg::DoDataExchange(bool fromScreen) {
    return shell::ExchangePassword(this, ControlAs<QLineEdit>(res::IDC_YENI_SIFRE), m_pLimit,
                                   m_strYeniSifre, fromScreen);
}
