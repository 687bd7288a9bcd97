#pragma once
// The two columns counted over a run of records in one pass. Opening the largest book
// and every tick recount all of it, so this loop is kept as cheap as reading the
// records once.
#include <cstddef>

#include "book/clock.h"
#include "book/gunluk_kayit.h"
#include "book/program_values.h"

// Adds the marks of the `n` records at `ilk` to `toplam`, and those of the records of
// `simdi` to `buAy`. A mark counts only when it is exactly 1; sums wrap as 32-bit
// numbers.
void CountMarks(const GunlukKayit* ilk, std::size_t n, YearMonth simdi, SixCounts& toplam,
                SixCounts& buAy);
