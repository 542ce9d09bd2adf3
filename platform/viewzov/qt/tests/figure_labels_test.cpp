// Every figure of every report, generated and fixed, with its labels clear: no label crossed
// by a line or a curve or nearer to one than a draughtsman's gap, none covering another,
// none leaving its frame, every level label at its line and every dimension value at its
// arrow. The reports are those of the reference project, of the overstressed project, of a
// project of each calculation method and of the report fixtures, each computed by krq_run
// through the whole chain; the fixed figures are those shipped in the program folder. The
// characters are measured in the viewer's own type.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <set>

#include "../../tests/figure_labels.hpp"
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
// dimension arrows.
const std::vector<LabelRules>& rules() {
  static const std::vector<LabelRules> r = {
      {"SJOKEN", R"(^[+-]\d+\.\d\d$|^(H|L|R)\.W\.L\. [+-]\d+\.\d\d$|^D\.L\. [+-]\d+\.\d\d$)", ""},
      {"KU_ZIT", R"(^(設計海底面|仮想海底面|曲げﾓｰﾒﾝﾄ第一0点)? *[+-]\d+\.\d\d$)", R"(^\d+\.\d{3}$)"},
      {"KU_KGR", "", R"(^[xg]= *-?\d+\.\d{3}$)"},
      {"KUITEI", "", R"(^ *-?\d+\.\d{3}$)"},
      {"DOATU_Z", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"FRE_NMZ", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"FRE_HNR", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"FRE_MO", R"(^ [+-]\d+\.\d{3} $)", ""},
      {"ZM_ZMT", R"(^-?\d+\.\d{3}$)", ""},
      {"SOKTZ", R"(^ *[+-]\d+\.\d{3} $|^(H|L|R)\.W\.L\. [+-]\d+\.\d{3}$)", ""},
      {"BLK_Z", R"(^ *[+-]\d+\.\d{3} $|^(H|L|R)\.W\.L\. [+-]\d+\.\d{3}$)", ""},
  };
  return r;
}

std::vector<std::string> faults_of(const fs::path& file) {
  const auto fig = report::read_figure_file(file);
  if (!fig) return {file.filename().string() + ": cannot be read"};
  return label_faults(*fig, rules());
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
void shoot_pages(const ChainRun& run, const std::string& project, const std::set<std::string>& names) {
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
      EXPECT_TRUE(render_page(doc, static_cast<int>(p), 10.0).save(QString::fromStdString(png.string())));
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
      shoot_pages(run, p.name, {"SJOKEN", "DOATU_Z0", "FRE_NMZ0", "FRE_NMZ1", "FRE_HNR1", "ZM_ZMT00",
                                "ZM_ZMT01", "BLK_Z0", "BLK_Z1", "SOKTZ00", "SOKTZ01", "SOKTZ10",
                                "DOATU_Z1", "KU_ZIT00", "KU_ZIT01"});
    }
    if (p.name == "overstressed") shoot_pages(run, p.name, {"KU_KGR00", "KU_ZIT00", "KU_ZIT01"});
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
