#include "book/isaret_sayimi.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void Ekle(AltiSayi& sutun, const std::uint32_t (&eklenen)[VAKIT_SAYISI]) {
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        sutun[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(sutun[v]) + eklenen[v]);
    }
}

}  // namespace

void isaret_sayimi_detay::TekTekSay(const GunlukKayit* ilk, std::size_t n, YilAy simdi,
                                   AltiSayi& toplam, AltiSayi& buAy) {
    std::uint32_t t[VAKIT_SAYISI] = {};
    std::uint32_t b[VAKIT_SAYISI] = {};
    for (const GunlukKayit* k = ilk; k != ilk + n; ++k) {
        const std::uint32_t buAyMi = k->m_nAy == simdi.ay && k->m_nYil == simdi.yil;
        for (int v = 0; v < VAKIT_SAYISI; ++v) {
            const std::uint32_t isaretli = k->Isaretli(static_cast<Vakit>(v));
            t[v] += isaretli;
            b[v] += isaretli & buAyMi;
        }
    }
    Ekle(toplam, t);
    Ekle(buAy, b);
}

namespace {

#if defined(__SSE2__)
// Marks Sabah..Aksam are four consecutive numbers, Yatsi and Vitir two more: two loads
// and two compares a record for the total. Each counter lane goes down by one per mark
// (a true compare is all ones, -1). Month and year are compared as one 64-bit number.
// A real book has about a month's worth of records in the counted month, so the month
// column is added only for groups of four records holding one: that test is almost
// never true and costs next to nothing, and a file with such records everywhere is
// still counted without a guessing branch per record.
struct Sayac {
    __m128i t4 = _mm_setzero_si128(), t2 = _mm_setzero_si128();
    __m128i b4 = _mm_setzero_si128(), b2 = _mm_setzero_si128();
    const __m128i bir = _mm_set1_epi32(1);
    std::uint64_t ayYil;

    explicit Sayac(YilAy simdi) {
        const std::int32_t pair[2] = {simdi.ay, simdi.yil};
        std::memcpy(&ayYil, pair, sizeof ayYil);
    }
    // The six mark compares of one record: Sabah..Aksam, then Yatsi and Vitir (the
    // upper two lanes load as 0, never 1).
    void Isaretler(const GunlukKayit* k, __m128i& d, __m128i& e) const {
        d = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&k->m_nSabah)), bir);
        e = _mm_cmpeq_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&k->m_nYatsi)), bir);
    }
    // All ones when the record is of the counted month, else 0.
    std::int32_t BuAyMi(const GunlukKayit* k) const {
        std::uint64_t kayitAyYil;
        std::memcpy(&kayitAyYil, &k->m_nAy, sizeof kayitAyYil);
        return -static_cast<std::int32_t>(kayitAyYil == ayYil);
    }
    void BuAyaEkle(__m128i d, __m128i e, std::int32_t maske) {
        const __m128i m = _mm_set1_epi32(maske);
        b4 = _mm_sub_epi32(b4, _mm_and_si128(d, m));
        b2 = _mm_sub_epi32(b2, _mm_and_si128(e, m));
    }
    void Tek(const GunlukKayit* k) {
        __m128i d, e;
        Isaretler(k, d, e);
        t4 = _mm_sub_epi32(t4, d);
        t2 = _mm_sub_epi32(t2, e);
        BuAyaEkle(d, e, BuAyMi(k));
    }
};

void GenisSay(const GunlukKayit* ilk, std::size_t n, YilAy simdi, AltiSayi& toplam,
              AltiSayi& buAy) {
    static_assert(offsetof(GunlukKayit, m_nOgle) == offsetof(GunlukKayit, m_nSabah) + 4 &&
                  offsetof(GunlukKayit, m_nIkindi) == offsetof(GunlukKayit, m_nSabah) + 8 &&
                  offsetof(GunlukKayit, m_nAksam) == offsetof(GunlukKayit, m_nSabah) + 12 &&
                  offsetof(GunlukKayit, m_nVitir) == offsetof(GunlukKayit, m_nYatsi) + 4 &&
                  offsetof(GunlukKayit, m_nYil) == offsetof(GunlukKayit, m_nAy) + 4);
    Sayac s(simdi);
    const GunlukKayit* k = ilk;
    for (const GunlukKayit* dortluSon = ilk + n / 4 * 4; k != dortluSon; k += 4) {
        __m128i d[4], e[4];
        for (int i = 0; i < 4; ++i) s.Isaretler(k + i, d[i], e[i]);
        s.t4 = _mm_sub_epi32(s.t4, _mm_add_epi32(_mm_add_epi32(d[0], d[1]), _mm_add_epi32(d[2], d[3])));
        s.t2 = _mm_sub_epi32(s.t2, _mm_add_epi32(_mm_add_epi32(e[0], e[1]), _mm_add_epi32(e[2], e[3])));
        const std::int32_t m[4] = {s.BuAyMi(k), s.BuAyMi(k + 1), s.BuAyMi(k + 2), s.BuAyMi(k + 3)};
        if ((m[0] | m[1] | m[2] | m[3]) != 0) {
            for (int i = 0; i < 4; ++i) s.BuAyaEkle(d[i], e[i], m[i]);
        }
    }
    for (; k != ilk + n; ++k) s.Tek(k);

    std::uint32_t tt[8], bb[8];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tt), s.t4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tt + 4), s.t2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bb), s.b4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bb + 4), s.b2);
    std::uint32_t t[VAKIT_SAYISI], b[VAKIT_SAYISI];
    std::memcpy(t, tt, sizeof t);
    std::memcpy(b, bb, sizeof b);
    Ekle(toplam, t);
    Ekle(buAy, b);
}
#endif

}  // namespace

void IsaretleriSay(const GunlukKayit* ilk, std::size_t n, YilAy simdi, AltiSayi& toplam,
                   AltiSayi& buAy) {
#if defined(__SSE2__)
    GenisSay(ilk, n, simdi, toplam, buAy);
#else
    isaret_sayimi_detay::TekTekSay(ilk, n, simdi, toplam, buAy);
#endif
}
