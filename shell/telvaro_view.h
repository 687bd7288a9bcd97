#pragma once
// The form of the main window: the date picker, the six boxes of the selected day and
// the month and total figures of every slot.
#include <QDate>
#include <QFrame>
#include <QString>
#include <array>

#include "book/program_values.h"
#include "book/vakit.h"

class CTelvaroDoc;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class CTelvaroView : public QFrame {
    Q_OBJECT
public:
    explicit CTelvaroView(CTelvaroDoc& doc, QWidget* parent = nullptr);

    CTelvaroDoc* GetDocument() const { return &m_doc; }

    // After every New and every Open: select the day shown, show its boxes, recount.
    void OnInitialUpdate();
    // Sets the six boxes from the selected record.
    void KutucuklariGoster();
    // Recounts the columns into the figure members, without touching the screen.
    void SayilariYenile();
    // Members to the screen (false) or the picker's date back into m_tarih (true).
    bool UpdateData(bool fromScreen = true);

    // Handlers.
    void OnKutucukTiklandi();
    void OnTarihKapandi();
    void OnIlkDegerler();
    // Drops the picker's calendar down.
    void TakvimiAc();

    // The selected date and what the screen shows.
    QDate m_tarih;
    AltiSayi m_nBuAy{};
    AltiSayi m_nToplam{};
    QString m_strDosyaAdi;

    QDateEdit* DatePicker() const { return m_pTarih; }
    QCheckBox* Kutu(Vakit v) const { return m_aKutular[v]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the drop-down calendar, once, and watches it close.
    void TakvimiHazirla();
    // KaydiSec for m_tarih; false (after telling the user) when the book is full.
    bool KaydiSecTarih();

    CTelvaroDoc& m_doc;
    QDateEdit* m_pTarih;
    QWidget* m_pTakvim = nullptr;  // the drop-down calendar's window, once made
    std::array<QCheckBox*, VAKIT_SAYISI> m_aKutular{};
    std::array<QLineEdit*, VAKIT_SAYISI> m_aBuAyKutulari{};
    std::array<QLineEdit*, VAKIT_SAYISI> m_aToplamKutulari{};
    QLabel* m_pDosyaAdi;
};
