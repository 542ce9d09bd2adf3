// Every figure of every report, generated and fixed, with its labels clear and each with
// what it names: no label crossed by a line or a curve or nearer to one than a draughtsman's
// gap, none covering another or running into it on one baseline, none leaving its frame;
// every level label at its line and in the order of the levels, every dimension value over
// its own arrow, every pile's name on its pile in the order of the piles, every strip number
// in or led from its strip with no leader crossing another. The reports are those of the reference project, of the overstressed project, of a
// project of each calculation method and of the report fixtures, each computed by krq_run
// through the whole chain; the fixed figures are those shipped in the program folder. The
// characters are measured in the viewer's own type.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <set>

#include "../../tests/figure_labels.hpp"
#include "../../tests/strip_numbers.hpp"
#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "chain_run.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/reader.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"

namespace krq::viewzov::test {

// The ink of a character as the page painter sets it: the viewer's type at a large size.
static GlyphInk ink_as_painted(const std::string& utf8) {
  static std::map<std::string, GlyphInk> known;
  const auto it = known.find(utf8);
  if (it != known.end()) return it->second;
  constexpr double em = 1000.0;
  QFont f(QString::fromLatin1(page_font_family));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(static_cast<int>(em));
  const QRectF r = QFontMetricsF(f).tightBoundingRect(QString::fromStdString(utf8));
  const GlyphInk ink = r.isEmpty() ? GlyphInk{0, 0} : GlyphInk{-r.bottom() / em, -r.top() / em};
  known.emplace(utf8, ink);
  return ink;
}

void measure_in_the_viewers_type() {
  app();
  set_glyph_ink(ink_as_painted);
}

namespace {

// What the labels of each figure family name: levels stand at their lines, lengths at their
// dimension arrows, the piles' names on their piles.
const std::vector<LabelRules>& rules() {
  static const std::string piles = "^Ｐ\\d+$";
  static const std::vector<LabelRules> r = {
      {"SJOKEN", R"(^[+-]\d+\.\d\d$|^(H|L|R)\.W\.L\. [+-]\d+\.\d\d$|^D\.L\. [+-]\d+\.\d\d$)", ""},
      {"KU_ZIT", R"(^(設計海底面|仮想海底面|曲げﾓｰﾒﾝﾄ第一0点)? *[+-]\d+\.\d\d$)", R"(^\d+\.\d{3}$)", piles},
      {"KU_KGR", "", R"(^[xg]= *-?\d+\.\d{3}$)", piles},
      {"KUITEI", "", R"(^ *-?\d+\.\d{3}$)", piles},
      {"DOATU_Z", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"FRE_NMZ", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"FRE_HNR", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"FRE_MO", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"ZM_ZMT", R"(^-?\d+\.\d{3}$)", ""},
      {"SOKTZ", R"(^ *[+-]\d+\.\d{3} $|^(H|L|R)\.W\.L\. [+-]\d+\.\d{3}$|^ 検討点 [+-]\d+\.\d{3} *$)", ""},
      {"BLK_Z", R"(^ *[+-]\d+\.\d{3} $|^(H|L|R)\.W\.L\. [+-]\d+\.\d{3}$|^ 検討点 [+-]\d+\.\d{3} *$)", ""},
  };
  return r;
}

// Every text of a figure with what it names; on a load figure the strips' numbers too.
std::vector<std::string> faults_of(const fs::path& file) {
  const auto fig = report::read_figure_file(file);
  if (!fig) return {file.filename().string() + ": cannot be read"};
  auto out = label_faults(*fig, rules());
  const std::string stem = file.stem().string();
  for (const char* load : {"FRE_NMZ", "FRE_HNR", "FRE_MO"}) {
    if (stem.rfind(load, 0) == 0) {
      for (auto& t : number_faults(*fig)) out.push_back(std::move(t));
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& t : v) s += "  " + t + "\n";
  return s;
}

// The reference project and the overstressed one must run to their end; a fixture that
// stops on its own faults still shows the figures written before.
struct Project {
  std::string name;
  fs::path file;
  bool whole_chain;
};

std::vector<Project> projects() {
  const fs::path src = KRQ_SOURCE_DIR;
  // The reference project is calculated by the free-earth-support and design-standard
  // methods; the two others by the deflection-curve method and by the displacement method
  // with batter piles.
  const fs::path methods = fs::path(KRQ_SOURCE_TEST_DIR) / "methods";
  std::vector<Project> out = {
      {"sample", src / "data" / "sample.kq2", true},
      {"overstressed", src / "tools" / "krq_run" / "fixtures" / "overstressed.kq2", true},
      {"deflection_curve", methods / "deflection_curve.kq2", true},
      {"displacement_batter_piles", methods / "displacement_batter_piles.kq2", true},
  };
  std::vector<fs::path> fixtures;
  for (const fs::path& dir : {src / "reports", src / "platform" / "viewzov"}) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().extension() == ".kq2" && e.path().parent_path() != methods) {
        fixtures.push_back(e.path());
      }
    }
  }
  std::sort(fixtures.begin(), fixtures.end());
  for (const auto& f : fixtures) out.push_back({f.stem().string(), f, false});
  return out;
}

// The figures whose labels were mended, as the viewer prints their pages.
void shoot_pages(const ChainRun& run, const std::string& project, const std::set<std::string>& names,
                 double px_per_mm = 10.0) {
  app();
  const Document doc = run.layout();
  std::set<std::string> shot;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    for (const auto& fig : doc.pages[p].figures) {
      if (!fig.figure) continue;
      const std::string name = fig.figure->file;
      const std::string stem = fs::path(name).stem().string();
      if (!names.count(stem) || shot.count(stem)) continue;
      shot.insert(stem);
      const fs::path png = screenshots() / ("figure_labels_" + project + "_" + stem + ".png");
      EXPECT_TRUE(render_page(doc, static_cast<int>(p), px_per_mm).save(QString::fromStdString(png.string())));
    }
  }
  for (const auto& n : names) EXPECT_TRUE(shot.count(n)) << project << ": no page shows " << n;
}

TEST(FigureLabels, EveryFigureOfEveryReportKeepsItsLabelsClear) {
  measure_in_the_viewers_type();
  std::vector<std::string> faults;
  int generated = 0;
  for (const Project& p : projects()) {
    SCOPED_TRACE(p.name);
    ChainRun run(p.name, p.file);
    if (p.whole_chain) {
      EXPECT_EQ(run.exit_code(), 0) << read_text(run.path() / "err.txt");
    }
    const auto figures = run.figures();
    if (p.whole_chain) {
      // The deflection-curve method draws no load figures of the maximum moment.
      EXPECT_GE(figures.size(), 15u);
    }
    for (const fs::path& f : figures) {
      ++generated;
      for (const auto& t : faults_of(f)) faults.push_back(p.name + ": " + t);
    }
    if (p.name == "sample") {
      shoot_pages(run, p.name, {"SJOKEN", "DOATU_Z0", "FRE_NMZ0", "FRE_HNR1", "ZM_ZMT00",
                                "ZM_ZMT01", "BLK_Z1", "SOKTZ00", "SOKTZ01", "SOKTZ10",
                                "DOATU_Z1", "KU_ZIT00", "KU_ZIT01"});
      // The pages sent back for labels that had left what they name, at 300 dpi.
      shoot_pages(run, p.name, {"FRE_NMZ1", "BLK_Z0", "KUITEI", "KU_KGR00", "KU_KGR01"}, 300.0 / 25.4);
    }
    if (p.name == "overstressed") {
      shoot_pages(run, p.name, {"KU_KGR00", "KU_ZIT00", "KU_ZIT01"});
      shoot_pages(run, p.name, {"FRE_NMZ0", "FRE_NMZ1"}, 300.0 / 25.4);
    }
    if (p.name == "deflection_curve") shoot_pages(run, p.name, {"ZM_ZMT00", "ZM_ZMT01"});
    if (p.name == "displacement_batter_piles") shoot_pages(run, p.name, {"SJOKEN", "KU_ZIT00", "KU_ZIT01"});
    // The fixtures whose crowded moment maxima and strip numbers had to find room.
    if (p.name == "levels_forces_clay") {
      shoot_pages(run, p.name, {"ZM_MT000", "ZM_MT001", "ZM_MT020", "FRE_NMZ1"});
    }
    if (p.name == "levels_above_the_water") shoot_pages(run, p.name, {"FRE_NMZ1"});
  }
  EXPECT_GT(generated, 100);
  int fixed = 0;
  for (const auto& e : fs::directory_iterator(fs::path(KRQ_PROGRAM_DIR) / "forms")) {
    if (e.path().extension() != ".PZK") continue;
    ++fixed;
    for (const auto& t : faults_of(e.path())) faults.push_back("fixed: " + t);
  }
  EXPECT_GT(fixed, 20);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
}

// A pile condition figure cut down to one level line with its label and one dimension with
// its value, as the figures write them, and each fault the reports had, put back: a label
// with the line 0.2 mm under its characters (the decimal point read as a comma), the
// seabed's label 7 m under its line, a dimension value crossed by its own arrow and one
// moved away from it.
TEST(FigureLabels, ATextOnALineALabelAwayFromItsLineAndADimensionOffItsArrowAreCaught) {
  measure_in_the_viewers_type();
  struct Case {
    const char* what;
    int level_y;       // of the seabed's label
    int dim_x;         // of the dimension value, turned, beside the arrow at x 1000
    int dim_y;
    const char* fault;  // "" for none
  };
  // 1 m is 140 units at this scale; the arrow runs from y 3000 to 3600 at x 1000.
  const Case cases[] = {
      {"as written", 1000 - 14, 1000 - 20, 3300 + 90, ""},
      {"on its line, the line 0.2 mm under the characters", 1000 + 6, 1000 - 20, 3390,
       "\"設計海底面       -10.00\" stands 0.00 mm from the L"},
      {"7 m under its line", 1000 + 7 * 140, 1000 - 20, 3390, "stands at no line of its level"},
      {"crossed by its arrow", 1000 - 14, 1000 + 30, 3390, "\"19.060\" is crossed by the Y"},
      {"moved away from its arrow", 1000 - 14, 2500, 3390, "\"19.060\" stands beside no arrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = platform::c_format(
        "KU_ZIT00.PZK  test\r\n46 67\r\nQ    0    0 3900 5900 0 3\r\n"
        "L  100 1000 2400 1000 0 2\r\n"
        "K  135 %4d   70   70    0 2\r\n設計海底面       -10.00\r\n"
        "Y 1000 3000 1000 3600 50 30 2\r\nK %4d %4d   60   60   90 2\r\n19.060\r\n",
        c.level_y, c.dim_x, c.dim_y);
    const auto fig = report::read_figure(platform::to_cp932(text), "KU_ZIT00.PZK");
    const auto faults = label_faults(fig, rules());
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
      ASSERT_FALSE(faults.empty());
      EXPECT_NE(joined(faults).find(c.fault), std::string::npos) << joined(faults);
    }
  }
}

// No fault where none is expected, else the one expected among them.
void expect_fault(const std::vector<std::string>& found, const std::string& fault) {
  const std::string faults = joined(found);
  if (fault.empty()) {
    EXPECT_TRUE(faults.empty()) << faults;
  } else {
    EXPECT_NE(faults.find(fault), std::string::npos) << faults;
  }
}

// Each text with what it names, on small figures as the pile and division figures write
// them, and each fault the reports had put back: a pile offset's value over the arrow of
// another pile (the value 5 over the arrow of 10) and one below the last arrow; a pile's
// name a character's width from the origin's text on its line and one less (read as
// "Ｐ4原 点"); a pile's name lifted off its pile; a check level of +1.500 labelled under the
// line of R.W.L. +1.330.
TEST(FigureLabels, ATextAwayFromWhatItNamesOrRunIntoAnotherIsCaught) {
  measure_in_the_viewers_type();
  // 200 units a metre: the arrow of 10 m runs from x 3000 to 1000 at y 1050, that of 5 m
  // to 2000 at y 1100. A value's box is 36 high, its ink 0.45 mm up off the box's edge.
  const std::string piles =
      "KUITEI.PZK  杭の定型図面\r\n46  14\r\n"
      "Y 3000 1050 1000 1050   50   30 2\r\nK 1937 %4d   36   36 0 2\r\n-10.000\r\n"
      "Y 3000 1100 2000 1100   50   30 2\r\nK %4d %4d   36   36 0 2\r\n-5.000\r\n"
      "L 2760 %4d 2760 1300 3 2\r\nK 2700 %4d   60   60 0 2\r\nＰ4\r\n"
      "K %4d  900   60   60 0 2\r\n原 点\r\n";
  struct PileCase {
    const char* what;
    int ten_y, five_x, five_y, pile_top, p4_y, origin_x;
    const char* fault;  // "" for none
  };
  const PileCase pile_cases[] = {
      {"as drawn", 1050, 2446, 1100, 1000, 1000, 2500, ""},
      {"the value of 5 m over the arrow of 10 m", 1050, 2446, 1050, 1000, 1000, 2500,
       "\"-5.000\" stands over the arrow of another dimension"},
      {"the value of 5 m under the last arrow", 1050, 2446, 1160, 1000, 1000, 2500,
       "\"-5.000\" stands over no arrow of its dimension"},
      {"the pile's name lifted 10 mm off its pile", 1050, 2446, 1100, 1000, 750, 2500,
       "\"Ｐ4\" stands on no pile"},
      {"the pile's name a character from the origin's text", 1050, 2446, 1100, 905, 905, 2820, ""},
      {"the pile's name run into the origin's text", 1050, 2446, 1100, 905, 905, 2819,
       "\"Ｐ4\" runs into \"原 点\""},
  };
  for (const PileCase& c : pile_cases) {
    SCOPED_TRACE(c.what);
    const std::string text = platform::c_format(piles.c_str(), c.ten_y, c.five_x, c.five_y, c.pile_top, c.p4_y,
                                                 c.origin_x);
    const auto fig = report::read_figure(platform::to_cp932(text), "KUITEI.PZK");
    expect_fault(label_faults(fig, rules()), c.fault);
  }
  // The R.W.L. line at y 1000 with its label; the check level 0.17 m higher, 34 units at
  // this scale, labelled over its rule with its leader from the check point at (850, 966).
  const std::string levels =
      "BLK_Z0.PZK  分割図\r\n46 67\r\nQ    0    0 3900 5900 0 3\r\n"
      "L 3800 1000  100 1000 0 2\r\nK  310  985   60   60    0 2\r\nR.W.L. +1.330\r\n"
      "K 1000 %4d   60   60    0 2\r\n 検討点 +1.500 \r\n"
      "L 1000 %4d 1450 %4d 0 2\r\nL  880  966  970  966 0 2\r\nL  970  966 1000 %4d 0 2\r\n";
  struct LevelCase {
    const char* what;
    int label_y;
    const char* fault;
  };
  const LevelCase level_cases[] = {
      {"over its own level", 950, ""},
      {"under the R.W.L. line", 1100, "\" 検討点 +1.500 \" stands below the line of \"R.W.L. +1.330\""},
  };
  for (const LevelCase& c : level_cases) {
    SCOPED_TRACE(c.what);
    const std::string text = platform::c_format(levels.c_str(), c.label_y - 15, c.label_y, c.label_y, c.label_y);
    const auto fig = report::read_figure(platform::to_cp932(text), "BLK_Z0.PZK");
    expect_fault(label_faults(fig, rules()), c.fault);
  }
}

// The checker itself: a label of a stability sketch moved onto another, a label moved onto
// a line and a label pushed out of the frame are each caught, and the sketch as shipped is
// clean.
TEST(FigureLabels, ALabelMovedOntoAnotherOrOntoALineOrOutOfItsFrameIsCaught) {
  measure_in_the_viewers_type();
  const auto shipped = report::read_figure_file(fs::path(KRQ_PROGRAM_DIR) / "forms" / "JO_GDTS1.PZK");
  ASSERT_TRUE(shipped);
  EXPECT_TRUE(label_faults(*shipped).empty()) << joined(label_faults(*shipped));
  auto find = [](report::FigureRecord& f, const std::string& text) -> report::FigureCommand& {
    for (auto& c : f.commands) {
      if (c.letter == 'K' && c.text == text) return c;
    }
    ADD_FAILURE() << "no label " << text;
    return f.commands.front();
  };
  {
    auto moved = *shipped;
    const auto delta = find(moved, "δ").fields;
    auto& pa = find(moved, "Pa");
    pa.fields[0] = delta[0] + 10;
    pa.fields[1] = delta[1];
    const auto faults = label_faults(moved);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("\"δ\" covers \"Pa\""), std::string::npos) << faults[0];
  }
  {
    // "w" set on the surcharge's top line: the line runs through the middle of the letter.
    auto moved = *shipped;
    auto& w = find(moved, "w");
    w.fields[0] = 3000;
    w.fields[1] = 250 - 150 + 25;
    const auto faults = label_faults(moved);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("\"w\" is crossed by"), std::string::npos) << faults[0];
    // Standing on the line, its box's lower edge on it: the viewer lifts the letter a clear
    // gap off it.
    w.fields[1] = 250 - 150;
    w.fields[0] = 2350 + 50;
    EXPECT_TRUE(label_faults(moved).empty()) << joined(label_faults(moved));
  }
  {
    auto moved = *shipped;
    find(moved, "Pa").fields[0] = 4590;
    const auto faults = label_faults(moved);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("\"Pa\" leaves the frame"), std::string::npos) << faults[0];
  }
}

}  // namespace
}  // namespace krq::viewzov::test
