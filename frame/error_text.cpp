// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/error_text.h"

#include <cerrno>
#include <cstring>

#include "res/text.h"

namespace telvaro {
namespace {

// Turns an errno value into a sentence for the user by scanning a constant table of number and
// text pairs, and asks the C library when no row matches. The table is built at compile time and
// never changes, so the lookup depends on no earlier call.
struct Reason {
    int error;
    // Held untranslated; the language is settled at each lookup, not when the table is built.
    const char* text;
};

// The reasons a user meets when saving, opening and backing up books.
constexpr Reason kReasons[] = {
    {EACCES, TELVARO_TEXT("Telvaro", "İzin verilmedi")},
    {EPERM, TELVARO_TEXT("Telvaro", "Bu işleme izin verilmiyor")},
    {ENOENT, TELVARO_TEXT("Telvaro", "Böyle bir dosya ya da klasör yok")},
    {ENOSPC, TELVARO_TEXT("Telvaro", "Diskte yer kalmadı")},
#ifdef EDQUOT
    {EDQUOT, TELVARO_TEXT("Telvaro", "Disk kotası aşıldı")},
#endif
    {EROFS, TELVARO_TEXT("Telvaro", "Dosya sistemi yalnızca okunabilir")},
    {EIO, TELVARO_TEXT("Telvaro", "Giriş/çıkış hatası")},
    {EEXIST, TELVARO_TEXT("Telvaro", "Dosya zaten var")},
    {EISDIR, TELVARO_TEXT("Telvaro", "Bu bir klasör")},
    {ENOTDIR, TELVARO_TEXT("Telvaro", "Bu bir klasör değil")},
    {ENOTEMPTY, TELVARO_TEXT("Telvaro", "Klasör boş değil")},
    {ENAMETOOLONG, TELVARO_TEXT("Telvaro", "Dosya adı çok uzun")},
    {ELOOP, TELVARO_TEXT("Telvaro", "Çok fazla sembolik bağlantı düzeyi")},
    {EMFILE, TELVARO_TEXT("Telvaro", "Çok fazla açık dosya var")},
    {ENFILE, TELVARO_TEXT("Telvaro", "Sistemde çok fazla açık dosya var")},
    {EBUSY, TELVARO_TEXT("Telvaro", "Aygıt ya da kaynak meşgul")},
    {ETXTBSY, TELVARO_TEXT("Telvaro", "Dosya kullanımda")},
    {EAGAIN, TELVARO_TEXT("Telvaro", "Kaynak geçici olarak kullanılamıyor")},
    {ENOLCK, TELVARO_TEXT("Telvaro", "Kilit kalmadı")},
    {EFBIG, TELVARO_TEXT("Telvaro", "Dosya çok büyük")},
    {EXDEV, TELVARO_TEXT("Telvaro", "Dosya başka bir aygıta taşınamaz")},
    {ENOMEM, TELVARO_TEXT("Telvaro", "Bellek yetersiz")},
    {EINVAL, TELVARO_TEXT("Telvaro", "Geçersiz değer")},
    {ETIMEDOUT, TELVARO_TEXT("Telvaro", "Bağlantı zaman aşımına uğradı")},
    {ENOTSUP, TELVARO_TEXT("Telvaro", "Bu işlem desteklenmiyor")},
};

}  // namespace

// Zero has no row and would get the system's wording for "no error"; RecoveryCopyFailedMessage
// tests for it before calling.
std::string SystemErrorText(int osError) {
    // The first match wins, so a second row with an equal number, such as EWOULDBLOCK beside
    // EAGAIN on Linux, would never be reached. ENOSPC, for example, stops at the fourth row.
    for (const Reason& r : kReasons) {
        if (r.error == osError) return res::Translated(r.text);
    }
    // strerror may reuse its buffer on a later call; returning std::string copies the text at
    // once.
    return std::strerror(osError);
}

}  // namespace telvaro
