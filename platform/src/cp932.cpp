#include "krq/platform/cp932.hpp"

#include <algorithm>
#include <cstdint>

namespace krq::platform {
namespace {

constexpr std::uint16_t kNone = 0xFFFF;

#include "cp932_table.inc"

// The code of each character of the Basic Multilingual Plane (a single byte has a high byte
// of 0), or kNone: the inverse of the decoding tables, made by the compiler. It lies in the
// program's read-only data, so a start pays only for the pages a conversion touches, and
// no program loads the C library's converter module and its tables at every start.
struct EncodingTable {
  std::uint16_t code[0x10000];
};
constexpr EncodingTable make_encoding_table() {
  EncodingTable t{};
  for (auto& c : t.code) c = kNone;
  for (unsigned b = 0; b < 256; ++b)
    if (kSingle[b] != kNone && t.code[kSingle[b]] == kNone)
      t.code[kSingle[b]] = static_cast<std::uint16_t>(b);
  for (unsigned l = 0; l < 60; ++l) {
    const unsigned lead = l < 31 ? 0x81 + l : 0xE0 + (l - 31);
    for (unsigned i = 0; i < 189; ++i) {
      const std::uint16_t c = kPairs[l][i];
      if (c != kNone && t.code[c] == kNone) t.code[c] = static_cast<std::uint16_t>(lead << 8 | (0x40 + i));
    }
  }
  for (const auto& e : kEncodingExceptions) t.code[e.character] = e.code;
  return t;
}
constexpr EncodingTable kEncoding = make_encoding_table();

// The character of a CP932 pair, or kNone.
std::uint16_t pair_character(unsigned char lead, unsigned char trail) {
  if (trail < 0x40 || trail > 0xFC) return kNone;
  const unsigned l = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
  return kPairs[l][trail - 0x40];
}

void put_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A run of ASCII from i on passes unchanged, in one piece (the same bytes in both codes);
// the index after it.
std::size_t copy_ascii_run(std::string_view in, std::size_t i, std::string& out) {
  std::size_t j = i + 1;
  while (j < in.size() && static_cast<unsigned char>(in[j]) < 0x80) ++j;
  out.append(in, i, j - i);
  return j;
}

// CP932 to UTF-8. A byte that starts no character (strict: the whole text fails; lenient:
// '?' in its place, and the next byte is read afresh).
std::optional<std::string> decode(std::string_view in, bool strict) {
  std::string out;
  out.reserve(in.size() + in.size() / 2);
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      i = copy_ascii_run(in, i, out);
      continue;
    }
    std::uint16_t c = kSingle[b];
    std::size_t width = 1;
    if (c == kNone && is_cp932_lead(b) && i + 1 < in.size()) {
      c = pair_character(b, static_cast<unsigned char>(in[i + 1]));
      width = 2;
    }
    if (c == kNone) {
      if (strict) return std::nullopt;
      out += '?';
      ++i;
      continue;
    }
    put_utf8(out, c);
    i += width;
  }
  return out;
}

// The character at the front of a UTF-8 text and its length in bytes; a length of 0 where
// the bytes are no well-formed character (an overlong form, a surrogate, beyond U+10FFFF,
// cut short).
std::pair<std::uint32_t, std::size_t> next_utf8(std::string_view in, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
  const unsigned char b = at(i);
  if (b < 0x80) return {b, 1};
  std::size_t n;
  std::uint32_t c;
  std::uint32_t least;
  if (b >= 0xC2 && b <= 0xDF) n = 2, c = b & 0x1Fu, least = 0x80;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, c = b & 0x0Fu, least = 0x800;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, c = b & 0x07u, least = 0x10000;
  else return {0, 0};
  if (i + n > in.size()) return {0, 0};
  for (std::size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return {0, 0};
    c = c << 6 | (at(i + k) & 0x3Fu);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, n};
}

// UTF-8 to CP932. A character without a CP932 form, or bytes that are no character (strict:
// the whole text fails; lenient: one '?' in place of as many bytes as the first byte
// announces).
std::optional<std::string> encode(std::string_view in, bool strict) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      i = copy_ascii_run(in, i, out);
      continue;
    }
    auto [c, n] = next_utf8(in, i);
    std::uint16_t code = kNone;
    if (n != 0) {
      if (c >= kDroppedFirst && c <= kDroppedLast) {
        i += n;
        continue;
      }
      if (c < 0x10000) code = kEncoding.code[c];
    }
    if (code == kNone) {
      if (strict) return std::nullopt;
      std::size_t skip = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      i += std::min(skip, in.size() - i);
      out += '?';
      continue;
    }
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    i += n;
  }
  return out;
}

}  // namespace

std::optional<std::string> cp932_to_utf8(std::string_view cp932) { return decode(cp932, true); }

std::optional<std::string> utf8_to_cp932(std::string_view utf8) { return encode(utf8, true); }

std::string to_utf8(std::string_view cp932) { return *decode(cp932, false); }

std::string to_cp932(std::string_view utf8) { return *encode(utf8, false); }

std::string cut_cp932(std::string_view cp932, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < cp932.size()) {
    std::size_t w = is_cp932_lead(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    if (i + w > max_bytes) break;
    i += w;
  }
  if (i > cp932.size()) i = cp932.size();
  return std::string(cp932.substr(0, i));
}

std::string cut_utf8_to_cp932_bytes(std::string_view utf8, std::size_t max_bytes) {
  std::string cut = cut_cp932(to_cp932(utf8), max_bytes);
  return to_utf8(cut);
}

std::size_t cp932_width(std::string_view utf8) { return to_cp932(utf8).size(); }

}  // namespace krq::platform
