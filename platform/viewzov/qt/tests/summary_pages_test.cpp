// The results summary and the trial tables of the reference project as the viewer prints
// them: every page of both chapters laid out with its templates, no notice, and each page
// written as a picture that shows its blocks with their values.
#include <QImage>

#include <gtest/gtest.h>

#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "krq/platform/cp932.hpp"
#include "chain_run.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"

namespace krq::viewzov::test {
namespace {

// The page's texts, fixed and filled, in UTF-8, one string.
std::string page_text(const Page& page) {
  std::string s;
  for (const auto& t : page.texts) s += platform::to_utf8(t.cp932) + "\n";
  return s;
}

// Dark pixels of a page picture: ink on the paper.
int dark_pixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); y += 2) {
    for (int x = 0; x < img.width(); x += 2) {
      if (qGray(img.pixel(x, y)) < 128) ++n;
    }
  }
  return n;
}

TEST(SummaryPages, EveryPageOfTheSummaryAndTheTrialTablesPrintsItsBlocks) {
  app();
  ChainRun run("summary_pages", fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2");
  ASSERT_EQ(run.exit_code(), 0);
  const Document doc = run.layout();
  std::map<std::string, std::string> text;  // chapter -> the texts of all its pages
  std::map<std::string, int> shots;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    const std::string chapter = doc.chapters[static_cast<std::size_t>(doc.pages[p].chapter)].file;
    if (chapter != "DQBL0000.PDT" && chapter != "DQBL0001.PDT") continue;
    const std::string t = page_text(doc.pages[p]);
    text[chapter] += t;
    const int n = ++shots[chapter];
    const fs::path png = screenshots() / ("summary_" + fs::path(chapter).stem().string() + "_page" +
                                          std::to_string(n) + ".png");
    const QImage img = render_page(doc, static_cast<int>(p), 4.0);
    EXPECT_TRUE(img.save(QString::fromStdString(png.string())));
    EXPECT_GT(dark_pixels(img), 300) << png.filename();
  }
  for (const auto& n : doc.notices) {
    const std::string s = to_string(n);
    EXPECT_EQ(s.find("DQBL"), std::string::npos) << s;
  }
  ASSERT_GE(shots["DQBL0000.PDT"], 1);
  ASSERT_GE(shots["DQBL0001.PDT"], 2);
  const std::string& sum = text["DQBL0000.PDT"];
  for (const char* want : {"＜ 棚式係船岸計算結果 ＞", "１．前面矢板", "前面矢板：", "根入れ深度(m)",
                           "施工根入れ深度(m)", "２．タイ材", "タイ材長 採用値(m)", "３．腹おこし材",
                           "５．棚杭", "杭の種類：", "棚変位量(cm)", "杭の応力", "支持力(kN/本)",
                           "杭とフーチングの結合計算", "常  時", "地震時", "OK",
                           // The embedment of the wall and of the piles, each with its verdict.
                           "根入れの安全率 Ｆs", "Ｆs＝ 4.05 ≧ Ｆ＝1.50  OK", "Ｆs＝ 1.36 ≧ Ｆ＝1.20  OK",
                           "杭頭高－杭長≦杭頭高－X/β(m)", "-23.000 ≦  -21.532  OK"}) {
    EXPECT_NE(sum.find(want), std::string::npos) << "summary lacks " << want;
  }
  EXPECT_EQ(sum.find("OUT"), std::string::npos) << "the reference project holds every check";
  const std::string& trial = text["DQBL0001.PDT"];
  for (const char* want : {"＜前面矢板計算トライアル結果表＞", "＜タイ材計算トライアル結果表＞",
                           "＜タイ材計算トライアル結果表＞（つづき）", "＜腹起こし計算トライアル結果表＞"}) {
    EXPECT_NE(trial.find(want), std::string::npos) << "trial tables lack " << want;
  }
}

}  // namespace
}  // namespace krq::viewzov::test
