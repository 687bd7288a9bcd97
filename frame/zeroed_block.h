// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large block of zeroed memory that the system backs only once it is written, for the
// record table: a book's table has room for every day it may ever hold, but an empty
// book should cost nothing. Where the system can, the block is aligned to and backed by
// large pages (one fault instead of hundreds for a full table).
#include <cstddef>

namespace telvaro {

class ZeroedBlock {
public:
    // Reserves `bytes` of zeroed memory; throws std::bad_alloc when there is none.
    explicit ZeroedBlock(std::size_t bytes);
    ~ZeroedBlock();
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

    // About to write the first `bytes` at once: their pages are taken in one go rather
    // than one fault at a time. Only a speed-up; nothing changes where the system cannot
    // do it. Pages once taken stay (the block never gives them back), so a part
    // prepared before is not asked for again.
    void Prepare(std::size_t bytes);

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;      // what the caller asked for
    std::size_t m_mapped = 0;    // what the system gave (whole large pages where it can)
    std::size_t m_prepared = 0;  // the first bytes whose pages are taken already
};

}  // namespace telvaro
