#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "krq/platform/cp932.hpp"

using namespace krq::platform;

TEST(Cp932, RoundTripOfCharactersThatDifferFromPlainShiftJis) {
  // Wave dash, circled one, a vendor kanji, half-width katakana and the backslash are the
  // characters that a Shift_JIS (rather than CP932) conversion gets wrong.
  const std::string utf8 = "～①髙ﾛ\\";
  auto cp = utf8_to_cp932(utf8);
  ASSERT_TRUE(cp.has_value());
  EXPECT_EQ(*cp, std::string("\x81\x60\x87\x40\xFB\xFC\xDB\x5C", 8));
  auto back = cp932_to_utf8(*cp);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, utf8);
}

TEST(Cp932, InvalidBytesAreRefusedStrictlyAndReplacedLeniently) {
  const std::string bad("A\x81", 2);  // a lead byte with no trail byte
  EXPECT_FALSE(cp932_to_utf8(bad).has_value());
  EXPECT_EQ(to_utf8(bad), "A?");
  EXPECT_FALSE(utf8_to_cp932("\xF0\x9F\x98\x80").has_value());  // no CP932 form
  EXPECT_EQ(to_cp932("a\xF0\x9F\x98\x80" "b"), "a?b");
}

TEST(Cp932, CutNeverSplitsACharacter) {
  const std::string cp = to_cp932("ab漢字c");  // a b [2] [2] c = 7 bytes
  ASSERT_EQ(cp.size(), 7u);
  struct Case { size_t limit; size_t expected; };
  for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{5, 4}, Case{6, 6},
                 Case{7, 7}, Case{100, 7}}) {
    EXPECT_EQ(cut_cp932(cp, c.limit).size(), c.expected) << "limit " << c.limit;
  }
  EXPECT_EQ(cut_utf8_to_cp932_bytes("ab漢字c", 5), "ab漢");
  EXPECT_EQ(cp932_width("ab漢字c"), 7u);
}

// The converter against the C library's CP932 converter, which wrote every file of the system
// before it and whose bytes the stored files and the other programs of the chain hold: every
// byte and pair, every character, and random texts with broken sequences in them, strictly
// and leniently.
namespace {

// The C library's conversion, in the form the system used: strict fails on the first bad
// sequence; lenient puts '?' for it and skips one byte (a UTF-8 sequence as many bytes as its
// first byte announces).
std::optional<std::string> library_convert(const char* to, const char* from, std::string_view in,
                                           bool strict) {
  // One converter a direction for the whole test program, brought back to its initial state
  // for each text: opening one costs far more than a short conversion.
  static std::map<std::pair<std::string, std::string>, iconv_t> converters;
  iconv_t& cd = converters[{to, from}];
  if (cd == iconv_t{}) cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const bool utf8_in = std::strcmp(from, "UTF-8") == 0;
  std::string out(in.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = out.data();
  size_t ol = out.size();
  bool ok = true;
  while (il > 0) {
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1)) break;
    if (strict) {
      ok = false;
      break;
    }
    size_t skip = 1;
    const auto c = static_cast<unsigned char>(*ip);
    if (utf8_in) skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    skip = std::min(skip, il);
    ip += skip;
    il -= skip;
    *op++ = '?';
    --ol;
  }
  if (!ok) return std::nullopt;
  out.resize(static_cast<size_t>(op - out.data()));
  return out;
}

std::string hex(std::string_view s) {
  std::string h;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    h += b;
  }
  return h;
}

std::string utf8_of(std::uint32_t c) {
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

}  // namespace

TEST(Cp932, EveryByteAndPairDecodesAsTheLibraryDoes) {
  int differences = 0;
  for (unsigned a = 0; a < 256 && differences < 10; ++a) {
    for (unsigned b = 0; b < 257 && differences < 10; ++b) {
      // b == 256: the byte alone.
      std::string in(1, static_cast<char>(a));
      if (b < 256) in += static_cast<char>(b);
      for (bool strict : {true, false}) {
        const auto want = library_convert("UTF-8", "CP932", in, strict);
        const auto got = strict ? cp932_to_utf8(in) : std::optional<std::string>(to_utf8(in));
        if (want != got) {
          ++differences;
          ADD_FAILURE() << hex(in) << (strict ? "strict" : "lenient") << ": "
                        << (want ? hex(*want) : "refused") << "expected, "
                        << (got ? hex(*got) : "refused") << "given";
        }
      }
    }
  }
}

TEST(Cp932, EveryCharacterEncodesAsTheLibraryDoes) {
  int differences = 0;
  for (std::uint32_t c = 0; c <= 0x10FFFF && differences < 10; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string in = "a" + utf8_of(c) + "b";
    const auto want = library_convert("CP932", "UTF-8", in, true);
    const auto got = utf8_to_cp932(in);
    if (want != got || library_convert("CP932", "UTF-8", in, false) != to_cp932(in)) {
      ++differences;
      ADD_FAILURE() << "U+" << std::hex << c << ": " << (want ? hex(*want) : "refused")
                    << "expected, " << (got ? hex(*got) : "refused") << "given";
    }
  }
  // A character in a text is seen whole: the width counts its CP932 bytes.
  EXPECT_EQ(cp932_width("\xE2\x80\x94"), 2u);  // the em dash goes to the full-width dash
}

TEST(Cp932, BrokenTextsConvertAsTheLibraryDoes) {
  // Random texts built from pieces that meet at the edges of the grammars: valid and
  // unconvertible characters, lone lead and trail bytes, overlong forms, surrogates, code
  // points beyond U+10FFFF, sequences cut short, and the language tags that the encoder
  // leaves out.
  const std::vector<std::string> utf8_pieces = {
      "a", "\\", "~", "漢", "～", "①", "髙", "ﾛ", "\xC2\xA5", "\xE2\x80\xBE", "\xF0\x9F\x98\x80",
      "\xF3\xA0\x80\x81", "\xC0\x80", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
      "\xF8\x88\x80\x80\x80", "\xFF", "\x80", "\xBF", "\xE3\x81", "\xE3", "\xF0\x9F", "\xC3", "\n",
      std::string(1, '\0')};
  const std::vector<std::string> cp932_pieces = {
      "a", "\x81\x60", "\x87\x40", "\xFB\xFC", "\xDB", "\x5C", "\x80", "\xA0", "\xFD", "\xFE",
      "\xFF", "\x81", "\x81\x7F", "\x81\x3F", "\xEF\x40", "\xF0\x40", "\xF9\xFC", "\xFC\xFC",
      "\xFA\x40", "\x82", "\r\n", std::string(1, '\0')};
  std::uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  int differences = 0;
  for (int round = 0; round < 20000 && differences < 10; ++round) {
    std::string u, c;
    for (int k = 0, n = static_cast<int>(next() % 8) + 1; k < n; ++k) {
      u += utf8_pieces[next() % utf8_pieces.size()];
      c += cp932_pieces[next() % cp932_pieces.size()];
    }
    const bool strict = round % 2 == 0;
    const auto want_c = library_convert("CP932", "UTF-8", u, strict);
    const auto got_c = strict ? utf8_to_cp932(u) : std::optional<std::string>(to_cp932(u));
    const auto want_u = library_convert("UTF-8", "CP932", c, strict);
    const auto got_u = strict ? cp932_to_utf8(c) : std::optional<std::string>(to_utf8(c));
    if (want_c != got_c) {
      ++differences;
      ADD_FAILURE() << "encoding " << hex(u) << (strict ? "strict" : "lenient");
    }
    if (want_u != got_u) {
      ++differences;
      ADD_FAILURE() << "decoding " << hex(c) << (strict ? "strict" : "lenient");
    }
  }
}
