/*
 * Checks that a box request survives being encoded to one line of text and decoded again, and that
 * malformed lines and answers give an empty optional.
 */
#include <gtest/gtest.h>

#include "krq/platform/box.hpp"

using namespace krq::platform;

TEST(BoxChannel, EncodeDecodeKeepsEveryField) {
  BoxRequest box;
  box.caption = "ﾒｯｾｰｼﾞ";
  // The newline, tab and backslash would break a one-line, tab-separated form if written raw.
  box.text = "一行目\n二行目\ttab \\ backslash";
  box.icon = BoxIcon::warning;
  box.buttons = BoxButtons::ok_cancel;
  box.default_answer = BoxAnswer::cancel;
  const std::string line = encode_box(box);
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one box must be one line";
  auto back = decode_box(line);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->caption, box.caption);
  EXPECT_EQ(back->text, box.text);
  EXPECT_EQ(back->icon, box.icon);
  EXPECT_EQ(back->buttons, box.buttons);
  EXPECT_EQ(back->default_answer, box.default_answer);
  // A carriage return left from a CRLF line end must not spoil decoding.
  EXPECT_TRUE(decode_box(line + "\r").has_value());
  for (BoxIcon icon : {BoxIcon::error, BoxIcon::warning, BoxIcon::information, BoxIcon::question,
                       BoxIcon::none}) {
    box.icon = icon;
    EXPECT_EQ(decode_box(encode_box(box))->icon, icon);
  }
}

TEST(BoxChannel, ForeignLinesAreNotBoxes) {
  // The last two have all six tab-separated parts, but one unknown word each: "bad", then "maybe".
  for (const char* line : {"", "hello", "KRQBOX\terror", "KRQBOX\tbad\tok\tok\tc\tt",
                           "KRQBOX\terror\tok\tmaybe\tc\tt"}) {
    EXPECT_FALSE(decode_box(line).has_value()) << line;
  }
  EXPECT_EQ(parse_answer("YES"), BoxAnswer::yes);
  EXPECT_FALSE(parse_answer("y").has_value());
}
