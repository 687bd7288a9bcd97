#include "shell/template_dialog.h"

#include <qdrawutil.h>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "res/dialog_templates.h"
#include "res/resource.h"
#include "shell/dialog_builder.h"

namespace {
// Width of the raised frame drawn around a dialog without a title bar.
constexpr int kFrame = 3;
}  // namespace

CTemplateDialog::CTemplateDialog(int templateId, QWidget* parent) : QDialog(parent) {
    const res::DialogTemplate* t = res::FindDialogTemplate(templateId);
    Q_ASSERT(t);
    const bool caption = t->style & res::kCaption;
    if (caption) {
        Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (t->style & res::kSysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        setWindowFlags(f);
        setWindowTitle(QString::fromUtf8(t->caption));
    } else {
        // No title bar, no close box: the dialog draws its own raised frame.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_bDrawFrame = (t->style & res::kModalFrame) != 0;
    }
    const int edge = m_bDrawFrame ? kFrame : 0;
    shell::BuiltControls built = shell::BuildControls(*t, this, QPoint(edge, edge));
    m_controls = std::move(built.byId);
    m_all = std::move(built.all);
    setFixedSize(shell::DialogClientSize(*t) + QSize(2 * edge, 2 * edge));

    if (auto* ok = ControlAs<QPushButton>(res::IDOK)) {
        connect(ok, &QPushButton::clicked, this, &CTemplateDialog::accept);
    }
    if (auto* cancel = ControlAs<QPushButton>(res::IDCANCEL)) {
        connect(cancel, &QPushButton::clicked, this, &CTemplateDialog::reject);
    }
}

QWidget* CTemplateDialog::Control(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CTemplateDialog::accept() {
    if (UpdateData(true)) QDialog::accept();
}

bool CTemplateDialog::DoDataExchange(bool) { return true; }

void CTemplateDialog::OnInitDialog() { UpdateData(false); }

void CTemplateDialog::showEvent(QShowEvent* e) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
        // The focus starts on the first tab stop; an edit gets its text selected.
        for (QWidget* w : m_all) {
            if (w->focusPolicy() & Qt::TabFocus) {
                w->setFocus(Qt::TabFocusReason);
                if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
                break;
            }
        }
    }
    QDialog::showEvent(e);
}

void CTemplateDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    if (!m_bDrawFrame) return;
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), false);
}
