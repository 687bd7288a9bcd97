#include "shell/telvaro_view.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include "book/telvaro_doc.h"
#include "res/dialog_templates.h"
#include "res/resource.h"
#include "res/strings.h"
#include "shell/dialog_builder.h"
#include "shell/other_dialogs.h"
#include "shell/shell_resources.h"

namespace {
constexpr std::array<int, VAKIT_SAYISI> kKutuIdleri{res::IDC_SABAH, res::IDC_OGLE,  res::IDC_IKINDI,
                                                    res::IDC_AKSAM, res::IDC_YATSI, res::IDC_VITIR};
constexpr int kKenar = 2;  // the sunken edge around the form
}  // namespace

CTelvaroView::CTelvaroView(CTelvaroDoc& doc, QWidget* parent)
    : QFrame(parent), m_tarih(QDate::currentDate()), m_doc(doc) {
    setObjectName(QStringLiteral("CTelvaroView"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kKenar);
    const res::DialogTemplate* t = res::FindDialogTemplate(res::IDD_TELVARO_FORM);
    shell::BuiltControls built = shell::BuildControls(*t, this, QPoint(kKenar, kKenar));
    setFixedSize(shell::DialogClientSize(*t) + QSize(2 * kKenar, 2 * kKenar));

    m_pTarih = qobject_cast<QDateEdit*>(built.byId.at(res::IDC_TARIH));
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        m_aKutular[v] = qobject_cast<QCheckBox*>(built.byId.at(kKutuIdleri[v]));
        m_aBuAyKutulari[v] = qobject_cast<QLineEdit*>(built.byId.at(res::IDC_BUAY_SABAH + v));
        m_aToplamKutulari[v] = qobject_cast<QLineEdit*>(built.byId.at(res::IDC_TOPLAM_SABAH + v));
        connect(m_aKutular[v], &QCheckBox::clicked, this, &CTelvaroView::OnKutucukTiklandi);
    }
    m_pDosyaAdi = qobject_cast<QLabel*>(built.byId.at(res::IDC_DOSYA_ADI));

    // The drop-down calendar is made when it first drops down (TakvimiHazirla), which
    // keeps its building out of the start-up.
    m_pTarih->installEventFilter(this);
    setFocusProxy(m_pTarih);
}

void CTelvaroView::TakvimiHazirla() {
    if (m_pTakvim) return;
    // Only closing the drop-down calendar selects a day; a date typed into the picker
    // does not. The calendar's window tells when it goes away.
    QCalendarWidget* takvim = shell::DropDownCalendar(m_pTarih);
    if (!takvim) return;
    m_pTakvim = takvim->window();
    m_pTakvim->installEventFilter(this);
}

bool CTelvaroView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pTarih && (event->type() == QEvent::MouseButtonPress ||
                                event->type() == QEvent::MouseButtonDblClick)) {
        // The picker drops its calendar down on a press of its arrow (F4 and Alt+Down
        // press it too): have the calendar ready, and watched, before the picker shows it.
        TakvimiHazirla();
    }
    if (m_pTakvim && watched == m_pTakvim && event->type() == QEvent::Hide) {
        // The picker takes its final date (or goes back to the old one on Escape) while
        // the calendar hides; read it once that is done.
        QMetaObject::invokeMethod(this, &CTelvaroView::OnTarihKapandi, Qt::QueuedConnection);
    }
    if (watched == m_pTarih && event->type() == QEvent::KeyPress) {
        // F4 and Alt+Down drop the calendar down, as the date pickers of other desktops do.
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab leaves the picker for the next box of the form; the arrow keys move
        // between the day, month and year.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            focusNextPrevChild(key->key() == Qt::Key_Tab &&
                               !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            TakvimiAc();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CTelvaroView::TakvimiAc() {
    if (m_pTakvim && m_pTakvim->isVisible()) return;
    // The picker drops its calendar down on a press of its arrow; press it.
    QStyleOptionComboBox combo;
    combo.initFrom(m_pTarih);
    combo.editable = true;
    combo.subControls = QStyle::SC_ComboBoxArrow;
    const QRect arrow = m_pTarih->style()->subControlRect(QStyle::CC_ComboBox, &combo,
                                                          QStyle::SC_ComboBoxArrow, m_pTarih);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, m_pTarih->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pTarih, &press);
}

bool CTelvaroView::UpdateData(bool fromScreen) {
    if (fromScreen) {
        const QDate d = m_pTarih->date();
        if (d.isValid()) m_tarih = d;
        m_strDosyaAdi = m_pDosyaAdi->text();
        return true;
    }
    m_pTarih->setDate(m_tarih);
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        m_aBuAyKutulari[v]->setText(QString::number(m_nBuAy[v]));
        m_aToplamKutulari[v]->setText(QString::number(m_nToplam[v]));
    }
    m_pDosyaAdi->setText(m_strDosyaAdi);
    return true;
}

bool CTelvaroView::KaydiSecTarih() {
    try {
        m_doc.KaydiSec(m_tarih.day(), m_tarih.month(), m_tarih.year());
        return true;
    } catch (const KapasiteDolu&) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(res::kAppTitle),
                        QString::fromUtf8(kKapasiteDoluMetni), QMessageBox::Ok,
                        shell::DialogOwner());
        box.exec();
        return false;
    }
}

void CTelvaroView::OnInitialUpdate() {
    UpdateData(false);
    UpdateData(true);
    KaydiSecTarih();
    KutucuklariGoster();
    SayilariYenile();
    m_strDosyaAdi = QString::fromStdString(m_doc.GetTitle()) + QStringLiteral(".nmz");
    UpdateData(false);
}

void CTelvaroView::KutucuklariGoster() {
    const bool bos = m_doc.m_nKayitSayisi == 0;
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        m_aKutular[v]->setChecked(!bos && m_doc.SeciliKayit().Isaretli(static_cast<Vakit>(v)));
    }
}

void CTelvaroView::SayilariYenile() {
    const Sutunlar s = m_doc.SutunlariHesapla();
    m_nBuAy = s.buAy;
    m_nToplam = s.toplam;
}

void CTelvaroView::OnKutucukTiklandi() {
    m_doc.SetModifiedFlag(true);
    // An empty book (after a failed read) gets the day the form holds.
    if (m_doc.m_nKayitSayisi == 0 && !KaydiSecTarih()) return;
    std::array<bool, VAKIT_SAYISI> durumlar{};
    for (int v = 0; v < VAKIT_SAYISI; ++v) durumlar[v] = m_aKutular[v]->isChecked();
    m_doc.IsaretleriYaz(durumlar);
    SayilariYenile();
    UpdateData(false);
}

void CTelvaroView::OnTarihKapandi() {
    const QDate onceki = m_tarih;
    UpdateData(true);
    if (!KaydiSecTarih()) {
        // The book is full: the selection stays, and so does the date that goes with it.
        m_tarih = onceki;
        m_pTarih->setDate(m_tarih);
        return;
    }
    KutucuklariGoster();
}

void CTelvaroView::OnIlkDegerler() {
    ProgramValues& app = m_doc.App();
    CIlkDegerlerDlg dlg(app.m_aIlkDegerler, shell::DialogOwner());
    if (dlg.exec() != QDialog::Accepted) return;
    app.m_aIlkDegerler = dlg.Degerler();
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(res::kIlkDegerlerBasligi),
                    QString::fromUtf8(res::kIlkDegerlerMetni), QMessageBox::Ok,
                    shell::DialogOwner());
    box.exec();
    m_doc.SetModifiedFlag(true);
    SayilariYenile();
    UpdateData(false);
}
