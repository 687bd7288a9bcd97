// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/archive.h"

#include <algorithm>
#include <limits>

#include "frame/cp1254.h"

namespace {
// What a length prefix returns for the UTF-16 marker.
constexpr std::uint64_t kUtf16Marker = std::numeric_limits<std::uint64_t>::max();
}  // namespace

CArchive::CArchive(CFile* file, Mode mode)
    : CArchive(file, mode, mode == load ? file->GetLength() : 0) {}

CArchive::CArchive(CFile* file, Mode mode, std::uint64_t fileLength) : m_pFile(file), m_mode(mode) {
    if (m_mode == load) {
        m_fileLeft = fileLength;
        m_inCapacity = static_cast<std::size_t>(std::min<std::uint64_t>(m_fileLeft, kBufferSize));
        if (m_inCapacity != 0) m_in.reset(new unsigned char[m_inCapacity]);
    } else {
        m_out.resize(kBufferSize);
    }
}

// Does not flush: bytes still in m_out are lost unless Flush or Close ran before.
CArchive::~CArchive() = default;

void CArchive::WriteSlow(const void* data, std::size_t count) {
    if (m_mode != store) {
        throw CArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
    }
    Flush();
    if (count >= kBufferSize) {
        m_pFile->Write(data, count);
        return;
    }
    std::memcpy(m_out.data(), data, count);
    m_outSize = count;
}

std::size_t CArchive::ReserveBlocks(std::size_t blockSize, std::size_t maxBlocks,
                                    unsigned char*& at) {
    if (m_mode != store) {
        throw CArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
    }
    if (blockSize == 0 || blockSize > kBufferSize) {
        throw CArchiveException(CArchiveException::generic, m_pFile->GetFilePath());
    }
    if (maxBlocks != 0 && m_out.size() - m_outSize < blockSize) Flush();
    const std::size_t blocks = std::min(maxBlocks, (m_out.size() - m_outSize) / blockSize);
    at = m_out.data() + m_outSize;
    m_outSize += blocks * blockSize;
    return blocks;
}

void CArchive::Flush() {
    if (m_mode != store || m_outSize == 0) return;
    m_pFile->Write(m_out.data(), m_outSize);
    m_outSize = 0;
}

void CArchive::Close() {
    if (m_closed) return;
    Flush();
    m_closed = true;
}

void CArchive::Fill() {
    // Keep what has not been consumed and top the buffer up from the file.
    const std::size_t keep = m_inSize - m_pos;
    if (keep != 0 && m_pos != 0) std::memmove(m_in.get(), m_in.get() + m_pos, keep);
    m_inSize = keep;
    m_pos = 0;
    // The first fill is small: it serves the password and the header, and what follows
    // them mostly goes straight from the file to where it is wanted (ReadBlocks), not
    // through the buffer.
    const std::size_t room = m_filled ? m_inCapacity - keep : std::min(m_inCapacity, kFirstFill);
    m_filled = true;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(m_fileLeft, room));
    if (want == 0) return;
    const std::size_t got = m_pFile->Read(m_in.get() + keep, want);
    m_inSize += got;
    // A file that shrank under us counts as ended.
    m_fileLeft = got < want ? 0 : m_fileLeft - got;
}

std::size_t CArchive::ReadBlocks(void* dst, std::size_t blockSize, std::size_t maxBlocks) {
    if (m_mode != load) {
        throw CArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
    }
    if (blockSize == 0 || blockSize > kBufferSize ||
        maxBlocks > std::numeric_limits<std::size_t>::max() / blockSize) {
        throw CArchiveException(CArchiveException::generic, m_pFile->GetFilePath());
    }
    auto* out = static_cast<unsigned char*>(dst);
    const std::size_t want = blockSize * maxBlocks;
    std::size_t done = std::min(want, m_inSize - m_pos);
    if (done != 0) std::memcpy(out, m_in.get() + m_pos, done);
    m_pos += done;
    const std::size_t fromBuffer = done;
    while (done < want && m_fileLeft != 0) {
        const auto ask = static_cast<std::size_t>(std::min<std::uint64_t>(want - done, m_fileLeft));
        const std::size_t got = m_pFile->Read(out + done, ask);
        done += got;
        // A file that shrank under us counts as ended.
        m_fileLeft = got < ask ? 0 : m_fileLeft - got;
    }
    // A block cut short by the end of the file goes back to the buffer, unconsumed: it
    // is at most one block, which the buffer (as large as the file, up to kBufferSize)
    // holds.
    const std::size_t tail = done % blockSize;
    if (tail != 0) {
        if (done == fromBuffer) {
            m_pos -= tail;  // still where it came from
        } else {            // the buffer was emptied on the way
            std::memcpy(m_in.get(), out + done - tail, tail);
            m_inSize = tail;
            m_pos = 0;
        }
    }
    return done / blockSize;
}

void CArchive::ReadSlow(void* data, std::size_t count) {
    if (m_mode != load) {
        throw CArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
    }
    auto* out = static_cast<unsigned char*>(data);
    while (count > 0) {
        if (m_pos == m_inSize) {
            Fill();
            if (m_pos == m_inSize) {
                throw CArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
            }
        }
        std::size_t n = std::min(count, m_inSize - m_pos);
        std::copy_n(m_in.get() + m_pos, n, out);
        m_pos += n;
        out += n;
        count -= n;
    }
}

std::uint8_t CArchive::ReadU8() {
    std::uint8_t b;
    Read(&b, 1);
    return b;
}

std::uint16_t CArchive::ReadU16() {
    unsigned char b[2];
    Read(b, 2);
    return telvaro::GetU16(b);
}

std::uint32_t CArchive::ReadU32() {
    std::int32_t v;
    *this >> v;
    return static_cast<std::uint32_t>(v);
}

CArchive& CArchive::operator<<(std::int32_t value) {
    unsigned char b[4];
    telvaro::PutU32(b, static_cast<std::uint32_t>(value));
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(const CString& text) {
    std::size_t n = text.size();
    if (n > std::numeric_limits<std::uint32_t>::max()) {
        throw CArchiveException(CArchiveException::generic, m_pFile->GetFilePath());
    }
    // Shortest of the three forms; 0xFFFE and 0xFFFF are taken as markers, so the
    // 16-bit form ends at 65,533.
    if (n < 0xFF) {
        unsigned char b = static_cast<unsigned char>(n);
        Write(&b, 1);
    } else if (n < 0xFFFE) {
        unsigned char b[3] = {0xFF};
        telvaro::PutU16(b + 1, static_cast<std::uint16_t>(n));
        Write(b, 3);
    } else {
        unsigned char b[3] = {0xFF, 0xFF, 0xFF};
        Write(b, 3);
        *this << static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    }
    Write(text.data(), n);
    return *this;
}

CArchive& CArchive::operator>>(CString& text) {
    auto readPrefix = [this]() -> std::uint64_t {
        std::uint8_t b = ReadU8();
        if (b < 0xFF) return b;
        std::uint16_t w = ReadU16();
        if (w == 0xFFFE) return kUtf16Marker;
        if (w < 0xFFFF) return w;
        std::uint32_t d = ReadU32();
        // The length is a signed 32-bit number in the format; a negative one is nonsense.
        if (d > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            throw CArchiveException(CArchiveException::badIndex, m_pFile->GetFilePath());
        }
        return d;
    };

    std::uint64_t n = readPrefix();
    bool utf16 = false;
    if (n == kUtf16Marker) {
        utf16 = true;
        n = readPrefix();
        if (n == kUtf16Marker) {
            throw CArchiveException(CArchiveException::badIndex, m_pFile->GetFilePath());
        }
    }
    std::uint64_t bytes = utf16 ? n * 2 : n;
    // Check before allocating: a forged length must not make us reserve memory the file
    // cannot back.
    if (bytes > BytesLeft()) {
        throw CArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
    }
    if (!utf16) {
        text.resize(static_cast<std::size_t>(n));
        Read(text.data(), text.size());
        return *this;
    }
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    Read(raw.data(), raw.size());
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(
            telvaro::GetU16(reinterpret_cast<const unsigned char*>(raw.data()) + 2 * i));
    }
    text = telvaro::Utf16ToCp1254(units.data(), units.size());
    return *this;
}
