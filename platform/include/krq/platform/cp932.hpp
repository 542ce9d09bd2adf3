// Code page 932 at the file boundary: every text file of the system is CP932 with CR LF,
// while the program works in UTF-8. Byte limits of file items are CP932 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krq::platform {

// Converts CP932 bytes to UTF-8; nullopt when the bytes are not valid CP932.
std::optional<std::string> cp932_to_utf8(std::string_view cp932);

// Converts UTF-8 to CP932; nullopt when a character has no CP932 form.
std::optional<std::string> utf8_to_cp932(std::string_view utf8);

// Lenient forms for texts that must always come through (messages, captions): an
// unconvertible character becomes '?'.
std::string to_utf8(std::string_view cp932);
std::string to_cp932(std::string_view utf8);

// True when byte b starts a two-byte CP932 character.
constexpr bool is_cp932_lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The CP932 text cut to at most max_bytes, never in the middle of a character.
std::string cut_cp932(std::string_view cp932, std::size_t max_bytes);

// The UTF-8 text cut so that its CP932 form has at most max_bytes.
std::string cut_utf8_to_cp932_bytes(std::string_view utf8, std::size_t max_bytes);

// Number of bytes of the text's CP932 form (unconvertible characters count as one).
std::size_t cp932_width(std::string_view utf8);

}  // namespace krq::platform
