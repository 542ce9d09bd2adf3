// The design-conditions figure on small projects worked by hand: the scale and origin from
// the extents, the paper points of the levels and their crossings with the outline, and
// the drawing commands of each element, read back through the report library's reader.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/design_conditions/design_conditions.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/report/reader.hpp"

namespace krq::design_conditions {
namespace {

using checklist::SoilLayer;
using test::Folder;

SoilLayer sand(double level, double gamma, double gamma_sat, double phi) {
  SoilLayer l;
  l.level = level;
  l.gamma = gamma;
  l.gamma_t = gamma_sat;
  l.phi = phi;
  return l;
}

SoilLayer clay(double level, double gamma, double gamma_sat, double c0, double k) {
  SoilLayer l = sand(level, gamma, gamma_sat, 0.0);
  l.c0 = c0;
  l.k = k;
  return l;
}

// A deck 6 m wide and 3 m high from x = 0, the sheet pile 1 m behind its front, and a
// deleted segment from the deck's land-side foot to (8, 1) that still bounds the outline.
ProjectInputs small_project(double lower_limit) {
  ProjectInputs in;
  auto& b = in.basic;
  b.case_count = 1;
  b.ground_top = 3;
  b.sheet_pile_top = 2;
  b.deck_top = 3;
  b.deck_bottom = 0;
  b.seabed_level = -6;
  b.pressure_lower_limit = lower_limit;
  b.hwl = 1.5;
  b.lwl = 0;
  b.rwl = 0.5;
  b.water_unit_weight = 10.1;
  in.sheet_pile.deck_front_distance = 1;
  in.structure.points = {{1, 0, 3}, {2, 6, 3}, {3, 6, 0}, {4, 0, 0}, {5, 8, 1}};
  in.structure.segments = {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 3, 0}, {0, 2, 4}};
  in.soil.active = {sand(3, 18, 20, 30), clay(-6, 17, 19, 20, 1.5)};
  in.soil.passive = {sand(-6, 18, 20, 35)};
  in.piles.kind = 4;
  checklist::PileRow row;
  row.distance = 2;
  row.batter = 10;
  in.piles.rows = {row};
  return in;
}

// The scale and the paper points worked out from the formulas of the layout.
struct Hand {
  double s, x0, y0;
  int X(double x) const { return static_cast<int>(std::trunc((x - x0) * s + 1950)); }
  int Y(double y) const { return static_cast<int>(std::trunc((y0 - y) * s + 3100)); }
};

Hand hand_scale(double xmin, double xmax, double ymin, double ymax, double distance,
                double rwl_label_bytes) {
  const double l = 2 * 75 + rwl_label_bytes * 75 / 2 + 3 * 75;
  const double w = xmax - xmin, h = ymax - ymin;
  double s;
  if (w == 0) s = 5000 / h;
  else if (h == 0) s = (3700 - l) / w;
  else s = std::min((3700 - l) / w, 5000 / h);
  return {s, xmin + distance, (ymax + ymin) / 2 + 100 / s};
}

report::FigureRecord drawn(const ProjectInputs& in, const std::string& name) {
  Folder dir("dc_fig_" + name);
  frame::BoxRecorder boxes;
  EXPECT_EQ(write_design_conditions_figure(in, dir.path()), 0);
  for (const auto& f : report::check(dir / "SJOKEN.PZK")) ADD_FAILURE() << report::to_string(f);
  auto rec = report::read_figure_file(dir / "SJOKEN.PZK");
  EXPECT_TRUE(rec.has_value());
  return rec.value_or(report::FigureRecord{});
}

bool has(const report::FigureRecord& f, char letter, std::vector<long long> fields) {
  for (const auto& c : f.commands) {
    if (c.letter == letter && c.fields == fields) return true;
  }
  return false;
}

// The position of the text box holding the text, or {-1, -1}.
std::pair<long long, long long> text_box(const report::FigureRecord& f, const std::string& text) {
  for (const auto& c : f.commands) {
    if (c.letter == 'K' && c.text == text) return {c.fields[0], c.fields[1]};
  }
  return {-1, -1};
}

int count(const report::FigureRecord& f, char letter) {
  int n = 0;
  for (const auto& c : f.commands) n += c.letter == letter;
  return n;
}

TEST(DesignConditionsFigure, TheScaleIsSetByTheWidthOrByTheHeight) {
  // "R.W.L. +0.500" is 13 bytes. Lower limit −12: height 15 governs; −8: width 8 governs.
  for (double lower : {-12.0, -8.0}) {
    SCOPED_TRACE(lower);
    const ProjectInputs in = small_project(lower);
    FigureTransform t;
    ASSERT_TRUE(choose_figure_scale(in, t));
    const Hand h = hand_scale(0, 8, lower, 3, 1, 13);
    EXPECT_NEAR(t.s, h.s, 1e-9);
    EXPECT_NEAR(t.s, lower == -12.0 ? 5000.0 / 15 : (3700 - 862.5) / 8, 1e-9);
    EXPECT_NEAR(t.x0, 1.0, 1e-12);
    EXPECT_NEAR(t.y0, h.y0, 1e-9);
    EXPECT_EQ(t.xmin, 0.0);
    EXPECT_EQ(t.ymax, 3.0);
  }
}

TEST(DesignConditionsFigure, LevelsStartWhereTheyLeaveTheOutline) {
  const ProjectInputs in = small_project(-12);
  // Ground at +3 leaves the deck top at its land-side corner x = 6; R.W.L. +0.5 crosses
  // the deleted segment at x = 7 after the deck's land face at 6; −6 meets nothing and
  // starts at the sheet pile; H.W.L. +1.5 toward the sea meets the deck front.
  EXPECT_DOUBLE_EQ(find_outline_crossing(in, +1, 1, 3), 6);
  EXPECT_DOUBLE_EQ(find_outline_crossing(in, +1, 1, 0.5), 7);
  EXPECT_DOUBLE_EQ(find_outline_crossing(in, +1, 1, -6), 1);
  EXPECT_NEAR(find_outline_crossing(in, -1, 1, 1.5), 0, 1e-12);
}

TEST(DesignConditionsFigure, TheSmallProjectIsDrawnCommandByCommand) {
  const ProjectInputs in = small_project(-12);
  const Hand h = hand_scale(0, 8, -12, 3, 1, 13);
  const auto f = drawn(in, "small");
  EXPECT_EQ(f.head_name, "SJOKEN.PZK");
  EXPECT_EQ(f.caption, "設計条件図");
  EXPECT_EQ(f.size_first, 46);
  EXPECT_EQ(f.size_second, 67);
  EXPECT_TRUE(has(f, 'Q', {0, 0, 3900, 5900, 0, 3}));
  EXPECT_EQ(text_box(f, "（設計条件図）"), std::make_pair(100LL, 225LL));
  // Sheet pile, from its top to the lower limit.
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(2), h.X(1), h.Y(-12), 0, 2}));
  // Ground from the land-side corner of the deck; its label and hatch near the right edge.
  EXPECT_TRUE(has(f, 'L', {h.X(6), h.Y(3), 3800, h.Y(3), 0, 2}));
  EXPECT_EQ(text_box(f, "+3.00"), std::make_pair(3800LL - 150 - 187, (long long)h.Y(3)));
  EXPECT_TRUE(has(f, 'L', {3330, h.Y(3), 3310, h.Y(3) + 50, 0, 2}));
  // Land-side levels: −6 from the sheet pile, the lower limit below it; not the first top.
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-6), 3800, h.Y(-6), 0, 2}));
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-12), 3800, h.Y(-12), 0, 2}));
  EXPECT_EQ(text_box(f, "-6.00"), std::make_pair(3800LL - 150 - 187, (long long)h.Y(-6)));
  EXPECT_EQ(text_box(f, "-12.00"), std::make_pair(3800LL - 150 - 225, (long long)h.Y(-12)));
  // The first land layer's label: within the layer (Y(3) to Y(−6)), on the land side of the
  // sheet pile and inside the frame; the angle 1.5 characters below. γ' is the one the earth
  // pressures take, γsat less 10.0 (20 − 10.0), though the project's water weighs 10.1.
  {
    const auto g = text_box(f, "γ =  18.000,γ'=  10.000");
    const auto a = text_box(f, "φ =  30.0ﾟ");
    EXPECT_GT(g.first, h.X(1));
    EXPECT_LE(g.first + 25 * 35, 3800);
    EXPECT_GT(g.second - 75, h.Y(3));
    EXPECT_LT(a.second, h.Y(-6));
    EXPECT_EQ(a.first, g.first);
    EXPECT_EQ(a.second - g.second, 105);
  }
  // The cohesive layer: c = K·Z + C0.
  EXPECT_NE(text_box(f, "ｃ =   1.500・Ｚ+  20.000").first, -1);
  // Sea side: the layer top at −6 is not drawn, the lower limit is, labelled at x 250.
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-12), 100, h.Y(-12), 0, 2}));
  EXPECT_NE(text_box(f, "γ =  18.000,γ'=  10.000").first, -1);
  // Seabed: flat, unturned hatch at x 250, its label at 137 and no level line.
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-6), 100, h.Y(-6), 0, 2}));
  EXPECT_TRUE(has(f, 'L', {250, h.Y(-6), 230, h.Y(-6) + 50, 0, 2}));
  EXPECT_EQ(text_box(f, "D.L. -6.00"), std::make_pair(137LL, (long long)h.Y(-6)));
  EXPECT_FALSE(has(f, 'L', {100 + 150 + 375, h.Y(-6), 100, h.Y(-6), 0, 2}));
  // R.W.L. from x = 7. Set at the end of its line, "R.W.L. +0.50" would run through the
  // deck's land face at X(6): the name stands over the line and the value under it, beyond
  // the face.
  EXPECT_TRUE(has(f, 'L', {h.X(7), h.Y(0.5), 3800, h.Y(0.5), 0, 2}));
  EXPECT_EQ(text_box(f, "R.W.L. +0.50").first, -1);
  const auto name = text_box(f, "R.W.L."), value = text_box(f, "+0.50");
  EXPECT_GT(name.first, h.X(6));
  EXPECT_EQ(value.first, name.first);
  EXPECT_EQ(name.second, h.Y(0.5) - 10);
  EXPECT_EQ(value.second, h.Y(0.5) + 90);
  // By hand: the face at (6 − 1)·s + 1950 = 3616.7; the texts would start 80 + 72.5 beyond
  // it, at 3769.2, but "R.W.L." (6 bytes of 35) must end by 3880, a clear gap inside the
  // frame: 3670, the mark 72.5 before them.
  {
    const double face = (6 - h.x0) * h.s + 1950;
    EXPECT_NEAR(face, 3616.67, 0.01);
    const double x_text = std::min(face + 80 + 72.5, 3880.0 - 6 * 35);
    EXPECT_EQ(x_text, 3670.0);
    EXPECT_EQ(name.first, 3670);
    const long long mark = 3597;
    EXPECT_TRUE(has(f, 'L', {mark, h.Y(0.5), mark - 25, h.Y(0.5) - 50, 0, 2}));
  }
  // H.W.L. from the deck front, mark at 250, label at 362.
  EXPECT_TRUE(has(f, 'L', {h.X(0), h.Y(1.5), 100, h.Y(1.5), 0, 2}));
  EXPECT_TRUE(has(f, 'L', {175, h.Y(1.5) + 10, 325, h.Y(1.5) + 10, 0, 2}));
  EXPECT_EQ(text_box(f, "H.W.L. +1.50"), std::make_pair(362LL, (long long)h.Y(1.5)));
  // Deck leaders: half of ("+3.000" + 2) × 75 = 300 to the left of the deck front.
  const double front = (0 - h.x0) * h.s + 1950;
  EXPECT_TRUE(has(f, 'L', {h.X(0), h.Y(3), (long long)std::trunc(front - 300), h.Y(3), 0, 2}));
  EXPECT_EQ(text_box(f, "+0.00").second, h.Y(0));
  // Outline: the four live segments, not the deleted one.
  EXPECT_TRUE(has(f, 'L', {h.X(0), h.Y(3), h.X(6), h.Y(3), 0, 2}));
  EXPECT_TRUE(has(f, 'L', {h.X(0), h.Y(0), h.X(0), h.Y(3), 0, 2}));
  EXPECT_FALSE(has(f, 'L', {h.X(6), h.Y(0), h.X(8), h.Y(1), 0, 2}));
  // The inclined pile 2 m behind the deck front, 5 m long, leaning landward by 10°.
  const double lean = std::tan(10 * std::numbers::pi / 180) * 5 * h.s;
  EXPECT_TRUE(has(f, 'L', {h.X(2), h.Y(0), (long long)std::trunc(h.X(2) + lean), h.Y(-5), 3, 1}));
  // One case and no surcharge: no arrow.
  EXPECT_EQ(count(f, 'Y'), 0);
}

TEST(DesignConditionsFigure, ASlopingSeabedTurnsItsHatchAndGetsALevelLine) {
  ProjectInputs in = small_project(-12);
  in.basic.seabed_slope = 10;
  const Hand h = hand_scale(0, 8, -12, 3, 1, 13);
  const auto f = drawn(in, "slope");
  const double th = 10 * std::numbers::pi / 180;
  const double y = h.Y(-6);
  const double y_end = y + std::tan(th) * (h.X(1) - 100);
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-6), 100, (long long)std::trunc(y_end), 0, 2}));
  EXPECT_TRUE(has(f, 'L', {100 + 150 + 375, h.Y(-6), 100, h.Y(-6), 0, 2}));
  // The hatch's first stroke starts at its turned origin.
  const long long hx = (long long)std::trunc(100 + 150 * std::cos(th));
  const long long hy = (long long)std::trunc(y_end - 150 * std::sin(th));
  bool found = false;
  for (const auto& c : f.commands) {
    if (c.letter == 'L' && c.fields[0] == hx && c.fields[1] == hy) found = true;
  }
  EXPECT_TRUE(found);
}

TEST(DesignConditionsFigure, TheSurchargeFollowsTheCases) {
  struct Case {
    int cases;
    double normal, seismic;
    bool drawn;
  };
  for (const Case c : {Case{1, 0.0, 5.0, false}, Case{2, 0.0, 5.0, true}, Case{1, 7.5, 0.0, true}}) {
    SCOPED_TRACE(c.cases * 100 + c.normal);
    ProjectInputs in = small_project(-12);
    in.basic.case_count = c.cases;
    in.basic.surcharge = {c.normal, c.seismic};
    in.basic.surcharge_start_x = 6;
    const Hand h = hand_scale(0, 8, -12, 3, 1, 13);
    const auto f = drawn(in, "surcharge_" + std::to_string(c.cases));
    if (!c.drawn) {
      EXPECT_EQ(count(f, 'Y'), 0);
      continue;
    }
    const long long xs = h.X(6), ys = h.Y(3);
    EXPECT_TRUE(has(f, 'Y', {xs, ys - 200, xs, ys, 30, 20, 1}));
    EXPECT_TRUE(has(f, 'L', {xs, ys - 200, 3800, ys - 200, 0, 1}));
    EXPECT_EQ(count(f, 'Y'), 1 + (3800 - xs) / 100);
    // 20 bytes, 18 printed: the "\U2" pair prints as one raised character. The values stand
    // 8 above the load line, clear of it.
    if (c.cases == 2) {
      EXPECT_EQ(text_box(f, "ｗ'=   5.000 kN/m\\U2"), std::make_pair(3800LL - 675, ys - 208));
      EXPECT_EQ(text_box(f, "ｗ =   0.000 kN/m\\U2"), std::make_pair((long long)std::trunc(3800 - 1350 - 37.5), ys - 208));
    } else {
      EXPECT_EQ(text_box(f, "ｗ =   7.500 kN/m\\U2"), std::make_pair(3800LL - 675, ys - 208));
    }
  }
}

TEST(DesignConditionsFigure, TwentyLayersASideKeepTheirLowerLimitLine) {
  ProjectInputs in = small_project(-30);
  in.soil.active.clear();
  in.soil.passive.clear();
  for (int i = 0; i < 20; ++i) {
    in.soil.active.push_back(sand(3 - i, 18, 20, 30));
    in.soil.passive.push_back(sand(-6 - i, 18, 20, 30));
  }
  const Hand h = hand_scale(0, 8, -30, 3, 1, 13);
  const auto f = drawn(in, "twenty");
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-30), 3800, h.Y(-30), 0, 2}));
  EXPECT_TRUE(has(f, 'L', {h.X(1), h.Y(-30), 100, h.Y(-30), 0, 2}));
  int friction_labels = 0;
  for (const auto& c : f.commands) friction_labels += c.letter == 'K' && c.text == "φ =  30.0ﾟ";
  EXPECT_EQ(friction_labels, 40);
}

TEST(DesignConditionsFigure, AnOutlineOfOneXIsScaledByItsHeight) {
  ProjectInputs in = small_project(-12);
  in.structure.points = {{1, 2, 3}, {2, 2, 0}};
  in.structure.segments = {{1, 0, 1}};
  FigureTransform t;
  ASSERT_TRUE(choose_figure_scale(in, t));
  EXPECT_NEAR(t.s, 5000.0 / 15, 1e-9);
  const auto f = drawn(in, "one_x");
  EXPECT_EQ(f.findings.size(), 0u);
}

TEST(DesignConditionsFigure, NoExtentAtAllCannotBeScaled) {
  ProjectInputs in;
  in.structure.points = {{1, 0, 0}};
  FigureTransform t;
  EXPECT_FALSE(choose_figure_scale(in, t));
}

bool crosses(const report::FigureCommand& l, const test::LabelBox& b) {
  const double x1 = static_cast<double>(l.fields[0]), y1 = static_cast<double>(l.fields[1]);
  const double x2 = static_cast<double>(l.fields[2]), y2 = static_cast<double>(l.fields[3]);
  for (int i = 0; i <= 200; ++i) {
    const double x = x1 + (x2 - x1) * i / 200, y = y1 + (y2 - y1) * i / 200;
    if (x > static_cast<double>(b.x1) && x < static_cast<double>(b.x2) &&
        y > static_cast<double>(b.y1) && y < static_cast<double>(b.y2)) {
      return true;
    }
  }
  return false;
}

TEST(DesignConditionsFigure, NoLabelCoversAnotherALineOrTheFrame) {
  struct Case {
    const char* name;
    void (*change)(ProjectInputs&);
  };
  const Case cases[] = {
      {"small", [](ProjectInputs&) {}},
      {"wide", [](ProjectInputs& in) { in.basic.pressure_lower_limit = -8; }},
      // The sheet pile near the sea-side edge leaves the sea-side layers a narrow band.
      {"narrow_sea", [](ProjectInputs& in) { in.sheet_pile.deck_front_distance = 0.2; }},
      // Loads on the ground in both cases, piles under the whole deck.
      {"loaded_piled", [](ProjectInputs& in) {
         in.basic.case_count = 2;
         in.basic.surcharge = {10, 5};
         in.basic.surcharge_start_x = 0;
         checklist::PileRow r;
         r.distance = 1.5;
         r.batter = 0;
         in.piles.rows = {r, r, r, r};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectInputs in = small_project(-12);
    c.change(in);
    const auto f = drawn(in, c.name);
    const auto boxes = test::label_boxes(f);
    ASSERT_GE(boxes.size(), 6u);
    EXPECT_EQ(test::label_faults(boxes), "");
    // The soil labels touch no line: neither the outline, a pile, a level nor an arrow.
    for (const test::LabelBox& b : boxes) {
      if (b.text.rfind("γ =", 0) != 0 && b.text.rfind("φ =", 0) != 0 &&
          b.text.rfind("ｃ =", 0) != 0) {
        continue;
      }
      for (const auto& cmd : f.commands) {
        if ((cmd.letter == 'L' || cmd.letter == 'Y') && cmd.fields[5] != 3) {
          EXPECT_FALSE(crosses(cmd, b)) << b.text << " is crossed by a line from "
                                        << cmd.fields[0] << "," << cmd.fields[1];
        }
      }
    }
  }
}

}  // namespace
}  // namespace krq::design_conditions
