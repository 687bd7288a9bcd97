#pragma once
// Serialization of 32-bit little-endian integers and length-prefixed strings over a
// CFile, buffered. Loading never allocates more than the bytes the file still holds.
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/cstring.h"
#include "frame/exceptions.h"
#include "frame/file.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode);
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

    // Bytes the file still holds after what has been read (loading).
    std::uint64_t BytesLeft() const { return m_nFileLeft + (m_buf.size() - m_pos); }

    // Writes out what is buffered (storing). Close() does it too.
    void Flush();
    void Close();

private:
    void Fill();
    std::uint32_t ReadU32();
    std::uint16_t ReadU16();
    std::uint8_t ReadU8();

    CFile* m_pFile;
    Mode m_mode;
    std::vector<unsigned char> m_buf;
    std::size_t m_pos = 0;
    std::uint64_t m_nFileLeft = 0;
    bool m_bClosed = false;
};

inline CArchive& CArchive::operator>>(std::int32_t& value) {
    unsigned char b[4];
    if (m_buf.size() - m_pos >= 4) {
        std::memcpy(b, m_buf.data() + m_pos, 4);
        m_pos += 4;
    } else {
        Read(b, 4);
    }
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) |
                                      static_cast<std::uint32_t>(b[1]) << 8 |
                                      static_cast<std::uint32_t>(b[2]) << 16 |
                                      static_cast<std::uint32_t>(b[3]) << 24);
    return *this;
}
