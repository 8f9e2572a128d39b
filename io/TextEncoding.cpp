/*
 * Tells whether bytes are plain ASCII or well-formed UTF-8, and turns Windows-1252 bytes into
 * UTF-8. Both checks rest on AsciiPrefix, which skips bytes below 0x80 eight at a time. IsUtf8
 * calls it again after every multibyte sequence, so only the non-ASCII bytes are examined one by
 * one. The conversion maps each byte to a code point, taking the bytes 0x80 to 0x9F from the
 * table, and writes it as one to three UTF-8 bytes.
 */
#include "io/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace {

// Data files are nearly all ASCII: skip it eight bytes at a time.
std::size_t AsciiPrefix(const unsigned char* bytes, std::size_t size)
{
    std::size_t i = 0;
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        // The mask keeps the high bit of each of the eight bytes, so a nonzero result means some
        // byte is 0x80 or above. The byte loop below then finds which one.
        if (word & 0x8080808080808080u)
            break;
        i += 8;
    }
    // Covers a tail shorter than eight bytes, and the ASCII bytes before the first high byte in
    // the word that stopped the loop.
    while (i < size && bytes[i] < 0x80)
        ++i;
    return i;
}

}

bool IsAscii(std::string_view text)
{
    return AsciiPrefix(reinterpret_cast<const unsigned char*>(text.data()), text.size()) ==
           text.size();
}

bool IsUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (true) {
        i += AsciiPrefix(bytes + i, size - i);
        if (i == size)
            return true;
        const unsigned char lead = bytes[i++];
        int pending = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 could only begin overlong two-byte forms, so two-byte leads start at 0xC2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            pending = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            pending = 2;
            // After 0xE0, a second byte below 0xA0 would be overlong. After 0xED, one above 0x9F
            // would encode a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            pending = 3;
            // After 0xF0, a second byte below 0x90 would be overlong. After 0xF4, one above 0x8F
            // would go past U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Rejects a bare continuation byte (0x80 to 0xBF) in lead position, 0xC0, 0xC1, and
            // 0xF5 and above.
            return false;
        }
        // Only the first continuation byte has a narrowed range.
        for (; pending > 0; --pending, low = 0x80, high = 0xBF) {
            // i == size means the text ends inside a character.
            if (i == size || bytes[i] < low || bytes[i] > high)
                return false;
            ++i;
        }
    }
}

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}

void Windows1252ToUtf8(std::string_view bytes, std::string& out)
{
    out.clear();
    // Most non-ASCII bytes take two UTF-8 bytes. Table entries of 0x800 or more take three, so the
    // reserve is a guess, not a bound.
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        char32_t code = c;
        if (c >= 0x80 && c <= 0x9F)
            code = kHighControls[c - 0x80];
        // Example: byte 0xE9 stays code 0xE9, which is below 0x800, so it becomes 0xC0|(0xE9>>6) =
        // 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // The table is char16_t, so no code point here exceeds 0xFFFF and three bytes always
            // suffice.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}
