// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the ledger beside the prayers: the make-up fasts, the Hijri date, the days
// not owed, the age of majority and the order of making up (UTF-8, Turkish; English in
// translations/telvaro_en.ts).
#include <array>

#include "res/text.h"

namespace telvaro::res {

// The Hijri months, Muharrem first.
inline constexpr std::array<const char*, 12> kHijriMonths = {
    TELVARO_TEXT("Telvaro", "Muharrem"),       TELVARO_TEXT("Telvaro", "Safer"),
    TELVARO_TEXT("Telvaro", "Rebiülevvel"),    TELVARO_TEXT("Telvaro", "Rebiülahir"),
    TELVARO_TEXT("Telvaro", "Cemaziyelevvel"), TELVARO_TEXT("Telvaro", "Cemaziyelahir"),
    TELVARO_TEXT("Telvaro", "Recep"),          TELVARO_TEXT("Telvaro", "Şaban"),
    TELVARO_TEXT("Telvaro", "Ramazan"),        TELVARO_TEXT("Telvaro", "Şevval"),
    TELVARO_TEXT("Telvaro", "Zilkade"),        TELVARO_TEXT("Telvaro", "Zilhicce")};
// A Hijri date (%1 day, %2 month, %3 year).
inline constexpr const char* kHijriDate = TELVARO_TEXT("Telvaro", "%1 %2 %3");
inline constexpr const char* kHijriLineName = TELVARO_TEXT("Telvaro", "Hicrî tarih");
inline constexpr const char* kHijriNone = TELVARO_TEXT("Telvaro", "Hicrî tarih yok");
// The form's line under the figures (%1: the Hijri date).
inline constexpr const char* kHijriLine = TELVARO_TEXT("Telvaro", "Hicrî: %1");

// The form's box of the day's make-up fast.
inline constexpr const char* kFastBox = TELVARO_TEXT("Telvaro", "Oruç");
inline constexpr const char* kFastBoxDescription =
    TELVARO_TEXT("Telvaro", "Bu gün bir kaza orucu tutuldu");
inline constexpr const char* kFastsFull = TELVARO_TEXT(
    "Telvaro", "Bu defterde tutulan kaza oruçlarına yer kalmadı; bu gün işaretlenemedi.");

// The correction of a Hijri month's first day.
inline constexpr const char* kHijriCorrectButton = TELVARO_TEXT("Telvaro", "Düzelt...");
inline constexpr const char* kHijriCorrectName =
    TELVARO_TEXT("Telvaro", "Hicrî ayın başlangıcını düzelt");
inline constexpr const char* kHijriCorrectCaption =
    TELVARO_TEXT("Telvaro", "Hicrî Ay Başı Düzeltmesi");
// %1: the Hijri month and year.
inline constexpr const char* kHijriCorrectText = TELVARO_TEXT(
    "Telvaro",
    "Hicrî tarihler hesapla bulunan (tablolu) takvime göredir. Ayın hilalin görülmesiyle "
    "başladığı gün bundan bir iki gün farklı olabilir. Burada %1 ayının ilk gününü "
    "kaydırabilirsiniz; düzeltme bu ay içindir ve bu bilgisayardaki profilinizde saklanır.\n"
    "Bir ay 29 ya da 30 gün sürer: komşu aylar yalnız bunun için gerektiği kadar kayar.");
inline constexpr const char* kHijriCorrectLabel =
    TELVARO_TEXT("Telvaro", "İlk gün kaç gün sonra (eksi: önce):");
// %1: the first day the correction gives.
inline constexpr const char* kHijriCorrectFirstDay = TELVARO_TEXT("Telvaro", "Ayın ilk günü: %1");
// %1: the other months the correction moves, each as kHijriCorrectMoved.
inline constexpr const char* kHijriCorrectAlso = TELVARO_TEXT("Telvaro", "Bunlar da kayar: %1");
// %1: a Hijri month and year, %n: its shift in days.
inline constexpr const char* kHijriCorrectMoved = TELVARO_COUNT_TEXT("Telvaro", "%1 (%n gün)");

// The drop-down calendar's day tips.
inline constexpr const char* kCalendarHijriTip = TELVARO_TEXT("Telvaro", "Hicrî: %1");
inline constexpr const char* kCalendarFastTip = TELVARO_TEXT("Telvaro", "Kaza orucu tutuldu");

// The progress window.
inline constexpr const char* kProgressFastRow = TELVARO_TEXT("Telvaro", "Oruç");
inline constexpr const char* kProgressInOrder = TELVARO_TEXT(
    "Telvaro",
    "Hanefî mezhebindeki görüşe göre kaza borcu vitir hariç altı vakit namaz ya da daha "
    "fazla olduğu için kazaları sırayla (tertiple) kılmanız gerekmez.");

// The debt dialog: the age of majority.
inline constexpr const char* kMajorityWhoLabel = TELVARO_TEXT("Telvaro", "Ergenlik:");
inline constexpr const char* kMajorityGirl = TELVARO_TEXT("Telvaro", "Kız (hicrî 9 yaş)");
inline constexpr const char* kMajorityBoy = TELVARO_TEXT("Telvaro", "Erkek (hicrî 12 yaş)");
inline constexpr const char* kMajorityNoSigns =
    TELVARO_TEXT("Telvaro", "Belirti görülmedi (hicrî 15 yaş)");
inline constexpr const char* kMajorityOwn =
    TELVARO_TEXT("Telvaro", "Kendi ergenlik tarihimi yazacağım");
// %1 birth, %2 its Hijri date, %3 the age, %4 lunar/solar, %5 the start, %6 its Hijri date.
inline constexpr const char* kMajorityShown =
    TELVARO_TEXT("Telvaro", "Doğum %1 (%2) + %3 %4 = başlangıç %5 (%6)");
inline constexpr const char* kMajorityLunarYears = TELVARO_TEXT("Telvaro", "hicrî yıl");
inline constexpr const char* kMajoritySolarYears = TELVARO_TEXT("Telvaro", "miladî yıl");

// The debt dialog: how the prayers' days were found (%1 start, %2 end, %3 days between,
// %4 days left out, %5 days not owed, %6 days owed, each as kDayCount; %7 the prayers
// owed of each time, as kPrayerCount).
inline constexpr const char* kDebtWorking =
    TELVARO_TEXT("Telvaro",
                 "%1 ile %2 arası %3 (bitiş günü sayılmaz) − sayılmayan %4 − namazın borç "
                 "olmadığı %5 = %6; her vakit için %7.");
inline constexpr const char* kPrayerCount = TELVARO_COUNT_TEXT("Telvaro", "%n namaz");
inline constexpr const char* kMonthCount = TELVARO_COUNT_TEXT("Telvaro", "%n ay");

// The debt dialog: days not owed.
inline constexpr const char* kExemptGroup =
    TELVARO_TEXT("Telvaro", "Namazın borç olmadığı günler (hayız, nifas)");
inline constexpr const char* kExemptRangesLabel =
    TELVARO_TEXT("Telvaro", "Tarihleri bilinen dönemler (ilk ve son gün sayılır):");
inline constexpr const char* kExemptFrom = TELVARO_TEXT("Telvaro", "İlk gün");
inline constexpr const char* kExemptTo = TELVARO_TEXT("Telvaro", "Son gün");
inline constexpr const char* kExemptAdd = TELVARO_TEXT("Telvaro", "Ekle");
inline constexpr const char* kExemptRemove = TELVARO_TEXT("Telvaro", "Sil");
inline constexpr const char* kExemptAverageBox =
    TELVARO_TEXT("Telvaro", "Tarihler bilinmiyorsa: aylık ortalama gün");
inline constexpr const char* kExemptAverageSpan = TELVARO_TEXT("Telvaro", "Ortalamanın dönemi:");
// %1 days of ranges, %2 days outside, %3 whole months (kMonthCount), %4 average (a
// number with a decimal), %5 rest days, %6 days from the average, %7 total; the days as
// kDayCount.
inline constexpr const char* kExemptWorking = TELVARO_TEXT(
    "Telvaro",
    "Dönemler: %1 (hesap aralığı dışında kalan %2 sayılmadı). Ortalama: %3 × %4 gün + artan "
    "%5 × %4 / 30 = %6 (aşağı yuvarlanır). Toplam %7; beş vakit ve vitirden düşülür, "
    "oruçtan düşülmez.");
inline constexpr const char* kExemptReversed =
    TELVARO_TEXT("Telvaro", "Bir dönemin son günü ilk gününden önce olamaz.");
inline constexpr const char* kExemptTooLarge =
    TELVARO_TEXT("Telvaro", "Aylık ortalama bir ayı aşamaz (en çok 29 gün).");
inline constexpr const char* kExemptOverlaps =
    TELVARO_TEXT("Telvaro",
                 "Tarihleri bilinen bir dönem ortalamanın dönemine giriyor. Aynı günler iki kez\n"
                 "sayılmasın diye ortalamanın dönemini ya da o dönemi düzeltin.");

// The debt dialog: the make-up fasts.
inline constexpr const char* kFastGroup = TELVARO_TEXT("Telvaro", "Kaza orucu borcu");
inline constexpr const char* kFastDebtLabel =
    TELVARO_TEXT("Telvaro", "Borç (gün; boş bırakılırsa oruç borcu tutulmaz):");
inline constexpr const char* kFastEndLabel =
    TELVARO_TEXT("Telvaro", "Ramazan oruçlarını düzenli tutmaya başladığınız gün:");
inline constexpr const char* kFastComputeButton = TELVARO_TEXT("Telvaro", "Ramazanlardan Hesapla");
inline constexpr const char* kFastColumnYear = TELVARO_TEXT("Telvaro", "Hicrî yıl");
inline constexpr const char* kFastColumnFirst = TELVARO_TEXT("Telvaro", "İlk gün");
inline constexpr const char* kFastColumnLength = TELVARO_TEXT("Telvaro", "Gün sayısı");
inline constexpr const char* kFastColumnInSpan = TELVARO_TEXT("Telvaro", "Aralıkta");
inline constexpr const char* kFastColumnFasted = TELVARO_TEXT("Telvaro", "Tutulan");
inline constexpr const char* kFastColumnDebt = TELVARO_TEXT("Telvaro", "Borç");
// %n the sum of the owed column.
inline constexpr const char* kFastWorking =
    TELVARO_COUNT_TEXT("Telvaro",
                       "Başlangıç ile oruçlara düzenli başladığınız gün arasındaki her Ramazan "
                       "(o gün sayılmaz): aralıktaki günler − tutulanlar; "
                       "toplam %n gün. Hayız ve nifas günleri oruçtan düşülmez.");
inline constexpr const char* kFastNegative =
    TELVARO_TEXT("Telvaro", "Oruç borcu eksi bir sayı olamaz.");

// The rules the calculator goes by, and which of them the user can change.
inline constexpr const char* kDebtAssumptions = TELVARO_TEXT(
    "Telvaro",
    "Hesabın varsayımları (hepsi değiştirilebilir): namaz ve Ramazan orucu ergenlik gününden "
    "(başlangıç) itibaren borçtur; "
    "ergenlik yaşı, yaygın uygulamaya göre hicrî yılla kızlarda 9, erkeklerde 12'dir "
    "(belirti görülmediyse ikisinde de 15) ya da kendi tarihinizdir; her gün altı "
    "vakit (vitir dahil) borç yazılır; hayız ve nifas günlerinde namaz borç olmaz, bu "
    "günlerin Ramazan'a denk gelenleri oruç olarak borçtur; Ramazan'ın gün sayısı hicrî "
    "takvimden alınır, her yıl için 29 ya da 30 olarak düzeltilebilir. Hangi görüşün "
    "size uyduğunu bir din görevlisine danışın.");

// telvaro-book mark.
inline constexpr const char* kMarkToolFull =
    "defterde tutulan kaza oruçlarına yer kalmadı; gün işaretlenmedi.";

}  // namespace telvaro::res
