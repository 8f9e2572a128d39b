#include "io/TextEncoding.h"

#include <cstdint>
#include <cstring>

bool Utf8Validator::Feed(const char* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (valid_ && i < size) {
        if (pending_ == 0) {
            // Data files are nearly all ASCII: skip it eight bytes at a time.
            while (i + 8 <= size) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                if (word & 0x8080808080808080u)
                    break;
                i += 8;
            }
            if (i == size)
                break;
            const unsigned char c = bytes[i++];
            if (c < 0x80)
                continue;
            low_ = 0x80;
            high_ = 0xBF;
            if (c >= 0xC2 && c <= 0xDF) {
                pending_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                pending_ = 2;
                if (c == 0xE0)
                    low_ = 0xA0;
                else if (c == 0xED)
                    high_ = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                pending_ = 3;
                if (c == 0xF0)
                    low_ = 0x90;
                else if (c == 0xF4)
                    high_ = 0x8F;
            } else {
                valid_ = false;
            }
        } else {
            const unsigned char c = bytes[i++];
            if (c == '\r')
                continue;
            if (c < low_ || c > high_) {
                valid_ = false;
                break;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
        }
    }
    return valid_;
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
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        char32_t code = c;
        if (c >= 0x80 && c <= 0x9F)
            code = kHighControls[c - 0x80];
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}
