// The detail pages a checking engineer reads for the verdict of each check, as the viewer
// prints them for the reference project and the overstressed one: the pile stresses end with
// their mark, the continued bearing and joint pages name their case, and an overturning check
// whose point is not at the seaward toe says so beside its factor. Each page is written as a
// picture to look at.
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "chain_run.hpp"
#include "krq/platform/cp932.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"

namespace krq::viewzov::test {
namespace {

// The page as it reads, line by line: its texts, fixed and filled, in the order of their
// columns, in UTF-8 and without spaces, so that a phrase is found however the columns spread
// it.
std::string page_lines(const Page& page) {
  std::vector<const PlacedText*> texts;
  for (const auto& t : page.texts) texts.push_back(&t);
  std::stable_sort(texts.begin(), texts.end(), [](const PlacedText* a, const PlacedText* b) {
    return a->line != b->line ? a->line < b->line : a->column < b->column;
  });
  std::string s;
  int line = texts.empty() ? 0 : texts.front()->line;
  for (const PlacedText* t : texts) {
    if (t->line != line) s += "\n";
    line = t->line;
    s += platform::to_utf8(t->cp932);
  }
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

struct WantedPage {
  const char* shot;      // the picture's name
  std::vector<const char*> finds;  // the phrases that pick the page: the first holding all
  std::vector<const char*> holds;  // and what it must show besides
  std::vector<const char*> lacks;  // and must not
};

void check_pages(const std::string& project, const fs::path& file,
                 const std::vector<WantedPage>& wanted) {
  app();
  ChainRun run("detail_pages_" + project, file);
  ASSERT_EQ(run.exit_code(), 0) << read_text(run.path() / "err.txt");
  const Document doc = run.layout();
  EXPECT_TRUE(doc.notices.empty()) << to_string(doc.notices.front());
  for (const WantedPage& w : wanted) {
    SCOPED_TRACE(w.shot);
    int found = -1;
    for (std::size_t p = 0; p < doc.pages.size() && found < 0; ++p) {
      const std::string text = page_lines(doc.pages[p]);
      if (std::all_of(w.finds.begin(), w.finds.end(),
                      [&](const char* f) { return text.find(f) != std::string::npos; })) {
        found = static_cast<int>(p);
      }
    }
    ASSERT_GE(found, 0) << project << ": no page holds " << w.finds.front();
    const std::string text = page_lines(doc.pages[static_cast<std::size_t>(found)]);
    for (const char* h : w.holds) EXPECT_NE(text.find(h), std::string::npos) << "lacks " << h << "\n" << text;
    for (const char* l : w.lacks) EXPECT_EQ(text.find(l), std::string::npos) << "holds " << l << "\n" << text;
    const fs::path png = screenshots() / ("detail_" + project + "_" + w.shot + ".png");
    EXPECT_TRUE(render_page(doc, found, 5.0).save(QString::fromStdString(png.string())));
  }
}

TEST(DetailPages, TheReferenceProjectMarksEveryCheckAndNamesTheCaseOfEveryContinuedPage) {
  check_pages("sample", fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2",
              {
                  // The first pile: both ratios within 1.000, each case marked OK, no tension.
                  {"pile_stress", {"8-1.第1列目"}, {"σc/σca+σb/σba", "0.162≦1.000", "0.238≦1.000", "判定",
                                                  "OKOK", "引張応力度σt", "──────"},
                   {"OUT"}},
                  // The third pile's bearing, on the page after the one it starts on.
                  {"bearing_continued", {"(1)常時（つづき）", "第3列目"},
                   {"9-3.各杭毎の支持力の検討", "軸方向押し込み支持力", "6509.8"}, {}},
                  {"joint_continued", {"10-2.常時（つづき）", "第3列"},
                   {"押し込み力に対する検討", "0.65≦7.20OK", "0.15≦0.90OK", "2.06≦7.20OK"}, {"OUT"}},
              });
}

// Each pile's embedment ends with its tip: its true level and the tip beside the point of
// its embedment along the axis, with its mark; the deflection-curve embedment of the wall
// ends with the decided tip against the level the case requires.
TEST(DetailPages, EveryPileTipAndTheDeflectionCurveEmbedmentEndWithTheirMark) {
  check_pages("sample_tips", fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2",
              {
                  // The first pile: 22 m upright from the deck bottom at -1.000 (a line reads
                  // its fixed text, then its values).
                  {"pile_tip", {"杭先端と根入れ先端の照査", "杭D=mm11200.0"},
                   {"杭長(杭軸方向)m22.000", "杭先端の標高m(杭頭高－杭長×cos°)-23.0000.0",
                    "杭頭高－杭長＝m杭頭高－根入れ長＝m-23.000≦-20.721OK"},
                   {"OUT"}},
              });
  const fs::path methods = fs::path(KRQ_SOURCE_DIR) / "platform" / "viewzov" / "qt" / "tests" / "methods";
  check_pages("batter_tips", methods / "displacement_batter_piles.kq2",
              {{"pile_tip", {"杭先端と根入れ先端の照査", "杭D=mm1"}, {"杭先端の標高m(杭頭高－杭長×cos°)", "杭頭高－杭長＝m"}, {}}});
  check_pages("deflection_curve", methods / "deflection_curve.kq2",
              {{"embedment", {"根入れ長D＝Ｆ×(設計海底面－たわみ角０点)"}, {"矢板先端の標高", "根入れ先端の標高", "OK"}, {"OUT"}}});
  // The same wall with its tip given at -20 m: the length it gives is the input's, beside
  // the one the embedment would derive.
  check_pages("given_tip", methods / "deflection_curve_given_tip.kq2",
              {{"length", {"矢板先端高を入力値で与える"}, {"(計算値)", "(入力値)"}, {"→"}}});
}

TEST(DetailPages, TheOverstressedProjectMarksItsFailuresWhereTheyAreWorked) {
  check_pages("overstressed",
              fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
              {
                  // The first pile holds in the normal case and fails in the earthquake.
                  {"pile_stress", {"8-1.第1列目"}, {"0.778≦1.000", "1.425＞1.000", "判定", "OKOUT"}, {}},
                  // The check point landward of the toe: the negative factor is explained.
                  {"overturning", {"○転倒に対する検討", "-295.210"}, {"＜1.200", "OUT", "検討点が前趾にありません"}, {}},
              });
}

}  // namespace
}  // namespace krq::viewzov::test
