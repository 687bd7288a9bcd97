// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/other_dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

#include "desktop/language.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/integer_text.h"
#include "shell/shell_resources.h"

using namespace telvaro;

// Three dialogs share one pattern here: DoDataExchange(false) writes members to the controls,
// DoDataExchange(true) reads them back, and a false return refuses the input. The first takes six
// counts in through its constructor and hands them out through InitialValues. The second builds
// its text when it opens and then pushes it to the edit. The third exchanges nothing and only
// decides what Enter does.
CIlkDegerlerDlg::CIlkDegerlerDlg(const SixCounts& current, QWidget* parent)
    : TemplateDialog(IDD_ILK_DEGERLER, parent),
      m_nIlkAksam(current[Aksam]),
      m_nIlkIkindi(current[Ikindi]),
      m_nIlkOgle(current[Ogle]),
      m_nIlkSabah(current[Sabah]),
      m_nIlkVitir(current[Vitir]),
      m_nIlkYatsi(current[Yatsi]) {
    setObjectName(QStringLiteral("CIlkDegerlerDlg"));
}

// Reads the members, not the boxes, so it gives what the last successful exchange stored, or the
// constructor's values before that.
SixCounts CIlkDegerlerDlg::InitialValues() const {
    SixCounts d{};
    d[Sabah] = m_nIlkSabah;
    d[Ogle] = m_nIlkOgle;
    d[Ikindi] = m_nIlkIkindi;
    d[Aksam] = m_nIlkAksam;
    d[Yatsi] = m_nIlkYatsi;
    d[Vitir] = m_nIlkVitir;
    return d;
}

// Each control id is IDC_ILK_SABAH plus the slot, so the six ids must run in slot order.
bool CIlkDegerlerDlg::DoDataExchange(bool fromScreen) {
    // Member order: the first box that fails in this order gets the focus.
    const std::pair<int, std::int32_t*> fields[] = {
        {IDC_ILK_SABAH + Aksam, &m_nIlkAksam}, {IDC_ILK_SABAH + Ikindi, &m_nIlkIkindi},
        {IDC_ILK_SABAH + Ogle, &m_nIlkOgle},   {IDC_ILK_SABAH + Sabah, &m_nIlkSabah},
        {IDC_ILK_SABAH + Vitir, &m_nIlkVitir}, {IDC_ILK_SABAH + Yatsi, &m_nIlkYatsi},
    };
    if (!fromScreen) {
        for (auto [id, member] : fields)
            ControlAs<QLineEdit>(id)->setText(QString::number(*member));
        return true;
    }
    // Values wait here until all six boxes parse. If the third box fails, the two already read are
    // dropped and every member keeps its old value.
    std::int32_t read[6];
    for (int k = 0; k < 6; ++k) {
        auto* edit = ControlAs<QLineEdit>(fields[k].first);
        std::optional<std::int32_t> v = shell::ParseDialogInteger(edit->text());
        if (!v) {
            shell::FrameworkMessage(this, desktop::Text(res::kParseIntMessage));
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
        read[k] = *v;
    }
    for (int k = 0; k < 6; ++k) *fields[k].second = read[k];
    return true;
}

CTalimatnameDlg::CTalimatnameDlg(QWidget* parent) : TemplateDialog(IDD_TALIMATNAME, parent) {
    setObjectName(QStringLiteral("CTalimatnameDlg"));
}

bool CTalimatnameDlg::DoDataExchange(bool fromScreen) {
    auto* edit = ControlAs<QPlainTextEdit>(IDC_TALIMAT);
    if (fromScreen) {
        // Undoes the split below, so "a\r\nb" shown as two lines comes back as "a\r\nb".
        m_strTalimat = edit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    } else {
        // The edit keeps one paragraph per line; CR LF is how the text separates them.
        edit->setPlainText(
            QString(m_strTalimat).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    return true;
}

void CTalimatnameDlg::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    // The paragraphs in the program's language, separated as the text keeps them.
    QStringList paragraphs;
    for (const std::string& p : res::InstructionParagraphs())
        paragraphs << desktop::Text(p.c_str());
    m_strTalimat = paragraphs.join(QStringLiteral("\r\n"));
    // The text is set after the base class's step, so it needs this call to reach the edit.
    UpdateData(false);
}

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(IDD_ABOUTBOX, parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
}

void CAboutDlg::keyPressEvent(QKeyEvent* e) {
    // QDialog answers Enter by clicking a default button, and there is none here. Both Enter keys
    // accept directly; other keys, Escape among them, go to the base class.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    TemplateDialog::keyPressEvent(e);
}
