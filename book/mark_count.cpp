// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/mark_count.h"

#include <cstdint>

namespace telvaro {

void CountMarks(const GunlukKayit* first, std::size_t n, YearMonth now, SixCounts& total,
                SixCounts& month) {
    // Written so that the compiler can count the six marks of a record at once (the
    // build compiles this file with the vectoriser on whatever the build type). The
    // month test is a mask, not a branch, so that a file whose records of the counted
    // month lie at random costs no more than a real book.
    std::uint32_t t[VAKIT_SAYISI] = {};
    std::uint32_t b[VAKIT_SAYISI] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const GunlukKayit& k = first[i];
        const std::uint32_t inMonth =
            0u - static_cast<std::uint32_t>((k.m_nAy == now.month) & (k.m_nYil == now.year));
        const std::uint32_t marked[VAKIT_SAYISI] = {k.m_nSabah == 1,  k.m_nOgle == 1,
                                                    k.m_nIkindi == 1, k.m_nAksam == 1,
                                                    k.m_nYatsi == 1,  k.m_nVitir == 1};
        for (int v = 0; v < VAKIT_SAYISI; ++v) {
            t[v] += marked[v];
            b[v] += marked[v] & inMonth;
        }
    }
    for (int v = 0; v < VAKIT_SAYISI; ++v) {
        total[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(total[v]) + t[v]);
        month[v] = static_cast<std::int32_t>(static_cast<std::uint32_t>(month[v]) + b[v]);
    }
}

}  // namespace telvaro
