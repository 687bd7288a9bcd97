// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/template_dialog.h"

#include <qdrawutil.h>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "desktop/language.h"
#include "res/dialog_templates.h"
#include "res/resource.h"
#include "shell/dialog_builder.h"

namespace telvaro::shell {
namespace {
// Width of the raised frame drawn around a dialog without a title bar.
constexpr int kFrame = 3;
}  // namespace

// The frame is settled before the controls are built, because its width shifts every control and
// enlarges the fixed size.
TemplateDialog::TemplateDialog(int templateId, QWidget* parent) : QDialog(parent) {
    const res::DialogTemplate* t = res::FindDialogTemplate(templateId);
    Q_ASSERT(t);
    const bool caption = t->style & res::kCaption;
    if (caption) {
        // CustomizeWindowHint drops the default title bar buttons, so a close box appears only
        // when the template has kSysMenu.
        Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (t->style & res::kSysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        setWindowFlags(f);
        setWindowTitle(desktop::Text(t->caption));
    } else {
        // No title bar, no close box: the dialog draws its own raised frame.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_drawFrame = (t->style & res::kModalFrame) != 0;
    }
    // With a frame, a 200 by 100 client area becomes 206 by 106 and the controls start at (3, 3);
    // without one, both stay as the template gives them.
    const int edge = m_drawFrame ? kFrame : 0;
    BuiltControls built = BuildControls(*t, this, QPoint(edge, edge));
    m_controls = std::move(built.byId);
    m_all = std::move(built.all);
    setFixedSize(DialogClientSize(*t) + QSize(2 * edge, 2 * edge));

    if (auto* ok = ControlAs<QPushButton>(IDOK)) {
        connect(ok, &QPushButton::clicked, this, &TemplateDialog::accept);
    }
    if (auto* cancel = ControlAs<QPushButton>(IDCANCEL)) {
        connect(cancel, &QPushButton::clicked, this, &TemplateDialog::reject);
    }
}

QWidget* TemplateDialog::Control(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// A failed exchange leaves the dialog open with its entries intact.
void TemplateDialog::accept() {
    if (UpdateData(true)) QDialog::accept();
}

bool TemplateDialog::DoDataExchange(bool) { return true; }

void TemplateDialog::OnInitDialog() { UpdateData(false); }

// Runs OnInitDialog here because a virtual call from the constructor would not reach a subclass's
// override. m_initDone keeps a later show from overwriting what the user entered.
void TemplateDialog::showEvent(QShowEvent* e) {
    if (!m_initDone) {
        m_initDone = true;
        OnInitDialog();
        // The focus starts on the first tab stop; an edit gets its text selected.
        for (QWidget* w : m_all) {
            // Tests the TabFocus bit, so StrongFocus controls match too while click-only ones are
            // passed over.
            if (w->focusPolicy() & Qt::TabFocus) {
                w->setFocus(Qt::TabFocusReason);
                if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
                break;
            }
        }
    }
    QDialog::showEvent(e);
}

void TemplateDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    if (!m_drawFrame) return;
    QPainter p(this);
    // False draws the panel raised; its two-pixel edge fits inside the three-pixel margin left
    // around the controls.
    qDrawWinPanel(&p, rect(), palette(), false);
}

}  // namespace telvaro::shell
