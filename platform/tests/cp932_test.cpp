#include <gtest/gtest.h>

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
