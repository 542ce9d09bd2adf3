// The results summary and the trial tables of the reference project as the viewer prints
// them: every page of both chapters laid out with its templates, no notice, and each page
// written as a picture that shows its blocks with their values.
#include <unistd.h>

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

// The reference project with a landward bitt row in the normal case (H = −20 kN/m, a
// berthing force): the normal case's sliding and overturning totals at the check level no
// longer act seaward, the seismic case's still do. The summary says why each normal-case
// check does not govern, in its own slot, where the seismic case prints its factor; the
// page prints with its templates and without a notice, and the viewer's check finds the
// run's print data sound.
TEST(SummaryPages, AStabilityCheckWithoutASeawardForceSaysWhyOnTheSummary) {
  app();
  const fs::path project = fs::temp_directory_path() /
                           ("krq_summary_landward_" + std::to_string(::getpid()) + ".kq2");
  std::string bytes = read_text(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2");
  const std::string bitt = ",0,0.5,46.7,3.2\r\n";  // V, x, H, y of the bitt row
  const auto at = bytes.find(bitt);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, bitt.size(), ",0,0.5,-20,3.2\r\n");
  ASSERT_TRUE(platform::write_bytes(project, bytes));
  ChainRun run("summary_landward", project);
  fs::remove(project);
  ASSERT_EQ(run.exit_code(), 0) << read_text(run.path() / "err.txt");
  ASSERT_EQ(shell("cd '" + run.path().string() + "' && ./VIEWZOV --check", run.path() / "check.txt"), 0)
      << read_text(run.path() / "check.txt");
  EXPECT_NE(read_text(run.path() / "check.txt").find("sound"), std::string::npos);
  const Document doc = run.layout();
  for (const auto& n : doc.notices) {
    const std::string s = to_string(n);
    EXPECT_EQ(s.find("DQBL0000"), std::string::npos) << s;
  }
  // Each reason, found on the summary's pages: the row it stands on must be its check's,
  // it must stand in the normal case's slot, and the seismic slot of the same row must hold
  // a factor that governs.
  struct Want {
    const char* caption;
    const char* reason;
  };
  const Want wants[] = {{"滑動の安全率", "海側への水平力なし OK "},
                        {"転倒の安全率", "海側への転倒モーメントなし OK "}};
  int shot_page = -1;
  for (const Want& w : wants) {
    SCOPED_TRACE(w.caption);
    bool found = false;
    for (std::size_t p = 0; p < doc.pages.size() && !found; ++p) {
      if (doc.chapters[static_cast<std::size_t>(doc.pages[p].chapter)].file != "DQBL0000.PDT") continue;
      const auto& texts = doc.pages[p].texts;
      for (const auto& t : texts) {
        if (t.field < 0 || platform::to_utf8(t.cp932) != w.reason) continue;
        found = true;
        shot_page = static_cast<int>(p);
        std::string fixed, seismic;
        for (const auto& o : texts) {
          if (o.line != t.line) continue;
          if (o.field < 0) fixed += platform::to_utf8(o.cp932);
          if (o.field >= 0 && o.column > t.column) seismic = platform::to_utf8(o.cp932);
        }
        EXPECT_NE(fixed.find(w.caption), std::string::npos) << fixed;
        EXPECT_EQ(t.column, 28);  // the normal case's slot
        EXPECT_NE(seismic.find(" ≧ "), std::string::npos) << seismic;
        EXPECT_NE(seismic.find("OK"), std::string::npos) << seismic;
        EXPECT_EQ(seismic.find("999.999"), std::string::npos) << seismic;
      }
    }
    EXPECT_TRUE(found) << "the summary does not say " << w.reason;
  }
  ASSERT_GE(shot_page, 0);
  const QImage img = render_page(doc, shot_page, 4.0);
  EXPECT_TRUE(img.save(QString::fromStdString(
      (screenshots() / "summary_stability_landward.png").string())));
  EXPECT_GT(dark_pixels(img), 300);
}

}  // namespace
}  // namespace krq::viewzov::test
