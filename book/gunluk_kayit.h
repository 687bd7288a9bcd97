#pragma once
// One calendar day of the book: its date and a mark for each prayer slot.
#include <cstdint>

#include "book/vakit.h"

class CArchive;

struct GunlukKayit {
    // Declared order; the file body order differs (day first, marks in Vakit order).
    std::int32_t m_nYil = 0;
    std::int32_t m_nAy = 0;
    std::int32_t m_nGun = 0;
    std::int32_t m_nVitir = 0;
    std::int32_t m_nIkindi = 0;
    std::int32_t m_nYatsi = 0;
    std::int32_t m_nAksam = 0;
    std::int32_t m_nOgle = 0;
    std::int32_t m_nSabah = 0;

    // Storing writes the nine values in body order; loading reads them back as they
    // stand, with no check: a month of 13 or a mark of 7 is kept.
    void Serialize(CArchive* ar);

    std::int32_t& Isaret(Vakit v);
    std::int32_t Isaret(Vakit v) const { return const_cast<GunlukKayit*>(this)->Isaret(v); }
    // A mark counts only when it is exactly 1; a file may hold other values.
    bool Isaretli(Vakit v) const { return Isaret(v) == 1; }
};

// Size of one record body in the file.
inline constexpr int KAYIT_GOVDE_BOYU = 36;
