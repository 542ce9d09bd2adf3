// The moment diagram: the interpolation and the scale rule worked by hand, the split of the
// table into segments at the point-load levels with its degenerate cases, and the lines of
// a small table's figure mapped by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "../chain.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/moment_figure.hpp"
#include "krq/report/figure.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/report/chapter.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;

TEST(FendixMomentFigure, LagrangeThroughFourPointsReproducesACubicAndALine) {
  auto cubic = [](double x) { return x * x * x - 2 * x + 1; };
  const double xs[4] = {-1.0, 0.5, 2.0, 3.5};
  double ys[4], line[4];
  for (int i = 0; i < 4; ++i) {
    ys[i] = cubic(xs[i]);
    line[i] = 3.0 - 0.5 * xs[i];
  }
  for (double x : {-2.0, 0.0, 1.3, 2.7, 5.0}) {
    EXPECT_NEAR(report::interpolate_lagrange4(xs, ys, x), cubic(x), 1e-9) << x;
    EXPECT_NEAR(report::interpolate_lagrange4(xs, line, x), 3.0 - 0.5 * x, 1e-12) << x;
  }
}

TEST(FendixMomentFigure, ScaleRule) {
  const struct {
    double largest, step;
    int k;
    double range;
  } cases[] = {
      {12.3, 2.5, 5, 12.5},  // steps up to 2 give tops above five steps
      {0.25, 0.1, 3, 0.3},
      {330.088, 100, 4, 400},  // the sample: 3600 / 800 = 4.5 units per kN·m
      {0.0, 0.1, 3, 0.3},
      {1000.0, 250, 5, 1250},
  };
  for (const auto& c : cases) {
    const moment_scale s = moment_scale_for(c.largest);
    EXPECT_NEAR(s.step, c.step, 1e-12) << c.largest;
    EXPECT_EQ(s.divisions, c.k) << c.largest;
    EXPECT_NEAR(s.range, c.range, 1e-9) << c.largest;
  }
}

moment_table table_of(std::initializer_list<double> levels) {
  moment_table m;
  for (double z : levels) m.points.push_back({z, 0.0, 10.0 * (z + 1.0) * (z + 9.0)});
  m.n = static_cast<int>(m.points.size());
  m.points.push_back(m.points.back());
  m.points.push_back(m.points.back());
  return m;
}

std::vector<std::pair<int, int>> pairs(const std::vector<row_segment>& s) {
  std::vector<std::pair<int, int>> out;
  for (const auto& r : s) out.emplace_back(r.first, r.end);
  return out;
}

TEST(FendixMomentFigure, SegmentsSplitAtTheLevelsWithinTheTable) {
  // Rows at -1.0, -1.5 ... -5.0 (indices 0 to 8).
  const moment_table m = table_of({-1.0, -1.5, -2.0, -2.5, -3.0, -3.5, -4.0, -4.5, -5.0});
  const struct {
    const char* what;
    std::vector<double> levels;
    std::vector<std::pair<int, int>> expect;
  } cases[] = {
      // The sample: H2.3 = 0.0 above the first row splits nothing.
      {"level above the table", {0.0}, {{0, 9}}},
      {"level at the first row", {-1.0}, {{0, 9}}},
      {"level below the last row", {-6.0}, {{0, 9}}},
      {"one split", {-2.2}, {{0, 3}, {2, 9}}},
      // Segments of one, two and three rows between close levels: the one-row segment
      // [0, 1) is skipped and the next starts at its row, never before row 0; then [0, 2),
      // [1, 4) and the rest.
      {"one, two and three rows", {-1.2, -1.7, -2.7}, {{0, 2}, {1, 4}, {3, 9}}},
      {"two levels within one interval", {-1.6, -1.8}, {{0, 2}, {1, 9}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pairs(moment_segments(m, c.levels)), c.expect) << c.what;
  }
}

fs::path fresh(const std::string& name) {
  const fs::path d = fs::temp_directory_path() /
                     ("krq_fendix_figure_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// A table from -1.0 to -5.0 with its maximum 40.0 at -3.0: scale step 10, k = 5, R = 50,
// X = 36 units per kN·m, Y = 1250 units per metre.
TEST(FendixMomentFigure, LinesOfASmallTableMappedByHand) {
  const fs::path dir = fresh("small");
  moment_table m;
  for (int k = 0; k <= 8; ++k) {
    const double z = -1.0 - 0.5 * k;
    const double d = 0.5 * k;
    m.points.push_back({z, 0.0, 40.0 - 10.0 * (d - 2.0) * (d - 2.0)});
  }
  m.n = 9;
  m.points.push_back({-3.0, 0.0, 40.0});
  m.points.push_back({-5.0, 0.0, 0.0});
  m.last = 9;
  m.spare = 10;
  frame::set_reference_level(-1.0);
  {
    report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
    write_moment_figure(out, 1, m, {0.0}, load_table{}, dir);
    out.close();
  }
  const auto fig = report::read_figure_file(dir / "ZM_ZMT01.PZK");
  ASSERT_TRUE(fig.has_value());
  EXPECT_TRUE(fig->findings.empty());
  EXPECT_EQ(fig->size_first, 46);
  EXPECT_EQ(fig->size_second, 64);
  auto has = [&](char letter, std::vector<long long> fields) {
    for (const auto& c : fig->commands) {
      if (c.letter == letter && c.fields == fields) return true;
    }
    return false;
  };
  EXPECT_TRUE(has('L', {100, 300, 4000, 300, 0, 3}));
  EXPECT_TRUE(has('L', {100, 500, 4000, 500, 0, 3}));
  // First tick: v = 50 at x = 250; its label "50.00" (5 characters) at 250 - 75.
  EXPECT_TRUE(has('L', {250, 850, 250, 830, 0, 2}));
  EXPECT_TRUE(has('K', {175, 818, 60, 60, 0, 2}));
  // Mmax 40 at -3.0: x = 250 + 10 × 36 = 610, y = 1000 + 2 × 1250 = 3500; leader right.
  // The label "Mmax=    40.000(kN･m/m)" is 23 half-width places of 30 units, 60 units clear
  // of the point: a rule of 60 + 690 = 750 ends where the label ends.
  EXPECT_TRUE(has('L', {610, 3500, 1360, 3500, 0, 2}));
  EXPECT_TRUE(has('K', {670, 3488, 60, 60, 0, 2}));
  auto text_of = [&](std::vector<long long> fields) {
    for (const auto& c : fig->commands) {
      if (c.letter == 'K' && c.fields == fields) return c.text;
    }
    return std::string();
  };
  EXPECT_EQ(text_of({670, 3488, 60, 60, 0, 2}), "Mmax=    40.000(kN･m/m)");
  // The moment axis carries its unit, above the tick labels and clear of the title rule,
  // ending on the axis's end at 3850: 22 half-width places of 30 units from 3190.
  EXPECT_EQ(text_of({3190, 720, 60, 60, 0, 2}), "曲げモーメント(kN･m/m)");
  // The first piece: from the first row (moment 0 at -1.0: x = 2050, y = 1000) to 0.05 m
  // down, where the parabola gives 40 - 10 × 1.95² = 1.975: x = 250 + trunc(48.025 × 36).
  EXPECT_TRUE(has('L', {2050, 1000, 250 + static_cast<long long>(48.025 * 36), 1062, 0, 3}));
  // The bottom level is labelled once.
  int bottom = 0;
  for (const auto& c : fig->commands) bottom += c.letter == 'K' && c.text == "-5.000";
  EXPECT_EQ(bottom, 1);
  // Every point within the frame.
  for (const auto& c : fig->commands) {
    if (c.letter != 'L') continue;
    for (int j : {0, 2}) EXPECT_TRUE(c.fields[j] >= 100 && c.fields[j] <= 4000) << c.line;
    for (int j : {1, 3}) EXPECT_TRUE(c.fields[j] >= 300 && c.fields[j] <= 6200) << c.line;
  }
  fs::remove_all(dir);
}

// A table whose first and last levels coincide has no vertical scale.
TEST(FendixMomentFigure, TableWithoutHeightStopsWithTheScaleError) {
  const fs::path dir = fresh("flat");
  moment_table m = table_of({-2.0, -2.0});
  frame::BoxRecorder boxes;
  report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
  EXPECT_THROW(write_moment_figure(out, 0, m, {0.0}, load_table{}, dir), frame::EngineStop);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  fs::remove_all(dir);
}

// Repeated depths among four points and a short segment of no height draw no polynomial
// through a division by zero: every coordinate stays finite and in the frame.
TEST(FendixMomentFigure, RepeatedDepthsDrawStraightPieces) {
  const fs::path dir = fresh("repeated");
  moment_table m;
  for (double z : {-1.0, -2.0, -2.0, -3.0, -4.0, -4.0, -4.0, -5.0}) {
    m.points.push_back({z, 0.0, 5.0 * (z + 1.0)});
  }
  m.n = 8;
  m.points.push_back({-5.0, 0.0, -20.0});
  m.points.push_back({-5.0, 0.0, 0.0});
  m.last = 8;
  frame::set_reference_level(-1.0);
  {
    report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
    write_moment_figure(out, 0, m, {-3.9, -4.0}, load_table{}, dir);
    out.close();
  }
  const auto fig = report::read_figure_file(dir / "ZM_ZMT00.PZK");
  ASSERT_TRUE(fig.has_value());
  EXPECT_TRUE(fig->findings.empty());
  int pieces = 0;
  for (const auto& c : fig->commands) {
    if (c.letter != 'L' || c.fields[5] != 3 || c.fields[1] < 1000) continue;
    ++pieces;
    for (int j : {0, 2}) EXPECT_TRUE(c.fields[j] >= 100 && c.fields[j] <= 4000) << c.line;
  }
  EXPECT_GT(pieces, 70);  // 4 m in 0.05 m pieces
  // The negative maximum: leader and label to its left, the rule 750 long as above.
  bool left = false;
  for (const auto& c : fig->commands) {
    if (c.letter == 'L' && c.fields[4] == 0 && c.fields[5] == 2 && c.fields[2] == c.fields[0] - 750) left = true;
  }
  EXPECT_TRUE(left);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace krq::embedment_report

namespace krq::embedment_report {
namespace {

// The fixed explanation figure: its head, its size and its drawing as laid out by hand.
TEST(FendixExplanationFigure, FixedDrawing) {
  const fs::path dir = fresh("explanation");
  write_explanation_figure(dir);
  const auto bytes = platform::read_bytes(dir / "FRE_NEI.PZK").value_or("");
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n", bytes.find("\r\n") + 2) + 2),
            platform::to_cp932("FRE_NEI.PZK  説明図\r\n46 23\r\n"));
  const auto fig = report::read_figure_file(dir / "FRE_NEI.PZK");
  ASSERT_TRUE(fig.has_value());
  EXPECT_TRUE(fig->findings.empty());
  auto has = [&](char letter, std::vector<long long> fields, const std::string& text = "") {
    for (const auto& c : fig->commands) {
      if (c.letter == letter && c.fields == fields && (text.empty() || c.text == text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(has('L', {2000, 300, 2000, 2200, 0, 3}));      // the sheet pile
  EXPECT_TRUE(has('L', {700, 1600, 3150, 1600, 3, 3}));      // the balance level, dash-dot
  EXPECT_TRUE(has('L', {1500, 1200, 2000, 1600, 2, 3}));     // dotted
  // Hung under the dash-dot balance level, clear of it.
  EXPECT_TRUE(has('K', {700, 1680, 60, 60, 0, 2}, "Ｍp＝Ｆ･Ｍa"));
  EXPECT_TRUE(has('Y', {3400, 1200, 3400, 2200, 30, 20, 2}));  // h, arrows at both ends
  EXPECT_TRUE(has('Y', {2650, 1450, 2450, 1450, 30, 20, 1}));  // force Sa2
  EXPECT_TRUE(has('K', {2490, 1530, 60, 60, 0, 2}, "Ｓa2"));  // under its arrow, clear of it
  int lines = 0, texts = 0, arrows = 0;
  for (const auto& c : fig->commands) {
    lines += c.letter == 'L';
    texts += c.letter == 'K';
    arrows += c.letter == 'Y';
  }
  EXPECT_EQ(lines, 12);
  EXPECT_EQ(arrows, 10);
  EXPECT_EQ(texts, 17);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace krq::embedment_report
