// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/book_export.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "book/telvaro_doc.h"
#include "frame/archive.h"
#include "frame/file.h"

namespace telvaro {
namespace {

void AppendArray(std::string& out, const SixCounts& a) {
    out += '[';
    for (int v = 0; v < kSlotCount; ++v) {
        if (v) out += ',';
        out += std::to_string(a[v]);
    }
    out += ']';
}

}  // namespace

std::string BookAsJson(CTelvaroDoc& doc) {
    // The columns are worked out once, before any text is built, and serve this_month, total and
    // the remaining counts below.
    Columns s = doc.SutunlariHesapla();
    std::string out = "{\"initial\":";
    AppendArray(out, doc.App().m_aIlkDegerler);
    out += ",\"records\":[";
    bool first = true;
    for (const GunlukKayit& k : doc.Records()) {
        if (!first) out += ',';
        first = false;
        out += "{\"day\":" + std::to_string(k.m_nGun) + ",\"month\":" + std::to_string(k.m_nAy) +
               ",\"year\":" + std::to_string(k.m_nYil) + ",\"marks\":";
        SixCounts marks{};
        // Mark gives the value as it is stored, not a yes or no, so a record holding something
        // other than 0 or 1 shows that number.
        for (int v = 0; v < kSlotCount; ++v) marks[v] = k.Mark(static_cast<Vakit>(v));
        AppendArray(out, marks);
        out += '}';
    }
    out += "],\"this_month\":";
    AppendArray(out, s.month);
    out += ",\"total\":";
    AppendArray(out, s.total);
    if (const std::optional<SixCounts>& debt = doc.Debt()) {
        out += ",\"owed\":";
        AppendArray(out, *debt);
        // What is left of each, against the total column; 0 or below: made up in full.
        out += ",\"remaining\":[";
        for (int v = 0; v < kSlotCount; ++v) {
            if (v) out += ',';
            // Both counts are widened to 64 bits before the subtraction, so 32-bit extremes cannot
            // overflow. Owed 100 against a total of 130 gives -30.
            out += std::to_string(std::int64_t{(*debt)[v]} - std::int64_t{s.total[v]});
        }
        out += ']';
    }
    // The make-up fasts, when the book keeps any: owed and remaining are null while no
    // debt of fasts was entered.
    if (const std::optional<FastRecord>& fasts = doc.GetLedger().fasts;
        fasts && (fasts->debt || !fasts->made.empty())) {
        // Signed, since more fasts may be made than are owed: owed 10 and made 12 gives a
        // remaining of -2.
        const auto made = static_cast<std::int64_t>(fasts->made.size());
        out += ",\"fasts\":{\"owed\":";
        out += fasts->debt ? std::to_string(*fasts->debt) : "null";
        out += ",\"made\":" + std::to_string(made) + ",\"remaining\":";
        out += fasts->debt ? std::to_string(std::int64_t{*fasts->debt} - made) : "null";
        out += '}';
    }
    out += "}\n";
    return out;
}

std::string BookAsCsv(CTelvaroDoc& doc, CsvStyle style) {
    const char sep = style == CsvStyle::TurkishSpreadsheet ? ';' : ',';
    std::string out = style == CsvStyle::TurkishSpreadsheet ? "\xEF\xBB\xBF" : "";
    for (const char* name : {"tarih", "sabah", "ogle", "ikindi", "aksam", "yatsi", "vitir"}) {
        // Among these names only tarih, the first column, begins with a t; a later column with
        // that initial would lose its separator.
        if (name[0] != 't') out += sep;
        out += name;
    }
    out += '\n';
    const auto row = [&](const std::string& first, const SixCounts& six) {
        out += first;
        for (std::int32_t v : six) {
            out += sep;
            out += std::to_string(v);
        }
        out += '\n';
    };
    // The figures a day's rows do not hold: without them the totals cannot be had
    // from the file.
    row("ilk", doc.App().m_aIlkDegerler);
    if (const std::optional<SixCounts>& debt = doc.Debt()) row("borc", *debt);
    // Three 32-bit numbers of at most 11 characters, two hyphens and the closing zero take 36
    // bytes, so even a nonsensical date fits.
    char date[64];
    for (const GunlukKayit& k : doc.Records()) {
        // Values from a file are shown as they stand, even when they make no date.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(k.m_nYil),
                      static_cast<int>(k.m_nAy), static_cast<int>(k.m_nGun));
        SixCounts marks{};
        for (int v = 0; v < kSlotCount; ++v) marks[v] = k.Mark(static_cast<Vakit>(v));
        row(date, marks);
    }
    return out;
}

bool ReadsAsBook(const std::string& path) {
    try {
        CFile file;
        file.Open(path, CFile::modeRead);
        if (file.GetLength() == 0) return false;
        CArchive ar(&file, CArchive::load);
        CString password;
        std::int32_t count = 0;
        ar >> password >> count;
        // The range is checked before the count enters the size below, where a negative one would
        // turn into a huge unsigned number.
        if (count < 0 || count > KAYIT_KAPASITE) return false;
        std::int32_t initial = 0;
        // The values are not looked at; reading them moves the archive on to the first body.
        for (int v = 0; v < kSlotCount; ++v) ar >> initial;
        // More bytes than the bodies need are accepted, since a trailing block may follow the
        // records. The bodies are measured, not read.
        return ar.BytesLeft() >= std::uint64_t{kRecordBodySize} * static_cast<std::uint64_t>(count);
    } catch (...) {
        // An exception on the way, from opening the file onwards, counts as not a book and does
        // not reach the caller.
        return false;
    }
}

}  // namespace telvaro
