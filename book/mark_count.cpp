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
// every number is compared once and no record is taken apart. The records of the counted
// month select, by the pattern of the four, a mask of the lanes that are theirs.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t kFields = sizeof(GunlukKayit) / sizeof(std::int32_t);
static_assert(sizeof(GunlukKayit) == 9 * sizeof(std::int32_t));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(std::uint32_t);
constexpr std::size_t kGroup = kLanes;  // records per step: kFields vectors

struct MonthMasks {
    // For each pattern of the group's records in the month (bit r: record r), the lanes
    // of those records.
    alignas(sizeof(Lanes)) std::uint32_t lanes[1u << kGroup][kFields][kLanes] = {};
    constexpr MonthMasks() {
        for (std::size_t pattern = 0; pattern < (1u << kGroup); ++pattern) {
            for (std::size_t j = 0; j < kFields; ++j) {
                for (std::size_t l = 0; l < kLanes; ++l) {
                    const std::size_t record = (j * kLanes + l) / kFields;
                    lanes[pattern][j][l] = (pattern >> record) & 1u ? ~0u : 0u;
                }
            }
        }
    }
};
constexpr MonthMasks kMonthMasks;

void CountGroups(const GunlukKayit* first, std::size_t groups, YearMonth now, std::uint32_t* t,
                 std::uint32_t* b) {
    Lanes total[kFields] = {};
    Lanes month[kFields] = {};
    const Lanes one = {1, 1, 1, 1};
    const auto* p = reinterpret_cast<const unsigned char*>(first);
    const auto m = static_cast<std::uint32_t>(now.month);
    const auto y = static_cast<std::uint32_t>(now.year);
    for (std::size_t g = 0; g < groups; ++g, p += sizeof(GunlukKayit) * kGroup) {
        Lanes marked[kFields];
        for (std::size_t j = 0; j < kFields; ++j) {
            Lanes v;
            std::memcpy(&v, p + j * sizeof(Lanes), sizeof v);
            marked[j] = reinterpret_cast<Lanes>(v == one);  // ~0 where exactly 1
            total[j] -= marked[j];
        }
        unsigned pattern = 0;
        for (std::size_t r = 0; r < kGroup; ++r) {
            std::uint32_t my[2];
            std::memcpy(my, p + r * sizeof(GunlukKayit) + offsetof(GunlukKayit, m_nAy), sizeof my);
            pattern |= static_cast<unsigned>((my[0] == m) & (my[1] == y)) << r;
        }
        // Most groups hold no day of the month: the month's sums stay out of the
        // registers the totals need.
        if (pattern == 0) continue;
        const auto& mask = kMonthMasks.lanes[pattern];
        for (std::size_t j = 0; j < kFields; ++j) {
            Lanes inMonth;
            std::memcpy(&inMonth, mask[j], sizeof inMonth);
            month[j] -= marked[j] & inMonth;
        }
    }
    for (std::size_t j = 0; j < kFields; ++j) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            const std::size_t field = (j * kLanes + l) % kFields;
            if (field < 3) continue;  // the day, month and year
            t[field - 3] += total[j][l];
            b[field - 3] += month[j][l];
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
