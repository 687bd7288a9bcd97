// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/path_bytes.h"

#include <QByteArray>

#include "frame/cp1254.h"

namespace telvaro::desktop {
namespace {

#ifndef Q_OS_WIN
// Turns byte paths into QString and back without losing a byte. Off Windows, PathText and
// IsUtf8Path both walk the bytes through Utf8SequenceAt, so a path passes IsUtf8Path exactly when
// PathText escapes nothing in it. PathBytes reverses the escapes by their range alone. On Windows
// both conversions are Qt's plain UTF-8 ones, with no escapes.
constexpr char16_t kEscapeBase = 0xDC00;
#endif

// The length of the well-formed UTF-8 sequence at `i` and its code point; 0 when the
// bytes there are no such sequence (a stray continuation byte, a cut sequence, an
// overlong form, a surrogate or a value past U+10FFFF).
int Utf8SequenceAt(const std::string& s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int len = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut by the end of the string,
    // such as E2 82, gives 0.
    if (i + static_cast<std::size_t>(len) > s.size()) return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the two-byte minimum 0x80, so it is refused. Surrogates must be
    // refused too: ED B3 BD taken as U+DCFD would come back from PathBytes as the single byte FD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

bool IsUtf8Path(const std::string& path) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < path.size();) {
        const int len = Utf8SequenceAt(path, i, cp);
        if (len == 0) return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

std::string PathBytes(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8().toStdString();
#else
    std::string out;
    out.reserve(static_cast<std::size_t>(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        // Pairs must be tried before the escape range: U+1F4FD is D83D DCFD, and its low half
        // alone would be written as byte FD.
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() &&
            QChar::isLowSurrogate(path.at(i + 1).unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(c, path.at(i + 1).unicode()));
            ++i;
        } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += static_cast<char>(c - kEscapeBase);  // a byte that was no UTF-8
        } else if (QChar::isSurrogate(c)) {
            AppendUtf8(out, 0xFFFD);  // no path of ours holds one; as Qt writes it
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
#endif
}

QString PathText(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
#else
    QString out;
    out.reserve(static_cast<qsizetype>(path.size()));
    char32_t cp = 0;
    for (std::size_t i = 0; i < path.size();) {
        const int len = Utf8SequenceAt(path, i, cp);
        if (len == 0) {
            // A byte below 0x80 is a sequence of its own, so the one escaped here is at least 0x80
            // and lands in the range PathBytes turns back. Stepping one byte lets decoding resume
            // at the very next one.
            out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(path[i])));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
#endif
}

}  // namespace telvaro::desktop
