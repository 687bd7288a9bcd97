// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of merging two copies of a book: the change-on-disk question's merge, the
// book read again when another program changed it, conflict copies of sync tools, and
// telvaro-book's merge and mark (UTF-8; see strings.h).
#include "res/text.h"

namespace telvaro::res {

// The change-on-disk question's default button.
inline constexpr const char* kMergeButton = TELVARO_TEXT("Telvaro", "Birleştir");

// What a merge took from the other copy, in one line: the first sentence always, the
// others where they apply (%1: kDayCount, %2: kMarkCount; %n: marks).
inline constexpr const char* kMergedFromOther =
    TELVARO_TEXT("Telvaro", "Diğer kopyadan %1 ve %2 alındı.");
inline constexpr const char* kMergedCleared =
    TELVARO_COUNT_TEXT("Telvaro", "Diğer kopyada kaldırılan %n işaret burada da kaldırıldı.");
inline constexpr const char* kMergedSettings =
    TELVARO_TEXT("Telvaro", "Şifre, ilk değerler ya da kaza borcu da diğer kopyadan alındı.");
inline constexpr const char* kMergedTwoWay =
    TELVARO_TEXT("Telvaro",
                 "İki kopyanın ortak bir önceki hâli bilinmediğinden iki kopyanın bütün "
                 "işaretleri tutuldu.");
inline constexpr const char* kMergedUnreadableBlock = TELVARO_TEXT(
    "Telvaro", "Diğer kopyanın kaza borcu bölümü okunamadı; bu defterdeki olduğu gibi kaldı.");

// What two copies changed differently, one a line (%1: a prayer time; %1: a section's
// name; %1: a date, %2: a prayer time).
inline constexpr const char* kConflictPassword = TELVARO_TEXT("Telvaro", "Şifre");
inline constexpr const char* kConflictInitial = TELVARO_TEXT("Telvaro", "İlk değer: %1");
inline constexpr const char* kConflictDebt = TELVARO_TEXT("Telvaro", "Kaza borcu: %1");
inline constexpr const char* kConflictDebtWhole = TELVARO_TEXT("Telvaro", "Kaza borcu");
inline constexpr const char* kConflictSection = TELVARO_TEXT("Telvaro", "Bölüm “%1”");
inline constexpr const char* kConflictMark = TELVARO_TEXT("Telvaro", "%1, %2 işareti");

// Two copies changed the same thing differently (%1: the file name; %2: what, one a line).
inline constexpr const char* kMergeConflictQuestion =
    TELVARO_TEXT("Telvaro",
                 "“%1” defterinin iki kopyası aynı şeyi farklı değiştirmiş:\n\n%2\nBu farklar için "
                 "hangisi kalsın? Geri kalan her şey yine birleştirilir.");
inline constexpr const char* kKeepOursButton = TELVARO_TEXT("Telvaro", "Benimkini Tut");
inline constexpr const char* kTakeTheirsButton = TELVARO_TEXT("Telvaro", "Diğerini Al");

// A merge that could not be made (%1: the other copy's file name).
inline constexpr const char* kMergeNotABook = TELVARO_TEXT(
    "Telvaro",
    "“%1” bir kayıt defteri olarak okunamadı (boş, yarım kalmış ya da başka türden bir "
    "dosya). Birleştirilmedi; hiçbir şey yazılmadı.");
inline constexpr const char* kMergeOtherPassword =
    TELVARO_TEXT("Telvaro",
                 "“%1” dosyasının şifresi bu defterinkinden farklı ve doğru şifre verilmedi. "
                 "Birleştirilmedi; hiçbir şey yazılmadı.");
inline constexpr const char* kMergeKeepsChanging = TELVARO_TEXT(
    "Telvaro",
    "“%1” dosyası kaydedilirken başka bir program tarafından tekrar tekrar değiştirildi. "
    "Kaydedilmedi; değişiklikleriniz bellekte duruyor. Biraz sonra yeniden deneyin.");
// Copies a sync tool left beside the book (%1: the book's file name; %n: how many;
// %2: their names, one a line).
inline constexpr const char* kConflictCopiesQuestion =
    TELVARO_COUNT_TEXT("Telvaro",
                       "“%1” defterinin yanında eşitleme programlarının bıraktığı %n çakışma "
                       "kopyası bulundu:\n\n%2\nBunlar deftere birleştirilsin mi? Birleştirilen "
                       "her kopya önce defterin yedeklerine alınır, sonra bu klasörden "
                       "kaldırılır.");
// A conflict copy merged but not moved to the backups (%1: its name): left where it is.
inline constexpr const char* kConflictCopyKept = TELVARO_TEXT(
    "Telvaro", "“%1” birleştirildi, ancak yedeklere alınamadığı için olduğu yerde bırakıldı.");

// telvaro-book's merge and mark (printed after "telvaro-book: ").
inline constexpr const char* kBookToolMergeNeedsOther =
    TELVARO_TEXT("Telvaro", "merge bir defter ve en az bir kopya bekliyor");
inline constexpr const char* kBookToolBaseNeedsFile =
    TELVARO_TEXT("Telvaro", "--base bir dosya bekliyor");
inline constexpr const char* kBookToolMarkNeedsDate =
    TELVARO_TEXT("Telvaro", "mark için --date YYYY-AA-GG ya da --today verilmeli");
inline constexpr const char* kBookToolMarkNeedsSlots =
    TELVARO_TEXT("Telvaro", "mark için --set ya da --clear ile en az bir vakit verilmeli");
inline constexpr const char* kBookToolBadSlots = TELVARO_TEXT(
    "Telvaro",
    "geçersiz işaret listesi: %1 (virgülle ayrılmış Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir, Oruç "
    "bekleniyor)");
inline constexpr const char* kBookToolSlotTwice =
    TELVARO_TEXT("Telvaro", "%1 hem --set hem --clear ile verildi");
inline constexpr const char* kBookToolConflicts = TELVARO_TEXT(
    "Telvaro", "%1: iki kopya aynı şeyi farklı değiştirmiş; hiçbir şey yazılmadı:\n%2");
inline constexpr const char* kBookToolMerged = "%1: %2\n";  // a copy and what it gave

}  // namespace telvaro::res
