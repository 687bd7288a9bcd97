// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One calendar day of the book: its date and a mark for each prayer slot.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "book/vakit.h"
#include "frame/little_endian.h"

class CArchive;

struct GunlukKayit {
    // Kept in the order of the file's body (day first, marks in Vakit order), so that on
    // a little-endian machine a run of records moves between the file and the table as
    // one block, with nothing to rearrange.
    std::int32_t m_nGun = 0;
    std::int32_t m_nAy = 0;
    std::int32_t m_nYil = 0;
    std::int32_t m_nSabah = 0;
    std::int32_t m_nOgle = 0;
    std::int32_t m_nIkindi = 0;
    std::int32_t m_nAksam = 0;
    std::int32_t m_nYatsi = 0;
    std::int32_t m_nVitir = 0;

    // Storing writes the nine values in body order; loading reads them back as they
    // stand, with no check: a month of 13 or a mark of 7 is kept.
    void Serialize(CArchive* ar);
    // The same body to and from 36 bytes in memory (file order, little-endian).
    inline void ReadBody(const unsigned char* g);
    inline void WriteBody(unsigned char* g) const;

    std::int32_t& Mark(Vakit v);
    std::int32_t Mark(Vakit v) const { return const_cast<GunlukKayit*>(this)->Mark(v); }
    // A mark counts only when it is exactly 1; a file may hold other values.
    bool IsMarked(Vakit v) const { return Mark(v) == 1; }
};

namespace telvaro {

// Size of one record body in the file.
inline constexpr int kRecordBodySize = 36;

}  // namespace telvaro

// The table holds records at the body's stride and in its order ...
static_assert(sizeof(GunlukKayit) == telvaro::kRecordBodySize &&
              offsetof(GunlukKayit, m_nGun) == 0 && offsetof(GunlukKayit, m_nAy) == 4 &&
              offsetof(GunlukKayit, m_nYil) == 8 && offsetof(GunlukKayit, m_nSabah) == 12 &&
              offsetof(GunlukKayit, m_nOgle) == 16 && offsetof(GunlukKayit, m_nIkindi) == 20 &&
              offsetof(GunlukKayit, m_nAksam) == 24 && offsetof(GunlukKayit, m_nYatsi) == 28 &&
              offsetof(GunlukKayit, m_nVitir) == 32);
// ... so where numbers are little-endian too, the table's bytes are the file's bytes.
namespace telvaro {
inline constexpr bool kTableInFileOrder = std::endian::native == std::endian::little;

namespace body_bytes {
// Numbers in a body are 32-bit little-endian; on a little-endian machine that is a
// plain copy.
inline void Put(unsigned char* p, std::int32_t value) {
    PutU32(p, static_cast<std::uint32_t>(value));
}
inline std::int32_t Get(const unsigned char* p) { return static_cast<std::int32_t>(GetU32(p)); }
}  // namespace body_bytes
}  // namespace telvaro

inline void GunlukKayit::ReadBody(const unsigned char* g) {
    using telvaro::body_bytes::Get;
    m_nGun = Get(g + 0);
    m_nAy = Get(g + 4);
    m_nYil = Get(g + 8);
    m_nSabah = Get(g + 12);
    m_nOgle = Get(g + 16);
    m_nIkindi = Get(g + 20);
    m_nAksam = Get(g + 24);
    m_nYatsi = Get(g + 28);
    m_nVitir = Get(g + 32);
}

inline void GunlukKayit::WriteBody(unsigned char* g) const {
    using telvaro::body_bytes::Put;
    Put(g + 0, m_nGun);
    Put(g + 4, m_nAy);
    Put(g + 8, m_nYil);
    Put(g + 12, m_nSabah);
    Put(g + 16, m_nOgle);
    Put(g + 20, m_nIkindi);
    Put(g + 24, m_nAksam);
    Put(g + 28, m_nYatsi);
    Put(g + 32, m_nVitir);
}
