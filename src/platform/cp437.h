// Code page 437, the character set of the text screen, and its mapping to
// Unicode. Screen texts are written as UTF-8; cells hold code page 437 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace q {

// The glyph a cell byte shows. Bytes 1-31 show their symbols (☺ ☻ ♥ ...),
// byte 0 shows as a blank (U+2007, so that it stays distinct from 32).
char32_t Cp437ToUnicode(uint8_t byte);

// Bytes to the UTF-8 text of their glyphs.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 to code page 437. ASCII, control bytes included, maps to itself (so
// character 29 in a printed text still reaches the print operation as 29);
// the glyphs of bytes 1-31 and 127 map back to those bytes; a code point the
// code page lacks, or an invalid UTF-8 byte, becomes '?'.
std::string Utf8ToCp437(std::string_view utf8);

// One code point to its byte, or '?' when the code page lacks it.
uint8_t UnicodeToCp437(char32_t cp);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace q
