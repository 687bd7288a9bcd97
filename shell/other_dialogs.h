// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The initial-values, instructions and About dialogs.
#include <QString>

#include "book/program_values.h"
#include "shell/template_dialog.h"

// Prayers made up before the book was begun, one box per slot.
class CIlkDegerlerDlg : public telvaro::shell::TemplateDialog {
    Q_OBJECT
public:
    explicit CIlkDegerlerDlg(const telvaro::SixCounts& current, QWidget* parent = nullptr);

    std::int32_t m_nIlkAksam;
    std::int32_t m_nIlkIkindi;
    std::int32_t m_nIlkOgle;
    std::int32_t m_nIlkSabah;
    std::int32_t m_nIlkVitir;
    std::int32_t m_nIlkYatsi;

    // The six values in slot order.
    telvaro::SixCounts InitialValues() const;

protected:
    bool DoDataExchange(bool fromScreen) override;
};

// The usage instructions, read-only.
class CTalimatnameDlg : public telvaro::shell::TemplateDialog {
    Q_OBJECT
public:
    explicit CTalimatnameDlg(QWidget* parent = nullptr);
    QString m_strTalimat;

protected:
    bool DoDataExchange(bool fromScreen) override;
    void OnInitDialog() override;
};

// Name, version and credits. No push button: Enter, Escape and the close box end it.
class CAboutDlg : public telvaro::shell::TemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
