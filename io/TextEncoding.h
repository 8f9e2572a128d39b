#pragma once

#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no character left unfinished.
bool IsUtf8(std::string_view bytes);

// True when no byte is above 127.
bool IsAscii(std::string_view bytes);

// Replaces out with the UTF-8 form of Windows-1252 bytes. The five bytes that code page leaves
// undefined become the control characters of the same number, as Windows converts them.
void Windows1252ToUtf8(std::string_view bytes, std::string& out);
