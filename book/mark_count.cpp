// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/mark_count.h"

#include <cstdint>
#include <cstring>

namespace telvaro {
namespace {

// The marks of the records from `first` on, one at a time. The month test is a mask,
// not a branch, so that records of the counted month lying at random cost no more.
void CountEach(const GunlukKayit* first, std::size_t n, YearMonth now, std::uint32_t* t,
               std::uint32_t* b) {
    for (std::size_t i = 0; i < n; ++i) {
        const GunlukKayit& k = first[i];
        const std::uint32_t inMonth =
            0u - static_cast<std::uint32_t>((k.m_nAy == now.month) & (k.m_nYil == now.year));
        const std::uint32_t marked[kSlotCount] = {k.m_nSabah == 1,  k.m_nOgle == 1,
                                                  k.m_nIkindi == 1, k.m_nAksam == 1,
                                                  k.m_nYatsi == 1,  k.m_nVitir == 1};
        for (int v = 0; v < kSlotCount; ++v) {
            t[v] += marked[v];
            b[v] += marked[v] & inMonth;
        }
    }
}

#if defined(__GNUC__)
// Four records are nine vectors of four numbers: the records are counted as a stream of
// numbers, each lane of each of the nine vectors always holding the same field, so that
// every number is compared once and no record is taken apart. Only the nine sums live
// across the loop, so that they all stay in the processor's registers (sixteen of them
// where the vectors are of this size): a sum spilled to memory would make every step
// wait for its store.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kFields = sizeof(GunlukKayit) / sizeof(std::int32_t);
static_assert(sizeof(GunlukKayit) == 9 * sizeof(std::int32_t));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(std::uint32_t);
constexpr std::size_t kGroup = kLanes;  // records per step: kFields vectors

// The month and the year of a record side by side, as one 64-bit number: one compare
// tells whether a record is of the counted month.
static_assert(offsetof(GunlukKayit, m_nYil) == offsetof(GunlukKayit, m_nAy) + 4);
std::uint64_t MonthKey(const unsigned char* record) {
    std::uint64_t key;
    std::memcpy(&key, record + offsetof(GunlukKayit, m_nAy), sizeof key);
    return key;
}

// The marks of one record to the month's sums.
void AddToMonth(const unsigned char* record, std::uint32_t* b) {
    for (int v = 0; v < kSlotCount; ++v) {
        std::int32_t mark;
        std::memcpy(&mark, record + offsetof(GunlukKayit, m_nSabah) + 4 * v, sizeof mark);
        b[v] += mark == 1;
    }
}

void CountGroups(const GunlukKayit* first, std::size_t groups, YearMonth now, std::uint32_t* t,
                 std::uint32_t* b) {
    Lanes total[kFields] = {};
    const Lanes one = {1, 1, 1, 1};
    const auto* p = reinterpret_cast<const unsigned char*>(first);
    std::uint64_t key;
    const std::int32_t my[2] = {now.month, now.year};
    std::memcpy(&key, my, sizeof key);
    for (std::size_t g = 0; g < groups; ++g, p += sizeof(GunlukKayit) * kGroup) {
        for (std::size_t j = 0; j < kFields; ++j) {
            Lanes v;
            std::memcpy(&v, p + j * sizeof(Lanes), sizeof v);
            total[j] -= reinterpret_cast<Lanes>(v == one);  // ~0 where exactly 1
        }
        // Most groups hold no day of the month; the few records that are go one at a
        // time, from memory, so that the loop keeps nothing else for them.
        bool in[kGroup];
        for (std::size_t r = 0; r < kGroup; ++r)
            in[r] = MonthKey(p + r * sizeof(GunlukKayit)) == key;
        if (!(in[0] | in[1] | in[2] | in[3])) continue;
        for (std::size_t r = 0; r < kGroup; ++r) {
            if (in[r]) AddToMonth(p + r * sizeof(GunlukKayit), b);
        }
    }
    for (std::size_t j = 0; j < kFields; ++j) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            const std::size_t field = (j * kLanes + l) % kFields;
            if (field >= 3) t[field - 3] += total[j][l];  // not the day, month and year
        }
    }
}
#endif

}  // namespace

void CountMarks(const GunlukKayit* first, std::size_t n, YearMonth now, SixCounts& total,
                SixCounts& month) {
    std::uint32_t t[kSlotCount] = {};
    std::uint32_t b[kSlotCount] = {};
    std::size_t done = 0;
#if defined(__GNUC__)
    CountGroups(first, n / kGroup, now, t, b);
    done = n / kGroup * kGroup;
#endif
    CountEach(first + done, n - done, now, t, b);
    for (int v = 0; v < kSlotCount; ++v) {
        total[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(total[v]) + t[v]);
        month[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(month[v]) + b[v]);
    }
}

}  // namespace telvaro
