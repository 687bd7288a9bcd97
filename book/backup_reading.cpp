// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/backup_reading.h"

#include <map>
#include <tuple>

#include "book/telvaro_doc.h"
#include "frame/archive.h"
#include "frame/exceptions.h"
#include "frame/file.h"

namespace telvaro {
namespace {

using DateKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Keyed by year, month, day, so iteration runs in date order. emplace keeps the first record of a
// repeated date and ignores later ones. The map points into the span, so the records must outlive
// it.
std::map<DateKey, const GunlukKayit*> ByDate(std::span<const GunlukKayit> records) {
    std::map<DateKey, const GunlukKayit*> out;
    for (const GunlukKayit& k : records) out.emplace(DateKey{k.m_nYil, k.m_nAy, k.m_nGun}, &k);
    return out;
}

// A null record counts as 0, and a value other than exactly 1 adds nothing.
int MarksOf(const GunlukKayit* k) {
    int n = 0;
    if (k) {
        for (int v = 0; v < VAKIT_SAYISI; ++v) n += k->IsMarked(static_cast<Vakit>(v));
    }
    return n;
}

// A gate that lets a refusal end the reading rather than the program.
class RefusalNotingGate : public PasswordGate {
public:
    explicit RefusalNotingGate(PasswordGate& inner) : m_inner(inner) {}
    std::optional<TypedPassword> AskPassword() override { return m_inner.AskPassword(); }
    // Records the refusal and returns. The inner gate is asked for the password but is never told
    // to end the program.
    void EndProgram(const std::string&, const std::string&) override { m_refused = true; }
    bool Refused() const { return m_refused; }

private:
    PasswordGate& m_inner;
    bool m_refused = false;
};

}  // namespace

BookSize SizeOf(std::span<const GunlukKayit> records) {
    BookSize s;
    s.days = static_cast<std::int64_t>(records.size());
    // Repeated dates are all counted here, whereas Compare sees one record per date.
    for (const GunlukKayit& k : records) s.marks += MarksOf(&k);
    return s;
}

BookDifference Compare(std::span<const GunlukKayit> then, std::span<const GunlukKayit> now) {
    BookDifference d;
    const auto before = ByDate(then);
    const auto after = ByDate(now);
    for (const auto& [date, k] : after) {
        const auto it = before.find(date);
        const GunlukKayit* old = it == before.end() ? nullptr : it->second;
        // Without an earlier record every mark set on the day counts as added, because `was` stays
        // false.
        if (!old) ++d.daysAdded;
        for (int v = 0; v < VAKIT_SAYISI; ++v) {
            const bool was = old && old->IsMarked(static_cast<Vakit>(v));
            const bool is = k->IsMarked(static_cast<Vakit>(v));
            // A mark that moves from one prayer to another counts on both sides: one added, one
            // removed.
            d.marksAdded += is && !was;
            d.marksRemoved += was && !is;
        }
    }
    for (const auto& [date, k] : before) {
        // Dates in both books were settled by the first loop, so only vanished days are left to
        // count.
        if (after.count(date) == 0) {
            ++d.daysRemoved;
            d.marksRemoved += MarksOf(k);
        }
    }
    return d;
}

ReadOutcome ReadBookFile(const std::string& path, CTelvaroDoc& doc, PasswordGate& gate,
                         std::string* error) {
    RefusalNotingGate noting(gate);
    try {
        CFile f;
        f.Open(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&f, CArchive::load);
        doc.SetPasswordGate(&noting);
        doc.Serialize(ar);
        // The gate is a local, so every way out clears the document's pointer to it. A gate set
        // before the call is not put back.
        doc.SetPasswordGate(nullptr);
        ar.Close();
        f.Close();
        return ReadOutcome::Read;
    } catch (const CProcessEnd&) {
        doc.SetPasswordGate(nullptr);
        // The flag separates a refused password from any other CProcessEnd; `error` is left
        // untouched in that case.
        if (noting.Refused()) return ReadOutcome::OtherPassword;
        if (error) *error = "Failed to open document.";
    } catch (const CFileException& e) {
        doc.SetPasswordGate(nullptr);
        if (error) *error = e.GetErrorMessage();
    } catch (const CArchiveException&) {
        doc.SetPasswordGate(nullptr);
        if (error) *error = "Unexpected file format.";
    } catch (...) {
        doc.SetPasswordGate(nullptr);
        if (error) *error = "Failed to open document.";
    }
    return ReadOutcome::Unreadable;
}

}  // namespace telvaro
