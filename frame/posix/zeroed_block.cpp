// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/zeroed_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace telvaro {
namespace {
// The block sits in memory aligned to, and as large as, whole 2 MB blocks, so that the
// system can back it with large pages: taking the pages of a 1.8 MB table one 4 KB
// page at a time costs milliseconds on some machines (each a fault), one large page a
// fraction of one.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) : m_size(bytes) {
    m_mapped = (std::max<std::size_t>(bytes, 1) + kLargePage - 1) / kLargePage * kLargePage;
    // Reserve one block more than needed, keep the aligned part, give the rest back.
    const std::size_t reserved = m_mapped + kLargePage;
    void* p = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
    if (aligned != start) ::munmap(p, aligned - start);
    const std::uintptr_t end = start + reserved;
    if (end != aligned + m_mapped) {
        ::munmap(reinterpret_cast<void*>(aligned + m_mapped), end - (aligned + m_mapped));
    }
    m_data = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    (void)::madvise(m_data, m_mapped, MADV_HUGEPAGE);  // a wish; small pages otherwise
#endif
}

ZeroedBlock::~ZeroedBlock() { ::munmap(m_data, m_mapped); }

void ZeroedBlock::Prepare(std::size_t bytes) {
    // Where large pages are not to be had, the small ones are at least taken in one
    // call instead of one fault each.
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t wanted = std::min(m_size, bytes);
    const std::size_t length = (wanted + page - 1) / page * page;
    // Every opening of a book asks again; a walk over pages that are there already is a
    // system call for nothing.
    if (length <= m_prepared) return;
    if (::madvise(m_data, length, MADV_POPULATE_WRITE) == 0) m_prepared = length;
#else
    (void)bytes;
#endif
}

}  // namespace telvaro
