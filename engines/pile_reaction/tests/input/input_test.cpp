// ZEPHAL.CAL and KAJYUU.DAT as the pile-reaction engine reads them: every item lands in
// its field, levels become depths below the deck bottom, the sections are corroded, N is
// derived from cohesion, each pile gets its soil column with its bearing layer, and a bad
// or cut file stops the engine with a box naming what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../test_support.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/pile_reaction/input.hpp"

namespace krq::pile_reaction {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;
using test::expect_stop_containing;
using Lines = std::vector<std::string>;

Lines cal_lines() { return test::fixture_lines("input", "ZEPHAL.CAL"); }

// Index of the n-th line (0-based) after the caption line that contains the text.
std::size_t after(const Lines& lines, const std::string& caption, std::size_t n = 0) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind("$", 0) == 0 && lines[k].find(caption) != std::string::npos) return k + 1 + n;
  }
  ADD_FAILURE() << "no caption " << caption;
  return 0;
}

class ZephalCal : public EngineTest {
 protected:
  pile_input read(const Lines& lines) {
    pile_input in;
    read_pile_input(dir.write("ZEPHAL.CAL", lines), in);
    return in;
  }
  TempDir dir;
};

TEST_F(ZephalCal, EveryItemLandsInItsField) {
  const pile_input in = read(cal_lines());
  const gaibu& g = in.g;
  EXPECT_EQ(g.rounding_rule, 0);
  ASSERT_EQ(in.points.count(), 5);
  EXPECT_DOUBLE_EQ(in.points.x[1], 8.0);
  EXPECT_DOUBLE_EQ(in.points.y[4], 0.5);
  ASSERT_EQ(in.blocks.blocks.size(), 2u);
  EXPECT_EQ(in.blocks.blocks[1].name, "B");
  EXPECT_DOUBLE_EQ(in.blocks.blocks[1].weight[2], 23.0);
  EXPECT_EQ(in.blocks.blocks[1].outline, (std::vector<int>{3, 2, 4})) << "numbers from 0";
  ASSERT_EQ(in.checks.points.size(), 2u);
  EXPECT_EQ(in.checks.points[0].point, 3);
  EXPECT_EQ(in.checks.points[0].blocks, (std::vector<std::string>{"A", "B"}))
      << "no related block named: every block, in block order";
  EXPECT_EQ(in.checks.points[0].action_points, (std::vector<int>{4}));
  EXPECT_EQ(in.checks.points[1].blocks, (std::vector<std::string>{"B"}));
  EXPECT_DOUBLE_EQ(in.checks.points[1].mu, 0.6);

  EXPECT_DOUBLE_EQ(g.E, 2.0e8);
  EXPECT_EQ(g.section_moment, 1);
  EXPECT_DOUBLE_EQ(g.gamma_w, 10.1);
  EXPECT_DOUBLE_EQ(g.qu_divisor, 50.0);
  EXPECT_EQ(g.buckling_length, 1);
  EXPECT_DOUBLE_EQ(g.reference_level, 1.5);
  EXPECT_DOUBLE_EQ(frame::reference_level(), 1.5);
  EXPECT_DOUBLE_EQ(g.slab_width, 8.0);
  EXPECT_DOUBLE_EQ(g.x0, 0.5);
  EXPECT_NEAR(g.rwl_depth, 0.9, 1e-12);
  EXPECT_DOUBLE_EQ(g.cohesion_depth, 11.5);
  EXPECT_EQ(g.case_switch, 2);
  EXPECT_EQ(g.joint_method, 1);
  EXPECT_DOUBLE_EQ(g.corrosion, 1.0) << "0.02 mm a year for 50 years";
  EXPECT_EQ(g.collapse_start, 1);
  EXPECT_DOUBLE_EQ(g.sigma_ck, 24.0);
  EXPECT_EQ(g.method, finite_piles) << "file code 3";
  EXPECT_EQ(g.material, 2);
  EXPECT_EQ(g.installation, 1);
  EXPECT_EQ(g.tip_condition, 2) << "file code 1 (hinged) is held as 2";
  EXPECT_DOUBLE_EQ(g.tau, 15.0);
  EXPECT_EQ(g.joint_reduction, 1);
  EXPECT_DOUBLE_EQ(g.joint_reduction_rate, 80.0);
  EXPECT_EQ(g.axial_spring_rule, 1);
  EXPECT_DOUBLE_EQ(g.deck_front_x, 0.0);
  EXPECT_EQ(g.pile_kind, 1);
  EXPECT_DOUBLE_EQ(g.alpha[0], 0.4);
  EXPECT_DOUBLE_EQ(g.alpha[1], 0.8);
  EXPECT_EQ(g.weight_switch[0], 1);
  EXPECT_EQ(g.weight_switch[1], 0);

  ASSERT_EQ(in.nominal.count(), 2);
  ASSERT_EQ(in.corroded.count(), 2);
  const pile_row& a = in.nominal.rows[0];
  const pile_row& b = in.nominal.rows[1];
  EXPECT_DOUBLE_EQ(a.x, 2.0);
  EXPECT_DOUBLE_EQ(b.x, 5.0) << "distances add up";
  EXPECT_DOUBLE_EQ(b.L, 22.0);
  EXPECT_DOUBLE_EQ(b.D, 0.6);
  EXPECT_DOUBLE_EQ(b.t1, 0.014);
  EXPECT_DOUBLE_EQ(b.t2, 0.010);
  EXPECT_DOUBLE_EQ(b.batter, -10.0) << "stored with the sign reversed";
  EXPECT_DOUBLE_EQ(b.joint_position, 9.0);
  EXPECT_DOUBLE_EQ(b.push_h, 0.6);
  EXPECT_DOUBLE_EQ(b.pw2, 0.009);
  EXPECT_EQ(b.edge_flag, 1);
  EXPECT_EQ(b.coated, 1);
  EXPECT_EQ(a.joined, 0);
  EXPECT_EQ(b.joined, 1) << "two thicknesses";
  EXPECT_EQ(in.corroded.rows[1].joined, 1);
  EXPECT_EQ(g.joined_piles, 1);
  EXPECT_EQ(a.active, 1);
  // Corrosion of 1 mm on each face: D - 2c, t - c.
  EXPECT_DOUBLE_EQ(in.corroded.rows[1].D, 0.598);
  EXPECT_DOUBLE_EQ(in.corroded.rows[1].t1, 0.013);
  EXPECT_DOUBLE_EQ(in.corroded.rows[1].t2, 0.009);
  EXPECT_DOUBLE_EQ(in.corroded.rows[1].x, 5.0);
  // b' = W - x of the last row - D / 2.
  EXPECT_DOUBLE_EQ(g.edge_distance, 8.0 - 5.0 - 0.3);
  ASSERT_EQ(in.tips.size(), 2u);
  EXPECT_DOUBLE_EQ(in.tips[1].v1, 35.0);
  EXPECT_DOUBLE_EQ(in.tips[1].v2, 28.0);
}

struct ColumnExpect {
  std::vector<double> top, thickness, n;
  std::vector<int> method;
  int bearing;
  double bearing_top, bearing_bottom;
};

// Depths below the deck bottom 1.5; N from cohesion c at mid-layer, qu = 2c, N = X 0.001 qu
// with X = 50 and c = C0 + K (z - z0), z0 the depth of level -10 (11.5).
TEST_F(ZephalCal, SoilColumnsAsWorkedByHand) {
  const pile_input in = read(cal_lines());
  const auto n_of = [](double c0, double k, double z) { return 50 * 0.001 * 2 * (c0 + k * (z - 11.5)); };
  const ColumnExpect expect[2] = {
      // Pile 1: the first layer starts above the pile head and is cut there; the qu clay
      // gets N at its mid-depth 9.
      {{0, 6, 12}, {6, 6, 20}, {10, n_of(30, 2, 9), 30}, {2, 1, 2}, 2, 12, 32},
      // Pile 2: a layer whose top lies 0.000005 m above the head is kept from depth 0; two
      // qu clays in a row each take N from their own cohesion (the second one's N of 5 is
      // replaced), and the clay after them with N = 0 takes it from its cohesion too.
      {{0, 4, 8, 12, 16}, {4, 4, 4, 4, 16}, {0, n_of(20, 0, 6), n_of(40, 0, 10), n_of(60, 0, 14), 40},
       {0, 1, 1, 1, 2}, 4, 16, 32},
  };
  for (int p = 0; p < 2; ++p) {
    const kui_dositu& c = in.soil[p];
    const ColumnExpect& e = expect[p];
    ASSERT_EQ(c.count(), static_cast<int>(e.top.size())) << p;
    for (int j = 0; j < c.count(); ++j) {
      EXPECT_NEAR(c.layers[j].top, e.top[j], 1e-9) << p << "," << j;
      EXPECT_NEAR(c.layers[j].thickness, e.thickness[j], 1e-9) << p << "," << j;
      EXPECT_NEAR(c.layers[j].n, e.n[j], 1e-9) << p << "," << j;
      EXPECT_EQ(c.layers[j].k_method, e.method[j]) << p << "," << j;
    }
    EXPECT_DOUBLE_EQ(c.bottom, 32.0);
    EXPECT_EQ(c.bearing_index, e.bearing) << p;
    EXPECT_DOUBLE_EQ(c.bearing_top, e.bearing_top) << p;
    EXPECT_DOUBLE_EQ(c.bearing_bottom, e.bearing_bottom) << p;
    EXPECT_EQ(c.negative_friction, 1) << p;
  }
  EXPECT_EQ(in.soil[1].layers[1].qu_flag, 1);
  EXPECT_EQ(in.soil[1].layers[0].code, no_friction);
  EXPECT_EQ(in.soil[1].layers[1].code, negative_friction);
  EXPECT_DOUBLE_EQ(in.soil[1].layers[0].kh_e0, 25000.0);
}

// Variants of the fixture: a change of one line, and the state it must lead to.
struct Variant {
  const char* name;
  std::function<void(Lines&)> edit;
  std::string text;  // box text; empty: read without a box
};

void set(Lines& l, const std::string& caption, std::size_t n, const std::string& line) {
  l[after(l, caption, n)] = line;
}

TEST_F(ZephalCal, VariantsReachEveryCheck) {
  const std::vector<Variant> variants = {
      {"no block", [](Lines& l) { set(l, "ブロック", 0, " 0 "); },
       "(ERROR)-計算するブロックの個数が０以下です.  n = 0"},
      {"installation 5", [](Lines& l) { set(l, "杭の条件", 4, " 3 2 5 1 0 15 1 80 1"); },
       "(ERROR)-該当する杭の打ち込み方法SWが検索できません."},
      {"tip code 3", [](Lines& l) { set(l, "杭の条件", 4, " 3 2 1 3 0 15 1 80 1"); },
       "(ERROR)-杭先端条件が正しくありません."},
      {"H-section piles", [](Lines& l) { set(l, "杭の条件", 5, " 2 2"); },
       "(ERROR)-杭の種類 2 (Ｈ形鋼杭) の杭反力は計算できません."},
      {"arbitrary piles", [](Lines& l) { set(l, "杭の条件", 5, " 3 2"); },
       "(ERROR)-杭の種類 3 (任意杭) の杭反力は計算できません."},
      {"no pipe pile", [](Lines& l) { set(l, "杭の条件", 5, " 1 0"); },
       "(ERROR)-鋼管杭データが未設定です."},
      {"21 pipe piles", [](Lines& l) { set(l, "杭の条件", 5, " 1 21"); },
       "(ERROR)-ファイル(ZEPHAL.CAL)の鋼管杭の数(21)が範囲(0～20)を超えています."},
      {"negative point count", [](Lines& l) { set(l, "上部工の点", 0, "-1"); },
       "(ERROR)-ファイル(ZEPHAL.CAL)の上部工の点の数(-1)が範囲(0～1073741824)を超えています."},
      {"outline point 9 of 5", [](Lines& l) { set(l, "ブロック", 2, " 1 2 3 9"); },
       "(ERROR)-ファイル(ZEPHAL.CAL)の上部工の点番号(9)が範囲(1～5)にありません."},
      {"direct k without kh",
       [](Lines& l) { set(l, "杭2の土層", 1, " 0 1.500005 0 0 1 1 0 0 0"); },
       "(ERROR)-k値の計算法が０か４でＥまたはＫのインプットがありません."},
      {"no N, no kh, no cohesion", [](Lines& l) { set(l, "杭1の土層", 1, " 0 3 0 0 1 3 0 0 0"); },
       "(ERROR)-k値の計算法が０または４以外でＮ値のインプットもなく粘性土でもありません."},
      {"last layer without N", [](Lines& l) { set(l, "杭1の土層", 3, " 0 -10.5 0 0 3 1 0 50000 0"); },
       "(ERROR)-最終土層のＮ値が０になっています."},
      {"no bearing layer", [](Lines& l) { set(l, "杭1の土層", 3, " 0 -10.5 0 0 1 3 30 0 0"); },
       "(ERROR)-支持層をしめすフラグがありません."},
      {"two bearing layers", [](Lines& l) { set(l, "杭1の土層", 2, " 1 -4.5 30 2 3 6 0 0 1"); },
       "(ERROR)-杭列1の土質に支持層をしめすフラグが２つ以上あります."},
      {"friction code 4", [](Lines& l) { set(l, "杭1の土層", 1, " 0 3 0 0 4 3 10 0 0"); },
       "(ERROR)-杭列1の第1層の負の周面摩擦の区分(4)が正しくありません."},
      {"qu divisor 0", [](Lines& l) { set(l, "杭の条件", 1, " 0 1"); },
       "(ERROR)-qu=N/Xの分母値が0.0のため粘着力からＮ値が計算できません."},
      {"tip above the bearing layer",
       [](Lines& l) { set(l, "鋼管杭", 0, " 2 11.99 600 12 12 1 1 0 0 0.1 0.6 0.5 0.008 0.009 0 0"); },
       "(ERROR)-杭の先端が支持層内に存在しません."},
      {"tip below the bearing layer",
       [](Lines& l) { set(l, "鋼管杭", 0, " 2 32.01 600 12 12 1 1 0 0 0.1 0.6 0.5 0.008 0.009 0 0"); },
       "(ERROR)-杭の先端が支持層内に存在しません."},
      {"tip on the bearing layer's top",
       [](Lines& l) { set(l, "鋼管杭", 0, " 2 12 600 12 12 1 1 0 0 0.1 0.6 0.5 0.008 0.009 0 0"); },
       ""},
      {"tip on the bearing layer's bottom",
       [](Lines& l) { set(l, "鋼管杭", 0, " 2 32 600 12 12 1 1 0 0 0.1 0.6 0.5 0.008 0.009 0 0"); },
       ""},
      {"batter tip beyond the inclined bottom 32 / cos 10",
       [](Lines& l) { set(l, "鋼管杭", 1, " 3 32.5 600 14 10 1 2 10 9 0.1 0.6 0.5 0.008 0.009 1 1"); },
       "(ERROR)-杭の先端が支持層内に存在しません."},
      {"joint at the bearing layer's top 16 / cos 10 (to a micrometre)",
       [](Lines& l) {
         set(l, "鋼管杭", 1, " 3 22 600 14 10 1 2 10 16.246826 0.1 0.6 0.5 0.008 0.009 1 1");
       },
       ""},
      {"joint in the bearing layer",
       [](Lines& l) { set(l, "鋼管杭", 1, " 3 22 600 14 10 1 2 10 16.3 0.1 0.6 0.5 0.008 0.009 1 1"); },
       "(ERROR)-杭の連結位置が支持層に届いています."},
      {"no point at the deck bottom", [](Lines& l) { set(l, "杭の条件", 2, " 2 3 1.4 8 0.5 0.6 -10"); },
       "(ERROR)-棚底面高に上部工の点がないので棚の前面位置が決まりません."},
      {"unclosed quote", [](Lines& l) { set(l, "ブロック", 1, "'A 24 14 24 4 2.25 4"); },
       "(ERROR)-対応する ' がありません."},
      {"inner excavation code 7",
       [](Lines& l) {
         set(l, "杭の条件", 4, " 3 2 2 1 0 15 1 80 1");
         set(l, "支持力", 0, " 7 0");
       },
       "(ERROR)-中堀工法のSWの種類がどれにも該当しません."},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    Lines lines = cal_lines();
    v.edit(lines);
    if (v.text.empty()) {
      EXPECT_NO_THROW(read(lines)) << v.name;
    } else {
      expect_stop([&] { read(lines); }, boxes, v.text);
    }
  }
}

TEST_F(ZephalCal, TheDeckFrontIsTheMostSeawardPointAtTheDeckBottomWhereverItLies) {
  // The deck bottom (+1.5) carries the points 3 and 4 of the outline; the front is the
  // smaller x of the two, however far from the origin the outline is drawn.
  struct Case {
    const char* what;
    const char* p3;
    const char* p4;
    double front;
  };
  const Case cases[] = {
      {"the reference outline", " 8  1.5 ", " 0  1.5 ", 0.0},
      {"far out: 99999.9 and 100000", " 100000  1.5 ", " 99999.9  1.5 ", 99999.9},
      {"farther: 100000 and 100000.1", " 100000.1  1.5 ", " 100000  1.5 ", 100000.0},
      {"on the seaward side of the origin", " -99999.9  1.5 ", " -5  1.5 ", -99999.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lines l = cal_lines();
    l[after(l, "上部工の点", 3)] = c.p3;
    l[after(l, "上部工の点", 4)] = c.p4;
    EXPECT_DOUBLE_EQ(read(l).g.deck_front_x, c.front);
  }
}

TEST_F(ZephalCal, NoCheckPointIsRefused) {
  Lines l = cal_lines();
  const std::size_t k = after(l, "検討点");
  l[k] = " 0 ";
  l.erase(l.begin() + static_cast<long>(k) + 1, l.begin() + static_cast<long>(after(l, "杭の条件")) - 1);
  expect_stop([&] { read(l); }, boxes, "(ERROR)-検討点がないので杭の位置が決まりません.");
}

// The front end writes the positions line of a check point also when it has no action
// points (an empty line), and the outline line of a block without outline points.
TEST_F(ZephalCal, EmptyListLinesAreRead) {
  Lines l = cal_lines();
  set(l, "検討点", 2, " 0 ");
  set(l, "検討点", 3, "");
  const pile_input in = read(l);
  EXPECT_TRUE(in.checks.points[0].action_points.empty());
  EXPECT_DOUBLE_EQ(in.checks.points[0].mu, 0.6);
  EXPECT_EQ(in.checks.points[1].point, 2);
}

TEST_F(ZephalCal, YoungModulusZeroGivesSteel) {
  Lines l = cal_lines();
  set(l, "杭の条件", 0, " 0 0 1 10.1");
  EXPECT_DOUBLE_EQ(read(l).g.E, 2.0e8);
  set(l, "杭の条件", 0, " 2.1 2 1 10.1");
  EXPECT_DOUBLE_EQ(read(l).g.E, 2.1e8) << "kN/mm2 by the exponent, held in kN/m2";
}

// The other calculation methods and installations, and the limit-state lines.
TEST_F(ZephalCal, MethodsInstallationsAndLimitStateLines) {
  {
    Lines l = cal_lines();
    set(l, "杭の条件", 4, " 1 2 3 2 0 15 1 80 1");  // design standard, embedded, free tip
    const pile_input in = read(l);
    EXPECT_EQ(in.g.method, design_standard);
    EXPECT_EQ(in.g.tip_condition, 1);
    EXPECT_EQ(in.nominal.rows[1].joined, 0) << "no joined pile under the design-standard method";
    EXPECT_EQ(in.g.joined_piles, 0);
    // The front end writes eta first, then N: N stays the first tip value.
    EXPECT_DOUBLE_EQ(in.tips[0].v1, 25.0);
    EXPECT_DOUBLE_EQ(in.tips[0].v2, 30.0);
  }
  {
    Lines l = cal_lines();
    set(l, "杭の条件", 4, " 2 2 2 1 0 15 1 80 1");  // semi-infinite, inner excavation
    l.insert(l.begin() + static_cast<long>(after(l, "支持力")), " 2 1");
    set(l, "支持力", 2, " 35 0");
    const pile_input in = read(l);
    EXPECT_EQ(in.g.method, semi_infinite_piles);
    EXPECT_EQ(in.g.nkbr_sri, 2);
    EXPECT_EQ(in.g.skin_friction_rule, 1);
    EXPECT_DOUBLE_EQ(in.tips[0].v1, 30.0);
    EXPECT_DOUBLE_EQ(in.tips[1].v2, 100.0) << "a second value of 0 becomes 100";
  }
  {
    Lines l = cal_lines();
    set(l, "杭の条件", 4, " 3 2 4 1 0 15 1 80 1");  // cast in place: no tip lines
    l.resize(after(l, "支持力") - 1);
    const pile_input in = read(l);
    EXPECT_EQ(in.g.installation, 4);
  }
  {
    Lines l = cal_lines();
    set(l, "杭の条件", 3, " 2 2 2 0.02 50 1 24");  // limit-state joint design
    const Lines limit = {" 1 0 1 1", " 1.3 1 1.15 1.3", " 1.3 1.1 1", " 1.1 0.9", " 1.1 0.9",
                         " 1.2 0.8", " 1 1", " 1.05 1.05", " 1.2 0.8", " 1.1 0.95"};
    l.insert(l.begin() + static_cast<long>(after(l, "鋼管杭", 2)), limit.begin(), limit.end());
    const pile_input in = read(l);
    EXPECT_EQ(in.limit.checks[1], 0);
    EXPECT_DOUBLE_EQ(in.limit.gamma_b[2], 1.15);
    EXPECT_DOUBLE_EQ(in.limit.gamma_m, 1.3);
    EXPECT_DOUBLE_EQ(in.limit.gamma_i[1], 1.0);
    EXPECT_DOUBLE_EQ(in.limit.gamma_f[0][0], 1.1);
    EXPECT_DOUBLE_EQ(in.limit.gamma_f[6][1], 0.95);
    EXPECT_EQ(in.g.weight_switch[0], 1);
  }
}

// The file cut after every line, and inside every line with several values, stops with a
// box naming it; never a crash and never a run on values that were not there.
TEST_F(ZephalCal, CutAnywhereStopsNamingTheFile) {
  const Lines whole = cal_lines();
  int cuts = 0;
  for (std::size_t keep = 0; keep < whole.size(); ++keep) {
    for (int inside = 0; inside < 2; ++inside) {
      Lines l(whole.begin(), whole.begin() + static_cast<long>(keep));
      if (inside) {
        const std::string& next = whole[keep];
        const auto first = next.find_first_not_of(' ');
        const auto blank = next.find(' ', first);
        if (next[0] == '$' || first == std::string::npos || blank == std::string::npos ||
            next.find_first_not_of(' ', blank) == std::string::npos) {
          continue;
        }
        l.push_back(next.substr(0, blank));
      }
      ++cuts;
      expect_stop_containing([&] { read(l); }, boxes, "ZEPHAL.CAL");
    }
  }
  EXPECT_GT(cuts, 60);
}

// Found by fuzzing: a soil-layer count of 1,000,000,000 took memory for that many layers
// before a single layer line was read. A count larger than the file's lines is a cut file.
TEST_F(ZephalCal, ALayerCountBeyondTheLinesIsACutFileNotAnAllocation) {
  Lines l = cal_lines();
  l[after(l, "杭1の土層")] = " 1000000000 ";
  expect_stop_containing([&] { read(l); }, boxes, "ZEPHAL.CAL");
}

// Found by fuzzing: a k-value method code of -2147483648 overflowed when it was held minus
// one. A code outside 1..6 is read and refused where the subgrade reaction needs it.
TEST_F(ZephalCal, AKValueMethodCodeOutsideItsRangeIsHeldAsNoMethod) {
  for (const char* code : {"-2147483648", "0", "7", "2147483647"}) {
    Lines l = cal_lines();
    l[after(l, "杭1の土層", 1)] = std::string(" 0  3  0  0  1  ") + code + "  10  0  0 ";
    const pile_input in = read(l);
    EXPECT_EQ(in.soil[0].layers[0].k_method, -1) << code;
  }
}

TEST_F(ZephalCal, MissingFileStops) {
  pile_input in;
  expect_stop([&] { read_pile_input(dir.path() / "ZEPHAL.CAL", in); }, boxes,
              "(ERROR)-杭反力計算用ファイル(ZEPHAL.CAL)がオープンできません.");
}

// KAJYUU.DAT as the stability engine writes it.
class LoadFile : public EngineTest {
 protected:
  load_file_data read(const Lines& lines, int joint_method) {
    load_file_data d;
    read_load_file(dir.write("KAJYUU.DAT", lines), joint_method, d);
    return d;
  }
  static Lines rows22() {
    Lines l = {"$", "2", "$", "0  0", "1  0", "$", "22", "$"};
    for (int r = 0; r < 22; ++r) {
      l.push_back(std::to_string(r % 2) + "  " + std::to_string(100 + r) +
                  ".000000  1.500000  0.000000  2.250000");
    }
    return l;
  }
  TempDir dir;
};

TEST_F(LoadFile, TwoRowsForAllowableStressDesign) {
  const load_file_data d = read(test::fixture_lines("input", "KAJYUU.DAT"), 1);
  ASSERT_EQ(d.cases.size(), 2u);
  EXPECT_EQ(d.cases[1].kind, 1);
  EXPECT_EQ(d.cases[1].direction, 0);
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[1].case_index, 1);
  EXPECT_DOUBLE_EQ(d.rows[1].V, 800.0);
  EXPECT_DOUBLE_EQ(d.rows[1].H, 240.0);
  EXPECT_DOUBLE_EQ(d.rows[1].Mr, 2400.0);
  EXPECT_DOUBLE_EQ(d.rows[1].Mo, 1200.0);
  EXPECT_EQ(d.rows[0].distribute, 1);
  EXPECT_EQ(d.rows[1].distribute, 1);
}

TEST_F(LoadFile, TwentyTwoRowsForLimitStateDesign) {
  const load_file_data d = read(rows22(), 2);
  ASSERT_EQ(d.rows.size(), 22u);
  for (int r = 0; r < 22; ++r) {
    EXPECT_EQ(d.rows[r].case_index, r % 2);
    EXPECT_EQ(d.rows[r].distribute, r < 2 ? 1 : 0) << "only the case totals are distributed";
    EXPECT_DOUBLE_EQ(d.rows[r].V, 100.0 + r);
  }
}

TEST_F(LoadFile, AnythingButWhatTheStabilityEngineWritesIsRefused) {
  const Lines two = test::fixture_lines("input", "KAJYUU.DAT");
  struct Bad {
    Lines lines;
    int joint;
    std::string text;
  };
  Lines one_case = two;
  one_case[1] = "1";
  one_case.erase(one_case.begin() + 4);  // a whole file of one case
  Lines swapped = two;
  swapped[3] = "1  0";
  Lines wrong_case = two;
  wrong_case[9] = "0  800.0  240.0  2400.0  1200.0";
  const std::vector<Bad> bad = {
      {one_case, 1, "(ERROR)-荷重ファイル(KAJYUU.DAT)の荷重ケース数(1)が２ではありません."},
      {swapped, 1, "(ERROR)-荷重ファイル(KAJYUU.DAT)の1番目の荷重ケースの種類(1)が0ではありません."},
      {two, 2, "(ERROR)-荷重ファイル(KAJYUU.DAT)の荷重の行数(2)が結合計算設計方法の行数(22)と合いません."},
      {rows22(), 1, "(ERROR)-荷重ファイル(KAJYUU.DAT)の荷重の行数(22)が結合計算設計方法の行数(2)と合いません."},
      {wrong_case, 1, "(ERROR)-荷重ファイル(KAJYUU.DAT)の2行目の荷重ケース(0)が正しくありません."},
  };
  for (const Bad& b : bad) expect_stop([&] { read(b.lines, b.joint); }, boxes, b.text);
  load_file_data d;
  expect_stop([&] { read_load_file(dir.path() / "none.dat", 1, d); }, boxes,
              "(ERROR)-荷重ファイル(KAJYUU.DAT)がオープンできません.");
}

TEST_F(LoadFile, CutAnywhereStopsNamingTheFile) {
  const Lines whole = rows22();
  for (std::size_t keep = 0; keep < whole.size(); ++keep) {
    Lines l(whole.begin(), whole.begin() + static_cast<long>(keep));
    expect_stop_containing([&] { read(l, 2); }, boxes, "KAJYUU.DAT");
    if (whole[keep].find(' ') != std::string::npos) {
      l.push_back(whole[keep].substr(0, whole[keep].rfind(' ')));
      expect_stop_containing([&] { read(l, 2); }, boxes, "KAJYUU.DAT");
    }
  }
}

}  // namespace
}  // namespace krq::pile_reaction
