// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two columns counted over a run of records in one pass. Opening the largest book
// and every tick recount all of it, so this loop is kept as cheap as reading the
// records once.
#include <cstddef>

#include "book/clock.h"
#include "book/gunluk_kayit.h"
#include "book/program_values.h"

namespace telvaro {

// Adds the marks of the `n` records at `first` to `total`, and those of the records of
// `now` to `month`. A mark counts only when it is exactly 1; sums wrap as 32-bit
// numbers.
void CountMarks(const GunlukKayit* first, std::size_t n, YearMonth now, SixCounts& total,
                SixCounts& month);

}  // namespace telvaro
