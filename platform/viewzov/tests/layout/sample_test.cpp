// The sample project's input checklist, as PARDOME writes it in a run of krq_run.
#include <gtest/gtest.h>

#include "../sample_run.hpp"
#include "krq/viewzov/text.hpp"
#include "support.hpp"

namespace krq::viewzov::test {
namespace {

// The column after the last character of the line that starts with the text.
int end_column(const Document& doc, const std::string& start) {
  for (const auto& page : doc.pages) {
    for (const auto& t : page.texts) {
      if (platform::to_utf8(t.cp932).rfind(start, 0) == 0) {
        return t.column + print_text_columns(t.cp932);
      }
    }
  }
  ADD_FAILURE() << "no line starts with " << start;
  return -1;
}

TEST(SampleChecklist, TwentyFormsTakeFivePagesTheWarningsTheSixthAndTheValuesLineUp) {
  SampleRun run("layout", {"PARDOME"});
  ASSERT_TRUE(std::filesystem::exists(run.path() / "CHECKLST.PDT"));
  const Document doc = lay_out_folder({run.path(), run.path() / "forms"});
  EXPECT_TRUE(doc.notices.empty()) << to_string(doc.notices.front());
  ASSERT_EQ(doc.chapters.size(), 1u);
  EXPECT_EQ(doc.chapters[0].title, "入力データチェックリスト");
  // Forms of 17, 23, 23 | 10, 12, 14, 14, 11 | 11, 16, 15, 15 | 11, 12, 15, 7, 13 | 10, 25, 9
  // lines: a form that does not fit in the lines left starts the next page. The warnings of
  // the check before the run (four on this project) take the sixth page on their own.
  ASSERT_EQ(doc.pages.size(), 6u);
  const int first_form[] = {0, 3, 8, 12, 17, 20};
  const int used_lines[] = {63, 61, 57, 58, 44, 13};
  for (int p = 0; p < 6; ++p) {
    const auto form = report::read_generated_form_file(
        run.path() / ("CHKLST" + std::to_string(first_form[p]) + ".PFM"));
    ASSERT_TRUE(form && !form->lines.empty());
    const auto lines = page_lines(doc.pages[p]);
    EXPECT_EQ(lines[0], form->lines[0]) << "page " << p + 1;
    EXPECT_EQ(doc.pages[p].texts.back().line + 1, used_lines[p]) << "page " << p + 1;
  }
  EXPECT_EQ(page_lines(doc.pages[0])[0], "【基本条件-その１】");
  EXPECT_EQ(page_lines(doc.pages[5])[0], "【計算前チェックの警告】");
  // 基本条件-その２: values after a unit with markup end in the same column as the others.
  EXPECT_EQ(end_column(doc, " ◎ 水の単位体積重量(kN/m$U3$Z)"), 46);
  EXPECT_EQ(end_column(doc, " ◎ ｺﾝｸﾘｰﾄ基準強度(N/mm$U2$Z)"), 46);
  EXPECT_EQ(end_column(doc, "  ◇ H.W.L."), 46);
  EXPECT_EQ(end_column(doc, " ◎ 粘着基準高(m)"), 46);
}

}  // namespace
}  // namespace krq::viewzov::test
