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
// Marks Sabah..Aksam are four consecutive numbers, Yatsi and Vitir two more, month and
// year two: three loads and compares a record, no branch on the data. Each counter lane
// goes down by one per mark (a true compare is all ones, -1).
void GenisSay(const GunlukKayit* ilk, std::size_t n, YilAy simdi, AltiSayi& toplam,
              AltiSayi& buAy) {
    static_assert(offsetof(GunlukKayit, m_nOgle) == offsetof(GunlukKayit, m_nSabah) + 4 &&
                  offsetof(GunlukKayit, m_nIkindi) == offsetof(GunlukKayit, m_nSabah) + 8 &&
                  offsetof(GunlukKayit, m_nAksam) == offsetof(GunlukKayit, m_nSabah) + 12 &&
                  offsetof(GunlukKayit, m_nVitir) == offsetof(GunlukKayit, m_nYatsi) + 4 &&
                  offsetof(GunlukKayit, m_nYil) == offsetof(GunlukKayit, m_nAy) + 4);
    const __m128i bir = _mm_set1_epi32(1);
    const __m128i ayYil = _mm_set_epi32(0, 0, simdi.yil, simdi.ay);
    __m128i t4 = _mm_setzero_si128(), t2 = _mm_setzero_si128();
    __m128i b4 = _mm_setzero_si128(), b2 = _mm_setzero_si128();
    for (const GunlukKayit* k = ilk; k != ilk + n; ++k) {
        const __m128i dort = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&k->m_nSabah));
        const __m128i iki = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&k->m_nYatsi));
        const __m128i ay =
            _mm_cmpeq_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&k->m_nAy)), ayYil);
        const __m128i buAyMi = _mm_and_si128(_mm_shuffle_epi32(ay, _MM_SHUFFLE(0, 0, 0, 0)),
                                             _mm_shuffle_epi32(ay, _MM_SHUFFLE(1, 1, 1, 1)));
        const __m128i d = _mm_cmpeq_epi32(dort, bir);
        const __m128i e = _mm_cmpeq_epi32(iki, bir);  // the upper two lanes load as 0
        t4 = _mm_sub_epi32(t4, d);
        t2 = _mm_sub_epi32(t2, e);
        b4 = _mm_sub_epi32(b4, _mm_and_si128(d, buAyMi));
        b2 = _mm_sub_epi32(b2, _mm_and_si128(e, buAyMi));
    }
    std::uint32_t tt[8], bb[8];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tt), t4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tt + 4), t2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bb), b4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bb + 4), b2);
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
