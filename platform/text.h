#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text helpers of every layer. Case folds ASCII letters only: the names, keys and file names
// compared here are ASCII, and other bytes (UTF-8 included) compare exactly.
namespace platform {

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
// Without leading and trailing white space.
std::string_view Trimmed(std::string_view text);
// The value of a hex digit in either case, or -1.
int HexDigit(char c);
// The hex digits at the start of the text, as far as they go, as a number kept to its low 16
// bits; 0 when the text does not start with one.
uint16_t LeadingHex16(std::string_view text);

}  // namespace platform
