// SHA-256 (FIPS 180-4) of a text, for telling an import file that was
// imported before by its content, whatever its name.
#pragma once

#include <string>
#include <string_view>

namespace q {

// The digest as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view data);

}  // namespace q
