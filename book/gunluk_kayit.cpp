// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/gunluk_kayit.h"

#include "frame/archive.h"

void GunlukKayit::Serialize(CArchive* ar) {
    // The body moves as one block of 36 bytes, straight into or out of the archive's
    // buffer, whenever the buffer can serve the whole block. Otherwise (the block
    // straddles a refill, or the file ends inside it) the nine values go one by one, so
    // that the values before the end of a short file are still taken.
    if (ar->IsStoring()) {
        if (unsigned char* g = ar->Reserve(telvaro::kRecordBodySize)) {
            WriteBody(g);
            return;
        }
        *ar << m_nGun << m_nAy << m_nYil << m_nSabah << m_nOgle << m_nIkindi << m_nAksam << m_nYatsi
            << m_nVitir;
    } else {
        if (const unsigned char* g = ar->Take(telvaro::kRecordBodySize)) {
            ReadBody(g);
            return;
        }
        *ar >> m_nGun >> m_nAy >> m_nYil >> m_nSabah >> m_nOgle >> m_nIkindi >> m_nAksam >>
            m_nYatsi >> m_nVitir;
    }
}

std::int32_t& GunlukKayit::Mark(Vakit v) {
    switch (v) {
        case Sabah:
            return m_nSabah;
        case Ogle:
            return m_nOgle;
        case Ikindi:
            return m_nIkindi;
        case Aksam:
            return m_nAksam;
        case Yatsi:
            return m_nYatsi;
        case Vitir:
            break;
    }
    return m_nVitir;
}
