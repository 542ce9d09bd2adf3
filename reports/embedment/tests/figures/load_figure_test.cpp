// The load figures on small tables worked by hand: the intensity at a level, the turned
// FRE_NMZ with its scale, its triangle numbers and its level column, the upright FRE_MO on
// the narrow value axis with the earth pressures dashed behind the loads, and the
// degenerate tables that stop with the scale errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <filesystem>

#include "../chain.hpp"
#include "krq/embedment_report/load_figures.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/reader.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;

fs::path fresh(const std::string& name) {
  const fs::path d = fs::temp_directory_path() /
                     ("krq_fendix_loads_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// A table of (top level, bottom level, top intensity, bottom intensity) rows.
load_table table(std::initializer_list<std::array<double, 4>> rows) {
  load_table t;
  for (const auto& r : rows) {
    load_row row;
    row.depth[0] = r[0];
    row.depth[1] = r[1];
    row.intensity[0] = r[2];
    row.intensity[1] = r[3];
    t.rows.push_back(row);
  }
  return t;
}

TEST(FendixLoadFigure, IntensityAtLevel) {
  const load_table t = table({{0.0, -2.0, 5.0, 9.0}, {-2.0, -6.0, 12.0, 20.0}});
  const struct {
    double level, expect;
  } cases[] = {
      {0.0, 5.0},        // the first row's top: its own top intensity, no row before it
      {-0.0005, 5.0},    // within 0.001 of that top
      {-1.0, 7.0},       // half way down the first row
      {-2.0, 9.0},       // the first row holding the level is the first: its bottom
      {-2.0005, 9.0},    // the second row's top: the bottom intensity of the row before
      {-3.3333, 14.667}, // 12 + 8 × 1.3333 / 4 = 14.6666, to 3 decimals
      {-5.9995, 20.0},   // within 0.001 of the bottom
      {-7.0, 0.0},       // below every row
      {0.5, 0.0},        // above every row
  };
  frame::set_rounding_mode(0);
  for (const auto& c : cases) {
    EXPECT_NEAR(intensity_at_level(t, c.level), c.expect, 1e-9) << c.level;
  }
}

struct Drawn {
  report::FigureRecord fig;
  bool has(char letter, std::vector<long long> fields, const std::string& text = "") const {
    for (const auto& c : fig.commands) {
      if (c.letter == letter && c.fields == fields && (text.empty() || c.text == text)) return true;
    }
    return false;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : fig.commands) {
      if (c.letter == 'K') out.push_back(c.text);
    }
    return out;
  }
};

embedment_report_header header(double lwl) {
  embedment_report_header h;
  h.deck_bottom_level = -1.0;
  h.lwl = lwl;
  return h;
}

// Row 1 of each table lies above the deck bottom and is not drawn.
const load_table active = table({{2.0, -1.0, 0.0, 0.0},
                                 {-1.0, -4.0, 0.0, 30.0},
                                 {-4.0, -5.5, 0.0, 0.0},  // no load: no triangle, no number
                                 {-5.5, -7.0, 40.0, 60.0}});
const load_table passive = table({{2.0, -4.0, 0.0, 0.0}, {-4.0, -7.0, 0.0, 90.0}});

Drawn embedment_figure(const fs::path& dir, double lwl) {
  {
    report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
    write_embedment_load_figure(out, 0, header(lwl), active, passive);
    out.close();
    EXPECT_EQ(out.bytes().find("$1                  FRE_NMZ0.PZK\r\n") != std::string::npos, true);
  }
  auto fig = report::read_figure_file(dir / "FRE_NMZ0.PZK");
  EXPECT_TRUE(fig.has_value());
  return Drawn{fig.value_or(report::FigureRecord{})};
}

// Values 60 down to −90: kx = 4260 / 150 = 28.4 about −15; levels −1 to −7: ky = 3100 / 6
// about −4. The pile line lies at plane x 2770 + 15 × 28.4 = 3196, page y 5900 − 3196 =
// 2704, from plane y (−4 + 1) × 516.67 + 2050 = 500 to 3600.
TEST(FendixLoadFigure, EmbeddingFigureByHand) {
  const fs::path dir = fresh("nmz");
  frame::set_rounding_mode(0);
  const Drawn d = embedment_figure(dir, -3.0);
  EXPECT_EQ(d.fig.caption, "荷重図[常  時]");
  EXPECT_EQ(d.fig.size_second, 67);
  EXPECT_TRUE(d.fig.findings.empty());
  EXPECT_TRUE(d.has('Q', {0, 5900, 3900, 0, 0, 3}));
  EXPECT_TRUE(d.has('K', {225, 5800, 150, 150, 90, 3}, "（荷重図）［常　時］"));
  EXPECT_TRUE(d.has('L', {500, 2704, 3600, 2704, 0, 2}));
  // Row 2 of A: 0 at −1 on the pile, 30 at −4 at plane (2770 + 45 × 28.4, 2050) =
  // (4048, 2050), page (2050, 1852): the load line, the slope, and no diagonal, which
  // would lie on the pile line.
  EXPECT_TRUE(d.has('L', {2050, 2704, 2050, 1852, 0, 2}));
  EXPECT_TRUE(d.has('L', {500, 2704, 2050, 1852, 0, 2}));
  EXPECT_FALSE(d.has('L', {500, 2704, 2050, 2704, 1, 2}));
  // Its one triangle (3196, 500), (4048, 2050), (3196, 2050): number 1 at the mean
  // (3480, 1533.333), 15 left and 30 down: (3465, 1563.333), page (1563, 2435).
  EXPECT_TRUE(d.has('K', {1563, 2435, 60, 60, 90, 2}, "1"));
  // The unloaded row takes no number: A's numbers close up to 1, 2, 3, B has 1.
  int numbers = 0;
  for (const std::string& t : d.texts()) numbers += t == "1" || t == "2" || t == "3" || t == "4";
  EXPECT_EQ(numbers, 4);
  // Row 4 of A: 40 at −5.5 to 60 at −7, the diagonal from its top dashed to the pile.
  const long long x40 = 5900 - static_cast<long long>(2770 + 55 * 28.4);
  const long long y55 = static_cast<long long>((-4 + 5.5) * 3100.0 / 6 + 2050);
  EXPECT_TRUE(d.has('L', {y55, x40, 3600, 2704, 1, 2})) << y55 << " " << x40;
  // The level column: the rows' levels once each, the L.W.L. −3 between −1 and −4.
  std::vector<std::string> levels;
  for (const std::string& t : d.texts()) {
    if (t.size() == 9 && t[0] == ' ') levels.push_back(t);
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"  -1.000 ", "  -3.000 ", "  -4.000 ", "  -5.500 ",
                                              "  -7.000 "}));
  // Labels at plane x 5440: page y 5900 - 5440 - the text's quarter = 5900 − 5530.
  EXPECT_TRUE(d.has('K', {500 - 15, 370, 60, 60, 90, 2}, "  -1.000 "));
  EXPECT_NE(std::find(d.texts().begin(), d.texts().end(), "（主働土圧＋残留水圧図）"), d.texts().end());
  EXPECT_NE(std::find(d.texts().begin(), d.texts().end(), "（受働土圧図）"), d.texts().end());
  for (const std::string& f : test::figure_faults(dir)) ADD_FAILURE() << f;
  fs::remove_all(dir);
}

TEST(FendixLoadFigure, LowWaterLevelOnARowLevelIsLabelledOnce) {
  const fs::path dir = fresh("lwl");
  const Drawn d = embedment_figure(dir, -4.0);
  int at = 0;
  for (const std::string& t : d.texts()) at += t == "  -4.000 ";
  EXPECT_EQ(at, 1);
  fs::remove_all(dir);
}

// FRE_MO without passive pressure at the cut level −3: the narrow value axis from 1600 to
// 3260 holds 0 to 20 (kx = 83 about 10, the pile at 1600); levels −1 to −3 span 1000 to
// 5000 (ky = 2000 about −2).
TEST(FendixLoadFigure, MomentLoadFigureOnTheNarrowValueAxis) {
  const fs::path dir = fresh("mo");
  const load_table a = table({{2.0, -1.0, 0.0, 0.0},
                              {-1.0, -2.0, 0.0, 0.0},  // on the pile line: nothing dashed
                              {-2.0, -4.0, 10.0, 30.0}});
  const load_table f = table({{-1.0, -1.0, 0.0, 0.0}, {-1.0, -3.0, 10.0, 20.0}});
  {
    report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
    write_moment_load_figure(out, 1, header(-3.0), a, passive, f, false);
    out.close();
  }
  const auto rec = report::read_figure_file(dir / "FRE_MO1.PZK");
  ASSERT_TRUE(rec.has_value());
  const Drawn d{*rec};
  EXPECT_EQ(d.fig.caption, "荷重図[地震時]");
  EXPECT_TRUE(d.fig.findings.empty());
  EXPECT_TRUE(d.has('Q', {0, 0, 3900, 5900, 0, 3}));
  EXPECT_TRUE(d.has('L', {0, 300, 3900, 300, 0, 3}));
  EXPECT_TRUE(d.has('K', {100, 225, 150, 150, 0, 3}, "（荷重図）［地震時］"));
  EXPECT_TRUE(d.has('L', {1600, 1000, 1600, 5000, 0, 2}));
  // A cut at −3 (20 there, row 3 from 10 at −2): x = 2430 + (v − 10) × 83, y(−2) = 3000.
  EXPECT_TRUE(d.has('L', {1600, 3000, 1600, 3000, 1, 2}) == false);
  EXPECT_TRUE(d.has('L', {1600, 3000, 2430, 3000, 1, 2}));
  EXPECT_TRUE(d.has('L', {1600, 5000, 3260, 5000, 1, 2}));
  EXPECT_TRUE(d.has('L', {2430, 3000, 3260, 5000, 1, 2}));
  for (const auto& c : d.fig.commands) {
    if (c.letter == 'L' && c.fields[4] == 1) {
      EXPECT_FALSE(c.fields[0] == 1600 && c.fields[2] == 1600) << c.line;  // on the pile line
    }
  }
  // F from row 2: 10 at −1 to 20 at −3, solid, with its diagonal dashed and two numbers.
  EXPECT_TRUE(d.has('L', {1600, 1000, 2430, 1000, 0, 2}));
  EXPECT_TRUE(d.has('L', {2430, 1000, 3260, 5000, 0, 2}));
  EXPECT_TRUE(d.has('L', {2430, 1000, 1600, 5000, 1, 2}));
  // The first triangle (1600, 1000), (2430, 1000), (1600, 5000): mean (1876.667, 2333.333).
  EXPECT_TRUE(d.has('K', {1861, 2363, 60, 60, 0, 2}, "1"));
  // Levels to the left: "  -1.000 " of 9 characters starts 90 + 270 left of the pile.
  EXPECT_TRUE(d.has('K', {1240, 985, 60, 60, 0, 2}, "  -1.000 "));
  // Intensities to the right at 3800 − 30 × 15 (17 bytes less the "\U" pair).
  EXPECT_TRUE(d.has('K', {3350, 985, 60, 60, 0, 2}, "   10.000kN/m\\U2 "));
  for (const std::string& fault : test::figure_faults(dir)) ADD_FAILURE() << fault;
  fs::remove_all(dir);
}

// Tables of one row hold no value rows: the X-direction scale error, never an empty minimum
// or maximum; a cut at the deck bottom itself has no level range.
TEST(FendixLoadFigure, DegenerateTablesStopWithTheScaleErrors) {
  const fs::path dir = fresh("degenerate");
  const load_table one = table({{2.0, -1.0, 0.0, 5.0}});
  const char* x_error = "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.";
  const char* y_error = "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.";
  const struct {
    const char* what;
    std::function<void(report::Chapter&)> draw;
    const char* text;
  } cases[] = {
      {"FRE_NMZ of one row", [&](report::Chapter& o) {
         write_embedment_load_figure(o, 0, header(-3.0), one, one);
       }, x_error},
      {"FRE_HNR of one row", [&](report::Chapter& o) {
         write_moment_load_figure(o, 0, header(-3.0), one, one, one, true);
       }, x_error},
      {"FRE_MO cut at the deck bottom", [&](report::Chapter& o) {
         // Earth pressure from above the deck bottom, loads ending at it.
         write_moment_load_figure(o, 0, header(-3.0), table({{2.0, 0.0, 0.0, 0.0}, {0.0, -2.0, 5.0, 10.0}}),
                                  passive, table({{2.0, -1.0, 0.0, 0.0}, {-1.0, -1.0, 0.0, 5.0}}), false);
       }, y_error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame::BoxRecorder boxes;
    report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
    EXPECT_THROW(c.draw(out), frame::EngineStop);
    EXPECT_EQ(boxes.last_text(), c.text);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace krq::embedment_report
