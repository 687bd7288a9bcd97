#include "book/gunluk_kayit.h"

#include "frame/archive.h"

void GunlukKayit::Serialize(CArchive* ar) {
    if (ar->IsStoring()) {
        *ar << m_nGun << m_nAy << m_nYil << m_nSabah << m_nOgle << m_nIkindi << m_nAksam
            << m_nYatsi << m_nVitir;
    } else {
        *ar >> m_nGun >> m_nAy >> m_nYil >> m_nSabah >> m_nOgle >> m_nIkindi >> m_nAksam >>
            m_nYatsi >> m_nVitir;
    }
}

std::int32_t& GunlukKayit::Isaret(Vakit v) {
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
