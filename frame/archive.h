// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Serialization of 32-bit little-endian integers and length-prefixed strings over a
// CFile, buffered. Loading never allocates more than the bytes the file still holds.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "frame/cstring.h"
#include "frame/exceptions.h"
#include "frame/file.h"
#include "frame/little_endian.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode);
    // Loading a file whose length the caller has just found (so it is not asked again).
    CArchive(CFile* file, Mode mode, std::uint64_t fileLength);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_pFile; }

    CArchive& operator<<(std::int32_t value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator<<(const CString& text);
    CArchive& operator>>(CString& text);

    void Write(const void* data, std::size_t count);
    // Reads exactly `count` bytes or throws CArchiveException(endOfFile).
    void Read(void* data, std::size_t count);

    // Direct access to the buffer for fixed-size blocks, so they need not be copied
    // twice. Take: the next `count` bytes read ahead (loading), consumed; Reserve: room
    // for `count` bytes to be written (storing), counted as written. Both return
    // nullptr when the buffer cannot serve the block at once; Read or Write then will.
    const unsigned char* Take(std::size_t count) {
        if (m_inSize - m_pos < count) return nullptr;
        const unsigned char* p = m_in.get() + m_pos;
        m_pos += count;
        return p;
    }
    unsigned char* Reserve(std::size_t count) {
        if (m_out.size() - m_outSize < count) return nullptr;
        unsigned char* p = m_out.data() + m_outSize;
        m_outSize += count;
        return p;
    }
    // Room for a run of blocks of `blockSize` bytes (0 < blockSize <= kBufferSize) to be
    // written (storing): as many of `maxBlocks` as the buffer holds, after writing out
    // what it held when not even one fits. Sets `at` to where they go and returns how
    // many there is room for (at least one when maxBlocks > 0), counted as written.
    std::size_t ReserveBlocks(std::size_t blockSize, std::size_t maxBlocks, unsigned char*& at);

    // Size of the buffer between the archive and its file, and how much of it the first
    // fill of a loading archive takes.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    static constexpr std::size_t kFirstFill = 4 * 1024;

    // Bytes the file still holds after what has been read (loading).
    std::uint64_t BytesLeft() const { return m_fileLeft + (m_inSize - m_pos); }

    // Reads up to `maxBlocks` blocks of `blockSize` bytes (0 < blockSize <= kBufferSize)
    // into `dst` (loading): what is buffered first, the rest straight from the file with
    // no stop in the buffer. Returns how many whole blocks arrived; fewer than asked only
    // where the file ends first (the bytes of a block cut short stay buffered).
    std::size_t ReadBlocks(void* dst, std::size_t blockSize, std::size_t maxBlocks);

    // Writes out what is buffered (storing). Close() does it too.
    void Flush();
    void Close();

private:
    void Fill();
    void ReadSlow(void* data, std::size_t count);
    void WriteSlow(const void* data, std::size_t count);
    std::uint32_t ReadU32();
    std::uint16_t ReadU16();
    std::uint8_t ReadU8();

    CFile* m_pFile;
    Mode m_mode;
    // Loading: bytes read ahead, [m_pos, m_inSize) not consumed yet. Never larger than the
    // file, and not zero-filled: every byte is read before it is used.
    std::unique_ptr<unsigned char[]> m_in;
    std::size_t m_inCapacity = 0;
    std::size_t m_inSize = 0;
    std::size_t m_pos = 0;
    std::vector<unsigned char> m_out;  // storing: kBufferSize bytes, m_outSize of them filled
    std::size_t m_outSize = 0;
    std::uint64_t m_fileLeft = 0;
    bool m_filled = false;  // loading: the buffer was filled from the file before
    bool m_closed = false;
};

inline CArchive& CArchive::operator>>(std::int32_t& value) {
    unsigned char b[4];
    Read(b, 4);
    value = static_cast<std::int32_t>(telvaro::GetU32(b));
    return *this;
}

// The common case of both directions stays inline: a record body or a number that fits
// in what is buffered is one copy, with no call. (In the other direction the buffer
// is empty, so a misuse takes the slow path, which refuses it.)
inline void CArchive::Read(void* data, std::size_t count) {
    if (m_inSize - m_pos >= count) {
        if (count != 0) std::memcpy(data, m_in.get() + m_pos, count);  // m_in may be null
        m_pos += count;
        return;
    }
    ReadSlow(data, count);
}

inline void CArchive::Write(const void* data, std::size_t count) {
    if (count <= m_out.size() - m_outSize) {
        if (count != 0) std::memcpy(m_out.data() + m_outSize, data, count);
        m_outSize += count;
        return;
    }
    WriteSlow(data, count);
}
