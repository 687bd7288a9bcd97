// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/book_export.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "book/telvaro_doc.h"

namespace telvaro {
namespace {

void AppendArray(std::string& out, const SixCounts& a) {
    out += '[';
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        if (v) out += ',';
        out += std::to_string(a[v]);
    }
    out += ']';
}

}  // namespace

std::string BookAsJson(CTelvaroDoc& doc) {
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
        for (int v = 0; v < VAKIT_SAYISI; ++v) marks[v] = k.Mark(static_cast<Vakit>(v));
        AppendArray(out, marks);
        out += '}';
    }
    out += "],\"month\":";
    AppendArray(out, s.month);
    out += ",\"total\":";
    AppendArray(out, s.total);
    if (const std::optional<SixCounts>& owed = doc.Owed()) {
        out += ",\"owed\":";
        AppendArray(out, *owed);
        // What is left of each, against the total column; 0 or below: made up in full.
        out += ",\"remaining\":[";
        for (int v = 0; v < VAKIT_SAYISI; ++v) {
            if (v) out += ',';
            out += std::to_string(std::int64_t{(*owed)[v]} - std::int64_t{s.total[v]});
        }
        out += ']';
    }
    // The make-up fasts, when the book keeps any: owed and remaining are null while no
    // debt of fasts was entered.
    if (const std::optional<FastRecord>& fasts = doc.GetLedger().fasts;
        fasts && (fasts->owed || !fasts->made.empty())) {
        const auto made = static_cast<std::int64_t>(fasts->made.size());
        out += ",\"fasts\":{\"owed\":";
        out += fasts->owed ? std::to_string(*fasts->owed) : "null";
        out += ",\"made\":" + std::to_string(made) + ",\"remaining\":";
        out += fasts->owed ? std::to_string(std::int64_t{*fasts->owed} - made) : "null";
        out += '}';
    }
    out += "}\n";
    return out;
}

std::string BookAsCsv(const CTelvaroDoc& doc) {
    std::string out = "tarih,sabah,ogle,ikindi,aksam,yatsi,vitir\n";
    char date[64];
    for (const GunlukKayit& k : doc.Records()) {
        // Values from a file are shown as they stand, even when they make no date.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(k.m_nYil),
                      static_cast<int>(k.m_nAy), static_cast<int>(k.m_nGun));
        out += date;
        for (int v = 0; v < VAKIT_SAYISI; ++v) {
            out += ',';
            out += std::to_string(k.Mark(static_cast<Vakit>(v)));
        }
        out += '\n';
    }
    return out;
}

}  // namespace telvaro
