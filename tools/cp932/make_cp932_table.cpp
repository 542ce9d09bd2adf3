// Writes the CP932 tables of platform/src/cp932_table.inc from the C library's own CP932
// converter, so that the program's converter gives the same bytes without loading that one
// at every start. Run by tools/cp932/make_cp932_table.sh; it stops when the converter holds
// something that the tables cannot express (a byte sequence to more than one character, a
// character outside the Basic Multilingual Plane, a pair outside the trail byte range).
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kNone = 0xFFFF;

std::optional<std::string> convert(iconv_t cd, const std::string& in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buf[64];
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = buf;
  size_t ol = sizeof buf;
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return std::nullopt;
  if (iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return std::nullopt;
  return std::string(buf, static_cast<size_t>(op - buf));
}

std::string utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The one code point of a UTF-8 text, or nothing when it holds more or other.
std::optional<std::uint32_t> one_code_point(const std::string& s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  if (s.size() == 1 && b(0) < 0x80) return b(0);
  if (s.size() == 2 && (b(0) & 0xE0) == 0xC0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (s.size() == 3 && (b(0) & 0xF0) == 0xE0)
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return std::nullopt;
}

[[noreturn]] void fail(const char* what, unsigned value) {
  std::fprintf(stderr, "make_cp932_table: %s (%X)\n", what, value);
  std::exit(1);
}

bool is_lead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

int main() {
  iconv_t dec = iconv_open("UTF-8", "CP932");
  iconv_t enc = iconv_open("CP932", "UTF-8");
  if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1))
    fail("the C library has no CP932 converter", 0);

  std::uint16_t single[256];
  for (unsigned b = 0; b < 256; ++b) {
    single[b] = kNone;
    auto out = convert(dec, std::string(1, static_cast<char>(b)));
    if (!out) continue;
    if (is_lead(b)) fail("a lead byte is a character alone", b);
    auto c = one_code_point(*out);
    if (!c || *c == kNone) fail("a byte is not one character of the BMP", b);
    single[b] = static_cast<std::uint16_t>(*c);
  }

  // The decoder's table, and the encoder that inverting it gives: the first code in byte
  // order for each character.
  std::vector<std::uint16_t> pairs;  // 60 x 189
  std::map<std::uint32_t, std::uint16_t> inverse;
  for (unsigned b = 0; b < 256; ++b)
    if (single[b] != kNone) inverse.emplace(single[b], static_cast<std::uint16_t>(b));
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!is_lead(lead)) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      std::string in{static_cast<char>(lead), static_cast<char>(trail)};
      auto out = convert(dec, in);
      const bool in_range = trail >= 0x40 && trail <= 0xFC;
      if (out && !in_range) fail("a pair with its trail byte outside 40-FC", lead << 8 | trail);
      if (!in_range) continue;
      std::uint16_t value = kNone;
      if (out) {
        auto c = one_code_point(*out);
        if (!c || *c == kNone) fail("a pair is not one character of the BMP", lead << 8 | trail);
        value = static_cast<std::uint16_t>(*c);
        inverse.emplace(*c, static_cast<std::uint16_t>(lead << 8 | trail));
      }
      pairs.push_back(value);
    }
  }

  // Where the converter encodes otherwise than that inversion: another code, a character
  // that no code decodes to, or none at all.
  std::vector<std::pair<std::uint32_t, std::uint16_t>> exceptions;
  std::vector<std::uint32_t> dropped;  // characters that the converter leaves out silently
  for (std::uint32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    auto out = convert(enc, utf8(c));
    std::uint16_t code = kNone;
    if (out) {
      if (out->empty()) {
        dropped.push_back(c);
        continue;
      }
      if (c > 0xFFFF) fail("a character outside the BMP has a code", c);
      if (out->size() == 1) code = static_cast<unsigned char>((*out)[0]);
      else if (out->size() == 2)
        code = static_cast<std::uint16_t>(static_cast<unsigned char>((*out)[0]) << 8 |
                                          static_cast<unsigned char>((*out)[1]));
      else fail("a character encodes to more than two bytes", c);
    }
    auto it = inverse.find(c);
    const std::uint16_t by_inversion = it == inverse.end() ? kNone : it->second;
    if (code != by_inversion) exceptions.emplace_back(c, code);
  }

  std::printf("// Made by tools/cp932/make_cp932_table.sh from the C library's CP932 converter; do not\n"
              "// edit. kNone marks a byte or pair that is no character.\n\n");
  std::printf("// Each byte alone: its character, or kNone (the lead bytes among them).\n");
  std::printf("constexpr std::uint16_t kSingle[256] = {");
  for (unsigned b = 0; b < 256; ++b)
    std::printf("%s0x%04X,", b % 8 ? " " : "\n    ", single[b]);
  std::printf("\n};\n\n");
  std::printf("// Each pair: lead bytes 81-9F then E0-FC, trail bytes 40-FC.\n");
  std::printf("constexpr std::uint16_t kPairs[60][189] = {\n");
  for (unsigned l = 0; l < 60; ++l) {
    std::printf("    {");
    for (unsigned t = 0; t < 189; ++t)
      std::printf("%s0x%04X,", t % 8 ? " " : "\n        ", pairs[l * 189 + t]);
    std::printf("\n    },\n");
  }
  std::printf("};\n\n");
  std::printf("// The encoder is the inverse of those tables, the first code in byte order for each\n"
              "// character, except for these characters (a code of kNone: none at all).\n");
  std::printf("struct EncodingException {\n  std::uint16_t character;\n  std::uint16_t code;\n};\n");
  std::printf("constexpr EncodingException kEncodingExceptions[] = {\n");
  for (auto& [c, code] : exceptions) std::printf("    {0x%04X, 0x%04X},\n", c, code);
  std::printf("};\n");
  if (dropped.empty()) fail("no character is left out any more; the reader expects some", 0);
  for (size_t i = 1; i < dropped.size(); ++i)
    if (dropped[i] != dropped[i - 1] + 1) fail("the characters left out are not one range", dropped[i]);
  std::printf("\n// Characters that the encoder leaves out without a word (the language tags).\n");
  std::printf("constexpr std::uint32_t kDroppedFirst = 0x%X, kDroppedLast = 0x%X;\n", dropped.front(),
              dropped.back());
  return 0;
}
