#include "book/telvaro_doc.h"

#include <new>

#include "frame/archive.h"
#include "frame/exceptions.h"

KapasiteDolu::KapasiteDolu() : std::runtime_error(kKapasiteDoluMetni) {}

KayitTablosu::KayitTablosu()
    : m_p(static_cast<GunlukKayit*>(std::calloc(KAYIT_KAPASITE, sizeof(GunlukKayit)))) {
    if (!m_p) throw std::bad_alloc();
}

CTelvaroDoc::CTelvaroDoc(ProgramValues& app, PasswordGate* gate, Clock clock)
    : m_app(app), m_pGate(gate), m_clock(std::move(clock)) {}

bool CTelvaroDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return false;
    SetTitle("adsız");
    m_nKayitSayisi = 0;
    m_app.m_aIlkDegerler.fill(0);
    m_app.m_aBuAy.fill(0);
    m_app.m_aToplam.fill(0);
    // The password stays: a new book is saved with the current one.
    return true;
}

void CTelvaroDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_strSifre = m_app.m_strGecerliSifre;
        ar << m_strSifre;
        ar << m_nKayitSayisi;
        for (std::int32_t v : m_app.m_aIlkDegerler) ar << v;
        // Straight into the archive's buffer, as many bodies at a time as it holds.
        for (std::int32_t i = 0; i < m_nKayitSayisi;) {
            unsigned char* g = nullptr;
            const auto sigan = static_cast<std::int32_t>(ar.ReserveBlocks(
                KAYIT_GOVDE_BOYU, static_cast<std::size_t>(m_nKayitSayisi - i), g));
            const GunlukKayit* k = &m_aKayitlar[i];
            for (const GunlukKayit* son = k + sigan; k != son; ++k, g += KAYIT_GOVDE_BOYU) {
                k->GovdeyeYaz(g);
            }
            i += sigan;
        }
        return;
    }

    m_nKayitSayisi = 0;
    ar >> m_strSifre;
    std::int32_t n = 0;
    ar >> n;
    // A count the table cannot hold means the file is not a book of ours.
    if (n < 0 || n > KAYIT_KAPASITE) {
        throw CArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    }
    m_app.m_strGecerliSifre = m_strSifre;
    for (std::int32_t& v : m_app.m_aIlkDegerler) ar >> v;

    std::optional<CString> typed = m_pGate ? m_pGate->AskPassword() : std::nullopt;
    if (!typed) {
        if (m_pGate) m_pGate->EndProgram(kSifreGirilmediMetni, kSifreGirilmediBasligi);
        throw CProcessEnd(0);
    }
    if (*typed != m_strSifre) {
        m_pGate->EndProgram(kHataliSifreMetni, kHataliSifreBasligi);
        throw CProcessEnd(0);
    }

    // The bodies are taken from the archive's buffer as many at a time as it holds,
    // and each run is counted for both columns while it is still in the cache. A body
    // counts as a record only once it is complete, so a file that ends inside a body
    // leaves exactly the whole ones.
    const YilAy simdi = m_clock();
    AltiSayi toplam{};
    AltiSayi buAy{};
    while (m_nKayitSayisi < n) {
        const unsigned char* g = nullptr;
        const auto gelen = static_cast<std::int32_t>(
            ar.TakeBlocks(KAYIT_GOVDE_BOYU, static_cast<std::size_t>(n - m_nKayitSayisi), g));
        if (gelen == 0) {
            throw CArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
        }
        GunlukKayit* const ilk = &m_aKayitlar[m_nKayitSayisi];
        for (GunlukKayit* k = ilk; k != ilk + gelen; ++k, g += KAYIT_GOVDE_BOYU) k->GovdedenOku(g);
        ToplamaEkle(ilk, ilk + gelen, toplam);
        BuAyaEkle(ilk, ilk + gelen, simdi, buAy);
        m_nKayitSayisi += gelen;
    }
    m_app.m_aBuAy = buAy;
    m_app.m_aToplam = toplam;
}

std::int32_t CTelvaroDoc::KaydiSec(std::int32_t gun, std::int32_t ay, std::int32_t yil) {
    for (std::int32_t i = 0; i < m_nKayitSayisi; ++i) {
        const GunlukKayit& k = m_aKayitlar[i];
        if (k.m_nGun == gun && k.m_nAy == ay && k.m_nYil == yil) {
            m_nSecili = i;
            return m_nSecili;
        }
    }
    if (m_nKayitSayisi >= KAYIT_KAPASITE) throw KapasiteDolu();
    GunlukKayit yeni;
    yeni.m_nAy = ay;
    yeni.m_nGun = gun;
    yeni.m_nYil = yil;
    m_aKayitlar[m_nKayitSayisi] = yeni;
    m_nSecili = m_nKayitSayisi;
    ++m_nKayitSayisi;
    return m_nSecili;
}

void CTelvaroDoc::IsaretleriYaz(const std::array<bool, VAKIT_SAYISI>& durumlar) {
    if (m_nKayitSayisi == 0) return;  // nothing is selected in an empty book
    GunlukKayit& k = m_aKayitlar[m_nSecili];
    for (int v = 0; v < VAKIT_SAYISI; ++v) k.Isaret(static_cast<Vakit>(v)) = durumlar[v] ? 1 : 0;
}

void CTelvaroDoc::ToplamaEkle(const GunlukKayit* ilk, const GunlukKayit* son, AltiSayi& toplam) {
    for (const GunlukKayit* k = ilk; k != son; ++k) {
        toplam[Sabah] += k->m_nSabah == 1;
        toplam[Ogle] += k->m_nOgle == 1;
        toplam[Ikindi] += k->m_nIkindi == 1;
        toplam[Aksam] += k->m_nAksam == 1;
        toplam[Yatsi] += k->m_nYatsi == 1;
        toplam[Vitir] += k->m_nVitir == 1;
    }
}

void CTelvaroDoc::BuAyaEkle(const GunlukKayit* ilk, const GunlukKayit* son, YilAy simdi,
                            AltiSayi& buAy) {
    for (const GunlukKayit* k = ilk; k != son; ++k) {
        if (k->m_nAy != simdi.ay || k->m_nYil != simdi.yil) continue;
        buAy[Sabah] += k->m_nSabah == 1;
        buAy[Ogle] += k->m_nOgle == 1;
        buAy[Ikindi] += k->m_nIkindi == 1;
        buAy[Aksam] += k->m_nAksam == 1;
        buAy[Yatsi] += k->m_nYatsi == 1;
        buAy[Vitir] += k->m_nVitir == 1;
    }
}

void CTelvaroDoc::ToplamiSay() {
    AltiSayi toplam{};
    ToplamaEkle(&m_aKayitlar[0], &m_aKayitlar[0] + m_nKayitSayisi, toplam);
    m_app.m_aToplam = toplam;
}

void CTelvaroDoc::BuAyiSay() {
    AltiSayi buAy{};
    BuAyaEkle(&m_aKayitlar[0], &m_aKayitlar[0] + m_nKayitSayisi, m_clock(), buAy);
    m_app.m_aBuAy = buAy;
}

Sutunlar CTelvaroDoc::SutunlariHesapla() {
    ToplamiSay();
    BuAyiSay();
    Sutunlar s;
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        s.buAy[v] = m_app.m_aBuAy[v];
        // A total beyond the 32-bit range wraps, as the stored numbers themselves would.
        s.toplam[v] =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(m_app.m_aToplam[v]) +
                                      static_cast<std::uint32_t>(m_app.m_aIlkDegerler[v]));
    }
    return s;
}
