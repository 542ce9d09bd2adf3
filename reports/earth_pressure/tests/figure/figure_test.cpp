// The earth-pressure figure on a small record worked by hand: the scales, the axis and one
// intensity point, the level column, the residual-water outline and the scale errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/pressure_report/figure.hpp"
#include "krq/report/format.hpp"
#include "krq/report/reader.hpp"

using namespace krq;
using namespace krq::pressure_report;

namespace {

pressure_side_row row(double top, double bottom, double p_top, double p_bottom) {
  pressure_side_row r;
  r.soil_kind = 1;
  r.B = {top, bottom};
  r.P = {p_top, p_bottom};
  return r;
}

pressure_side_record side(std::vector<pressure_side_row> rows, int c3) {
  pressure_side_record s;
  s.rows = std::move(rows);
  s.c1 = static_cast<int>(s.rows.size());
  s.c3 = c3;
  return s;
}

// Deck bottom at +1.0, L.W.L. 0.0 (s3), R.W.L. +0.5 (s4), residual water 5.0 kN/m².
pressure_report_header header() {
  pressure_report_header h;
  h.t1 = 1.0;
  h.s3 = 0.0;
  h.s4 = 0.5;
  h.s5 = 5.0;
  return h;
}

pressure_side_record active() {
  auto a = side({row(1.0, 0.0, 0.0, 10.0), row(0.0, -4.0, 10.0, 30.0)}, 0);
  a.rows[1].Q = {0.0, 5.0};
  return a;
}

pressure_side_record passive() { return side({row(-2.0, -4.0, 0.0, 50.0)}, 0); }

std::string stop_text(const std::function<void()>& f) {
  frame::BoxRecorder boxes;
  try {
    f();
  } catch (const frame::EngineStop&) {
    return boxes.last_text();
  }
  ADD_FAILURE() << "the program went on";
  return {};
}

}  // namespace

TEST(PressureFigure, ScalesAndPointsByHand) {
  const auto h = header();
  const auto s = compute_pressure_figure_scale(h, active(), passive());
  // Extent along x: passive −50 … active 30 + 5 = 35, 85 wide; along z: +1.0 … −4.0.
  EXPECT_DOUBLE_EQ(s.kx, 3540.0 / 85.0);
  EXPECT_DOUBLE_EQ(s.ky, 2900.0 / 5.0);
  // Centre of the pressures (−50 + 30) / 2 = −10; the residual water takes 5 of the 85.
  EXPECT_DOUBLE_EQ(s.pc, -10.0);
  EXPECT_DOUBLE_EQ(s.zc, -1.5);
  const double u = (85.0 - 5.0) * 3540.0 / 85.0;
  EXPECT_NEAR(s.ox, 730.0 + u / 2.0, 1e-9);
  report::Figure f("DOATU_Z0.PZK", "c", 67);
  set_pressure_figure_layout(f.layout());
  const auto pts = compute_pressure_figure_points(h, active(), passive(), s, f);
  // Axis top: x = (0 + 10)·kx + ox = 416.47 + 2395.88 → 2812, y = (−1.5 − 1.0)·580 + 2050 = 600.
  EXPECT_EQ(pts.axis_top.x, 2812);
  EXPECT_EQ(pts.axis_top.y, 600);
  EXPECT_EQ(pts.axis_bottom.y, 3500);
  // The active bottom of row 1, 30 at −4.0: x = 40·kx + ox = 1665.88 + 2395.88 → 4061.
  EXPECT_EQ(pts.active[1].bottom.x, 4061);
  EXPECT_EQ(pts.active[1].bottom.y, 3500);
  // Written turned: (x, y) at (y, 5900 − x).
  f.draw_world_line(pts.axis_top, pts.axis_bottom);
  EXPECT_NE(f.bytes().find("L  600 3088 3500 3088 0 2\r\n"), std::string::npos);
}

TEST(PressureFigure, TheLevelColumnStartsAtTheFirstPrintedRow) {
  auto h = header();
  h.s3 = -1.0;
  // Row 0 lies above the deck bottom; row 1 has its figure point at +0.5.
  auto a = side({row(2.0, 1.0, 0, 0), row(1.0, 0.0, 0, 10), row(0.0, -4.0, 10, 30)}, 1);
  a.rows[1].figure_point_switch = 1;
  a.rows[1].Y = 0.5;
  const auto p = side({row(0.0, -2.0, 0, 0), row(-2.0, -4.0, 0, 50)}, 1);
  EXPECT_EQ(figure_levels(h, a, p), (std::vector<double>{1.0, 0.5, 0.0, -1.0, -2.0, -4.0}));
}

TEST(PressureFigure, ResidualWaterClosesWithoutTheCornerWhenTheDeckIsLow) {
  report::Chapter chapter("DQBL1001.PDT", "t", frame::RunInfo{});
  auto h = header();
  h.t1 = -0.5;  // deck bottom below the L.W.L.: no corner at s3
  h.s4 = 0.5;
  auto a = side({row(-0.5, -4.0, 0.0, 30.0)}, 0);
  report::Figure f("DOATU_Z0.PZK", "c", 67);
  set_pressure_figure_layout(f.layout());
  const auto s = compute_pressure_figure_scale(h, a, passive());
  const auto pts = compute_pressure_figure_points(h, a, passive(), s, f);
  const std::size_t before = f.bytes().size();
  draw_residual_water_diagram(f, h, pts);
  const auto lines = f.bytes().substr(before);
  auto line = [&](report::IntPoint from, report::IntPoint to) {
    const auto ta = f.turned(from.x, from.y);
    const auto tb = f.turned(to.x, to.y);
    return report::cp932f("L %4d %4d %4d %4d 0 2\r\n", f.unit(ta.x), f.unit(ta.y), f.unit(tb.x),
                          f.unit(tb.y));
  };
  const auto* W = pts.W;
  EXPECT_EQ(lines.substr(0, lines.find("K ")),
            line(W[0], W[1]) + line(W[4], W[5]) + line(W[1], W[5]) + line(W[0], W[4]));
  EXPECT_EQ(pts.W[0].y, pts.W[1].y);
}

TEST(PressureFigure, ZeroExtentsStopWithTheScaleErrors) {
  const auto h = header();
  auto flat = side({row(1.0, -4.0, 0.0, 0.0)}, 0);
  EXPECT_EQ(stop_text([&] { compute_pressure_figure_scale(h, flat, side({}, 0)); }),
            "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
  EXPECT_EQ(stop_text([&] { compute_pressure_figure_scale(h, side({}, 0), side({}, 0)); }),
            "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
  auto thin = side({row(1.0, 1.0, 0.0, 10.0)}, 0);
  EXPECT_EQ(stop_text([&] { compute_pressure_figure_scale(h, thin, side({}, 0)); }),
            "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
}

TEST(PressureFigure, AWholeFigurePassesTheCheckAndIsNamedInTheChapter) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("krq_vornik_fig_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  report::Chapter chapter("DQBL1001.PDT", "t", frame::RunInfo{}, dir);
  write_pressure_figure(chapter, 0, header(), active(), passive());
  chapter.close();
  for (const auto& f : report::check(dir / "DQBL1001.PDT")) ADD_FAILURE() << report::to_string(f);
  const auto fig = report::read_figure_file(dir / "DOATU_Z0.PZK").value();
  EXPECT_EQ(fig.caption, "土圧・残留水圧図[常  時]");
  // The intensity labels: " pa=" on the active side, " pp=" on the passive, " pw=" for the
  // residual water; a jump at a boundary gives a stacked pair.
  int pa = 0, pp = 0, pw = 0;
  for (const auto& c : fig.commands) {
    if (c.letter != 'K') continue;
    pa += c.text.rfind(" pa=", 0) == 0;
    pp += c.text.rfind(" pp=", 0) == 0;
    pw += c.text.rfind(" pw=", 0) == 0;
  }
  EXPECT_EQ(pa, 3);  // 0.000, the boundary 10.000 once (no jump), 30.000
  EXPECT_EQ(pp, 2);
  EXPECT_EQ(pw, 3);  // at W1, W3 (deck bottom above the L.W.L.) and W5
  std::filesystem::remove_all(dir);
}
