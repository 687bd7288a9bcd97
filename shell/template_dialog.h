// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal dialog laid out from a dialog template: fixed size, centred over its owner,
// "Tamam" (id 1) runs the OK step and "İptal" (id 2) cancels.
#include <QDialog>
#include <map>
#include <vector>

namespace telvaro::shell {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(int templateId, QWidget* parent);

    // The control with that id, or nullptr.
    QWidget* Control(int id) const;
    template <class W>
    W* ControlAs(int id) const {
        return qobject_cast<W*>(Control(id));
    }

    // The OK step: one exchange from the screen; the dialog closes only when it passed.
    void accept() override;

protected:
    // Moves values between the members and the controls. From the screen it returns
    // false (after telling the user) when a value cannot be taken.
    virtual bool DoDataExchange(bool fromScreen);
    bool UpdateData(bool fromScreen) { return DoDataExchange(fromScreen); }
    // Called once before the dialog first shows: the exchange to the screen.
    virtual void OnInitDialog();

    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_drawFrame = false;
    bool m_initDone = false;
    std::map<int, QWidget*> m_controls;
    std::vector<QWidget*> m_all;
};

}  // namespace telvaro::shell
