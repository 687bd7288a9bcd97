// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values the whole program shares: owned by the application, handed to the book.
#include <array>
#include <cstdint>

#include "book/vakit.h"
#include "frame/cstring.h"

namespace telvaro {

using SixCounts = std::array<std::int32_t, kSlotCount>;

struct ProgramValues {
    SixCounts m_aBuAy{};         // marks in the current calendar month, per slot
    SixCounts m_aToplam{};       // marks in the whole book, per slot
    SixCounts m_aIlkDegerler{};  // prayers made up before the book was begun
    CString m_strGecerliSifre;   // current password (Windows-1254 bytes)
};

}  // namespace telvaro
