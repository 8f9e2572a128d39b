#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Checks a byte stream for well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF), fed in pieces of any size. Carriage returns are skipped wherever they stand,
// because the reader drops them before it looks at the text.
class Utf8Validator {
public:
    // False once the stream has proved not to be UTF-8; further input is then ignored.
    bool Feed(const char* data, std::size_t size);
    // True when everything fed is UTF-8 and no character was left unfinished.
    bool Complete() const { return valid_ && pending_ == 0; }

private:
    bool valid_ = true;
    int pending_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

// Replaces out with the UTF-8 form of Windows-1252 bytes. The five bytes that code page leaves
// undefined become the control characters of the same number, as Windows converts them.
void Windows1252ToUtf8(std::string_view bytes, std::string& out);
