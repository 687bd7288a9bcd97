// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/zeroed_block.h"

#include <windows.h>

#include <algorithm>
#include <new>

namespace telvaro {

// Committed memory of VirtualAlloc reads as zero and takes physical pages only when
// first written, which is what the table needs. Large pages need a privilege that a
// user's account normally lacks, so small pages are taken.
ZeroedBlock::ZeroedBlock(std::size_t bytes) : m_size(bytes) {
    m_mapped = std::max<std::size_t>(bytes, 1);
    m_data = ::VirtualAlloc(nullptr, m_mapped, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (m_data == nullptr) throw std::bad_alloc();
}

ZeroedBlock::~ZeroedBlock() { ::VirtualFree(m_data, 0, MEM_RELEASE); }

void ZeroedBlock::Prepare(std::size_t bytes) {
    // Touching a page is what takes it here; reading the file into the table does that
    // at once, so there is nothing to gain from doing it twice.
    (void)bytes;
}

}  // namespace telvaro
