// FENDIX on the sample project after the real BRELUND, NEIRE and VORNIK: it ends with 0,
// reads NEIRE.SIK to its end, heads its chapters from PRT_NO.TMP, passes the report check
// with every figure it names, and the printed values meet hand calculations
// worked from their own fields. Cut or damaged inputs stop it with a box naming the file.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <memory>

#include "../chain.hpp"
#include "krq/embedment/moments.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/job.hpp"
#include "krq/embedment_report/readers.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;
using test::ChainFolder;
using test::forms;
using test::num;

class FendixSample : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<ChainFolder>("sample");
    std::string message;
    ASSERT_TRUE(folder->write_inputs({}, message)) << message;
    const std::string failed = folder->run_before_fendix();
    ASSERT_EQ(failed, "");
    fendix_exit = folder->run("FENDIX");
  }
  static void TearDownTestSuite() { folder.reset(); }

  static report::ChapterRecord chapter(const char* name) {
    auto c = report::read_chapter_file(folder->dir() / name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(report::ChapterRecord{});
  }

  static std::unique_ptr<ChainFolder> folder;
  static int fendix_exit;
};
std::unique_ptr<ChainFolder> FendixSample::folder;
int FendixSample::fendix_exit = -1;

// Runs the job in the process on a folder; returns the text of the one error box.
std::string stop_text(const fs::path& dir) {
  frame::BoxRecorder boxes;
  bool stopped = false;
  try {
    run_embedment_report(dir);
  } catch (const frame::EngineStop& s) {
    stopped = s.exit_code == 1;
  }
  EXPECT_TRUE(stopped) << "the report went on";
  EXPECT_EQ(boxes.boxes.size(), 1u);
  return boxes.last_text();
}

TEST_F(FendixSample, WritesEveryChapterHeadedFromTheHeadingFileAndPassesTheCheck) {
  ASSERT_EQ(fendix_exit, 0) << folder->stderr_text();
  const struct {
    const char* file;
    const char* title;
    const char* form;
    const char* heading;
  } chapters[] = {
      {"DQBL1003.PDT", "[常  時]根入れの計算", "FRE_NEI.PFM", "(5)"},
      {"DQBL1004.PDT", "[常  時]最大曲げモーメント", "FRE_MO.PFM", "(6)"},
      {"DQBL2003.PDT", "[地震時]根入れの計算", "FRE_NEI.PFM", "(7)"},
      {"DQBL2004.PDT", "[地震時]最大曲げモーメント", "FRE_MO.PFM", "(8)"},
  };
  // VORNIK handed on 5 and 7.
  EXPECT_EQ(platform::read_bytes(folder->dir() / "PRT_NO.TMP").value_or(""), "5\r\n7\r\n");
  for (const auto& c : chapters) {
    const auto rec = chapter(c.file);
    EXPECT_EQ(rec.title, c.title);
    const auto f = forms(rec, c.form);
    ASSERT_EQ(f.size(), 1u) << c.file;
    EXPECT_EQ(f[0][99], c.heading) << c.file;
  }
  EXPECT_EQ(chapter("DQBL3000.PDT").title, "矢板の決定");
  for (const auto& f : test::check_findings(folder->dir())) ADD_FAILURE() << report::to_string(f);
  // The figures are named alone, each on a page of its own, and every one of them is sound
  // and within its frame.
  for (const std::string& f : test::figure_faults(folder->dir())) ADD_FAILURE() << f;
  for (const char* f : {"FRE_NEI.PZK", "FRE_NMZ0.PZK", "FRE_NMZ1.PZK", "FRE_HNR0.PZK",
                        "FRE_HNR1.PZK", "FRE_MO0.PZK", "FRE_MO1.PZK", "ZM_ZMT00.PZK",
                        "ZM_ZMT01.PZK"}) {
    EXPECT_TRUE(fs::exists(folder->dir() / f)) << f;
  }
  EXPECT_FALSE(fs::exists(folder->dir() / "FYAITA.PZK"));  // a steel-pipe sheet pile
  const auto moments = chapter("DQBL1004.PDT");
  EXPECT_EQ(moments.figures(), (std::vector<std::string>{"FRE_HNR0.PZK", "FRE_MO0.PZK",
                                                         "ZM_ZMT00.PZK"}));
}

TEST_F(FendixSample, ReadsTheWholeReportDataFile) {
  const embedment_report_data d = read_neire_sik(folder->dir());
  ASSERT_EQ(d.header.case_count, 2);
  EXPECT_EQ(d.header.method, 1);
  EXPECT_DOUBLE_EQ(d.header.comparison_level, 0.0);
  EXPECT_DOUBLE_EQ(d.header.deck_bottom_level, -1.0);
  for (const embedment_case& c : d.cases) {
    EXPECT_TRUE(c.forces.forces.empty());
    EXPECT_GT(c.active.count(), 1);
    EXPECT_EQ(c.moments.last, c.moments.n);
    EXPECT_EQ(static_cast<int>(c.moments.points.size()), c.moments.n + 2);
  }
  EXPECT_EQ(d.section.kind_code, 1);  // the sample's steel-pipe sheet pile
}

// FRE_TMO: P = ½·p·h, the lever arm is the row top's depth below the deck bottom plus h/3
// (top triangle) or 2h/3 (bottom), Mo = P·y, and the total at the two compared depths is
// what the embedment check compares.
TEST_F(FendixSample, MomentTableOfTheEmbedmentFollowsFromItsOwnFields) {
  const auto rec = chapter("DQBL1003.PDT");
  // The rows of the two tables (active, then passive), split at their head forms.
  std::vector<std::vector<std::vector<std::string>>> tables;
  std::vector<std::string>* current = nullptr;
  for (const auto& e : rec.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      current = nullptr;
      if (e.form == "FRE_TMO1.PFM") tables.emplace_back();
      if (e.form == "FRE_TMO2.PFM") {
        tables.back().emplace_back(100);
        current = &tables.back().back();
      }
    } else if (current != nullptr) {
      (*current)[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  ASSERT_EQ(tables.size(), 2u);
  const double deck_bottom = -1.0;
  const double factor = num(forms(rec, "FRE_NEI.PFM")[0][98]);
  EXPECT_DOUBLE_EQ(factor, 1.5);
  double totals_at_10 = 0, totals_at_18 = 0;
  for (std::size_t side = 0; side < 2; ++side) {
    double total = 0;
    ASSERT_FALSE(tables[side].empty());
    for (const auto& f : tables[side]) {
      const double h = num(f[4]);
      const double top_depth = deck_bottom - num(f[1]);
      for (int b : {0, 9}) {
        const double p = num(f[static_cast<std::size_t>(b + 3)]);
        const double P = 0.5 * p * h;
        EXPECT_NEAR(num(f[static_cast<std::size_t>(b + 5)]), P, 0.0011) << f[1];
        const double y = top_depth + (b == 0 ? h / 3 : 2 * h / 3);
        EXPECT_NEAR(num(f[static_cast<std::size_t>(b + 6)]), y, 0.0011) << f[1];
        const double force = num(f[static_cast<std::size_t>(b + 5)]);
        EXPECT_NEAR(num(f[static_cast<std::size_t>(b + 7)]),
                    force * num(f[static_cast<std::size_t>(b + 6)]), 0.001 + 0.0006 * force);
        total += (side == 0 ? factor : 1.0) * num(f[static_cast<std::size_t>(b + 7)]);
      }
      total = std::round(total * 1000) / 1000;
      EXPECT_NEAR(num(f[17]), total, 0.0011) << f[1];
      total = num(f[17]);
      if (side == 0 && std::fabs(num(f[10]) + 10.0) < 1e-9) totals_at_10 = num(f[17]);
      if (side == 0 && std::fabs(num(f[10]) + 18.0) < 1e-9) totals_at_18 = num(f[17]);
    }
  }
  EXPECT_NEAR(totals_at_10, 1877.112, 1e-9);
  EXPECT_NEAR(totals_at_18, 9519.944, 1e-9);
  const auto compare = forms(rec, "FRE_NE3.PFM");
  ASSERT_EQ(compare.size(), 1u);
  EXPECT_NEAR(num(compare[0][4]), 1877.112, 1e-9);
  EXPECT_NEAR(num(compare[0][8]), 9519.944, 1e-9);
  // Mode 2: the simple tables and the explanation at step 3).
  EXPECT_EQ(forms(rec, "FRE_NE1.PFM")[0][99], "3) ");
  EXPECT_EQ(rec.figures(), (std::vector<std::string>{"FRE_NEI.PZK", "FRE_NE2.PZK", "FRE_NE4.PZK",
                                                     "FRE_NE4.PZK", "FRE_NMZ0.PZK"}));
}

// The reactions of the simple beam, the virtual seabed between the two levels where the
// net pressure changes sign, and the maximum moment from the tie force.
TEST_F(FendixSample, ReactionsVirtualSeabedAndMaximumMomentMeetStatics) {
  const auto rec = chapter("DQBL1004.PDT");
  const auto shnr = forms(rec, "FRE_SHNR.PFM");
  ASSERT_EQ(shnr.size(), 1u);
  const double U3 = num(shnr[0][2]), U5 = num(shnr[0][3]), T2 = num(shnr[0][4]);
  const double U2 = num(shnr[0][5]), T1 = num(shnr[0][6]);
  EXPECT_NEAR(T2, U5 / U3, 0.0011);
  EXPECT_NEAR(T1, U2 - T2, 0.0011);
  EXPECT_NEAR(T2, 141.880, 1e-9);
  EXPECT_NEAR(T1, 111.633, 1e-9);

  const auto kasou = forms(rec, "KASOU2.PFM");
  ASSERT_EQ(kasou.size(), 1u);
  const double z1 = num(kasou[0][0]), z2 = num(kasou[0][1]);
  const double net1 = num(kasou[0][4]) - num(kasou[0][5]);
  const double net2 = num(kasou[0][6]) - num(kasou[0][7]);
  EXPECT_LT(net1 * net2, 0.0);
  EXPECT_NEAR(num(kasou[0][10]), z1 - (z1 - z2) * net1 / (net1 - net2), 0.0011);
  EXPECT_NEAR(num(kasou[0][10]), -10.781, 1e-9);

  const auto mmax = forms(rec, "FRE_NMO4.PFM");
  ASSERT_EQ(mmax.size(), 1u);
  const double sign = mmax[0][98] == " - " ? -1.0 : 1.0;
  EXPECT_NEAR(num(mmax[0][5]), num(mmax[0][3]) * num(mmax[0][2]) + sign * num(mmax[0][4]), 0.002);
  EXPECT_NEAR(num(mmax[0][5]), 330.775, 1e-9);
  EXPECT_EQ(mmax[0][99], "7) ");
  // Mode 2: the steps run 3) to 7) and there is no table of other forces.
  EXPECT_TRUE(forms(rec, "FRE_MG1.PFM").empty());
  EXPECT_EQ(forms(rec, "FRE_SHNR.PFM")[0][99], "4) ");
  EXPECT_EQ(forms(rec, "FRE_S01.PFM")[0][99], "5) ");
  // The moment diagram marks Mmax 330.775 at -6.284 (Ztop -1.000, Zbot -10.781, largest
  // table moment 330.088, so R = 400 and X = 4.5): x = 250 + trunc(69.225 × 4.5) = 561,
  // y = 1000 + trunc(5.284 × 5000 / 9.781) = 3701; H2.3 = 0.0 above the table splits nothing.
  // The rule under the label reaches its end: 60 units clear of the point and 23 half-width
  // places of 30 units, 750 in all.
  const auto fig = report::read_figure_file(folder->dir() / "ZM_ZMT00.PZK");
  ASSERT_TRUE(fig.has_value());
  bool mark = false;
  for (const auto& c : fig->commands) {
    if (c.letter == 'L' && c.fields == std::vector<long long>{561, 3701, 1311, 3701, 0, 2}) mark = true;
  }
  EXPECT_TRUE(mark);
}

// The moment diagram ZM_ZMT00 worked by hand: its fixed frame; the first tick at R = 400
// (x = 250) with "400.00" a quarter of its six characters' width to the left; the first
// curve piece from the first row to 0.05 m below it, the moment there the cubic through the
// first four rows (Ztop −1.000, Zbot −10.781: Y = 5000 / 9.781, so 0.05 m is 25 units).
TEST_F(FendixSample, MomentDiagramFrameTickAndFirstPieceByHand) {
  const auto fig = report::read_figure_file(folder->dir() / "ZM_ZMT00.PZK");
  ASSERT_TRUE(fig.has_value());
  auto has = [&](char letter, std::vector<long long> fields, const std::string& text = "") {
    for (const auto& c : fig->commands) {
      if (c.letter == letter && c.fields == fields && (text.empty() || c.text == text)) return true;
    }
    return false;
  };
  for (auto f : {std::vector<long long>{100, 300, 4000, 300, 0, 3}, {4000, 300, 4000, 6200, 0, 3},
                 {4000, 6200, 100, 6200, 0, 3}, {100, 6200, 100, 300, 0, 3},
                 {100, 500, 4000, 500, 0, 3}, {250, 850, 3850, 850, 0, 3},
                 {2050, 1000, 2050, 6000, 0, 3}}) {
    EXPECT_TRUE(has('L', f)) << f[0] << " " << f[1];
  }
  EXPECT_TRUE(has('K', {200, 460, 120, 120, 0, 2}, "(モーメント図) [常  時]"));
  EXPECT_TRUE(has('L', {250, 850, 250, 830, 0, 2}));
  EXPECT_TRUE(has('K', {160, 818, 60, 60, 0, 2}, "400.00"));
  // The first depth label, the table's top, 30 units a character and 60 left of the zero line.
  EXPECT_TRUE(has('K', {1810, 1000, 60, 60, 0, 2}, "-1.000"));
  EXPECT_TRUE(has('L', {1780, 1000, 2020, 1000, 0, 2}));
  const embedment_report_data d = read_neire_sik(folder->dir());
  const auto& pts = d.cases[0].moments.points;
  ASSERT_GE(d.cases[0].moments.n, 4);
  double xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    xs[i] = -1.0 - pts[static_cast<std::size_t>(i)].depth;
    ys[i] = pts[static_cast<std::size_t>(i)].moment;
  }
  double m = 0;
  for (int i = 0; i < 4; ++i) {
    double w = ys[i];
    for (int j = 0; j < 4; ++j) {
      if (j != i) w *= (0.05 - xs[j]) / (xs[i] - xs[j]);
    }
    m += w;
  }
  const long long x0 = 250 + static_cast<long long>(std::trunc((400 - ys[0]) * 4.5));
  const long long x1 = 250 + static_cast<long long>(std::trunc((400 - m) * 4.5));
  EXPECT_TRUE(has('L', {x0, 1000, x1, 1025, 0, 3})) << x0 << " " << x1;
}

// FRE_NMZ0 worked by hand: the value scale 4260 / 1668.917 (active 111.383 down to passive
// −1557.534) about the centre −723.0755, the level scale 3100 / 34 (−1.0 to −35.0) about
// −18.0, the plane origin (2770, 2050) turned by 90° about (0, 5900): the sheet-pile line
// runs at page y 5900 − trunc(2770 + 723.0755 × 2.55255) = 1285 from page x 500 to 3600; the
// first triangle (pile top, intensity 13.433 at −1.0, pile at −10.0) has its number at the
// mean of its vertices, a quarter of the digit's width to the left and half its height
// down, turned.
TEST_F(FendixSample, EmbeddingLoadFigureScaleAndTriangleNumbersByHand) {
  const embedment_report_data d = read_neire_sik(folder->dir());
  const embedment_case& c = d.cases[0];
  double vmin = 0, vmax = 0;
  for (int i = 1; i < c.active.count(); ++i) {
    for (double p : c.active.rows[static_cast<std::size_t>(i)].intensity) vmax = std::max(vmax, p);
  }
  for (int i = 1; i < c.passive.count(); ++i) {
    for (double p : c.passive.rows[static_cast<std::size_t>(i)].intensity) vmin = std::min(vmin, -p);
  }
  EXPECT_NEAR(vmax - vmin, 1668.917, 1e-9);
  EXPECT_DOUBLE_EQ(c.active.rows.back().depth[1], -35.0);
  const double kx = 4260.0 / (vmax - vmin), ky = 3100.0 / 34.0, centre = (vmax + vmin) / 2;
  const auto fig = report::read_figure_file(folder->dir() / "FRE_NMZ0.PZK");
  ASSERT_TRUE(fig.has_value());
  EXPECT_EQ(fig->caption, "荷重図[常  時]");
  EXPECT_EQ(fig->size_second, 67);
  auto has = [&](char letter, std::vector<long long> fields, const std::string& text = "") {
    for (const auto& cmd : fig->commands) {
      if (cmd.letter == letter && cmd.fields == fields && (text.empty() || cmd.text == text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(has('L', {500, 1285, 3600, 1285, 0, 2}));
  const double pile = std::trunc(2770 + (0 - centre) * kx);
  const double top = std::trunc(2770 + (c.active.rows[1].intensity[0] - centre) * kx);
  const double y_top = std::trunc((-18.0 - c.active.rows[1].depth[0]) * ky + 2050);
  const double y_bottom = std::trunc((-18.0 - c.active.rows[1].depth[1]) * ky + 2050);
  EXPECT_EQ(pile, 4615);
  const double cx = (pile + top + pile) / 3, cy = (y_top + y_top + y_bottom) / 3;
  // On its centroid the first number would stand on the row's slope: it stands beside it,
  // tied by a thin leader that starts inside its triangle (pile top, load top, pile bottom),
  // written just before it; the passive side numbers its own from 1.
  EXPECT_FALSE(has('K', {static_cast<long long>(cy + 30), static_cast<long long>(5900 - (cx - 15)),
                         60, 60, 90, 2}, "1"));
  auto side = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  auto in_first_triangle = [&](double x, double y) {
    const double d1 = side(pile, y_top, top, y_top, x, y), d2 = side(top, y_top, pile, y_bottom, x, y);
    const double d3 = side(pile, y_bottom, pile, y_top, x, y);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
  bool leader = false;
  int ones = 0;
  for (std::size_t i = 1; i < fig->commands.size(); ++i) {
    const auto& cmd = fig->commands[i];
    if (cmd.letter != 'K' || cmd.text != "1") continue;
    // The first "1" is the active side's.
    const auto& l = fig->commands[i - 1];
    if (++ones == 1 && l.letter == 'L' && l.fields.size() == 6 && l.fields[5] == 1) {
      // The page's (x, y) is the plane's (y, 5900 - x): the figure is turned.
      leader = in_first_triangle(5900.0 - static_cast<double>(l.fields[3]), static_cast<double>(l.fields[2]));
    }
  }
  EXPECT_TRUE(leader);
  EXPECT_EQ(ones, 2);
}

// The moment table read back, worked by hand as a simple beam: load table D is the net
// pressure between the tie (depth 0) and the virtual seabed, each row a trapezoid of
// linear intensity (two triangles with their centroids at a third of the row). The tie
// force follows from the moments about the seabed support, T = Σ F·(D − s) / D, and the
// moment at depth z is T·z − Σ F·(z − s) over the pressure above z.
TEST_F(FendixSample, MomentTableAgreesWithTheBeamWorkedByHand) {
  const embedment_report_data d = read_neire_sik(folder->dir());
  frame::set_reference_level(d.header.deck_bottom_level);
  for (const embedment_case& c : d.cases) {
    struct Piece {
      double a, b, pa, pb;  // depths and intensities of a linear stretch
    };
    std::vector<Piece> pieces;
    for (const auto& r : c.shear_loads.rows) {
      EXPECT_EQ(r.point_force, 0.0);  // the sample has no point forces on the wall
      pieces.push_back({frame::depth_below_datum(r.depth[0]), frame::depth_below_datum(r.depth[1]),
                        r.intensity[0], r.intensity[1]});
    }
    ASSERT_FALSE(pieces.empty());
    // Σ F·(z − s) of the pressure above z, each stretch cut at z.
    auto pressure_moment = [&](double z) {
      double m = 0.0;
      for (const auto& p : pieces) {
        if (p.a >= z) continue;
        const double b = std::min(p.b, z);
        const double len = b - p.a;
        if (len <= 0.0) continue;
        const double pb = p.pa + (p.pb - p.pa) * (b - p.a) / (p.b - p.a);
        m += p.pa * len / 2.0 * (z - (p.a + len / 3.0));
        m += pb * len / 2.0 * (z - (p.a + 2.0 * len / 3.0));
      }
      return m;
    };
    const double span = pieces.back().b;
    const double tie = pressure_moment(span) / span;
    const auto& points = c.moments.points;
    ASSERT_GE(c.moments.n, 2);
    for (int k = 0; k < c.moments.n - 1; ++k) {
      const double z = frame::depth_below_datum(points[static_cast<std::size_t>(k)].depth);
      // The program carries the tie force and the intensities to three decimals: half a
      // unit of the third decimal in each enters the moment with its lever arm, z for the
      // tie force and up to z²/2 for a pressure spread down to z.
      const double stated = 0.0005 * (z + z * z / 2);
      EXPECT_NEAR(points[static_cast<std::size_t>(k)].moment, tie * z - pressure_moment(z), 0.01 + stated)
          << "entry " << k << " at depth " << z;
    }
    EXPECT_EQ(points[static_cast<std::size_t>(c.moments.n - 1)].moment, 0.0);
  }
}

// The stress check: σ = |M|·1000/Z to one decimal; the safety factor Mp/Ma to two.
TEST_F(FendixSample, DecisionChecksFollowFromTheirFields) {
  const auto rec = chapter("DQBL3000.PDT");
  for (const char* form : {"Y_ORYK2.PFM", "Y_ORYK3.PFM"}) {
    const auto f = forms(rec, form);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(num(f[0][2]), std::round(num(f[0][0]) * 1000 / num(f[0][1]) * 10) / 10, 1e-9);
    EXPECT_EQ(f[0][4], num(f[0][2]) <= num(f[0][3]) ? " ≦ " : " ＞ ");
  }
  EXPECT_EQ(forms(rec, "Y_ORYK2.PFM")[0][2], "   67.8");
  const auto fes = forms(rec, "Y_FRE_F2.PFM");
  ASSERT_EQ(fes.size(), 2u);
  for (const auto& f : fes) {
    EXPECT_NEAR(num(f[3]), std::round(num(f[2]) / num(f[1]) * 100) / 100, 1e-9);
  }
  EXPECT_EQ(fes[0][4], "  1.5");
  EXPECT_EQ(fes[1][4], "  1.2");
  EXPECT_EQ(forms(rec, "Y_FRE_F1.PFM")[0][99], "(3)");
  EXPECT_EQ(forms(rec, "Y_ORYK1.PFM")[0][99], "(4)");
  // The steel-pipe sheet pile has no corroded-section chart.
  EXPECT_TRUE(rec.figures().empty());
}

// NEIRE.SIK cut at every line end: exit code 1 with a box naming it, and no chapter written.
TEST_F(FendixSample, CutReportDataStopsWithABoxNamingIt) {
  const auto bytes = platform::read_bytes(folder->dir() / "NEIRE.SIK");
  ASSERT_TRUE(bytes.has_value());
  const fs::path dir = folder->dir() / "cut";
  fs::create_directories(dir);
  for (const char* f : {"CAL_DATA.INF", "PRT_NO.TMP", "T_PROGSW.DAT"}) {
    fs::copy_file(folder->dir() / f, dir / f, fs::copy_options::overwrite_existing);
  }
  int cuts = 0;
  for (std::size_t end = bytes->find('\n'); end + 1 < bytes->size();
       end = bytes->find('\n', end + 1)) {
    platform::write_bytes(dir / "NEIRE.SIK", bytes->substr(0, end + 1));
    // Cut after a caption line, the file still holds every value before it: a caption is
    // no value, so every cut is short of data.
    const std::string text = stop_text(dir);
    EXPECT_NE(text.find("NEIRE.SIK"), std::string::npos) << "cut at " << end << ": " << text;
    ++cuts;
  }
  EXPECT_GT(cuts, 300);
  for (const auto& e : fs::directory_iterator(dir)) {
    EXPECT_NE(e.path().extension(), ".PDT") << e.path();
  }
  // The whole file still reads: the cut folder now holds it complete.
  platform::write_bytes(dir / "NEIRE.SIK", *bytes);
  EXPECT_EQ(run_embedment_report(dir), 0);
  fs::remove_all(dir);
}

// The program itself on a cut file: exit code 1, the box on standard error.
TEST_F(FendixSample, ProgramEndsWithOneOnACutFile) {
  const auto bytes = platform::read_bytes(folder->dir() / "NEIRE.SIK").value_or("");
  ChainFolder cut("program_cut");
  for (const char* f : {"CAL_DATA.INF", "PRT_NO.TMP"}) {
    fs::copy_file(folder->dir() / f, cut.dir() / f, fs::copy_options::overwrite_existing);
  }
  platform::write_bytes(cut.dir() / "NEIRE.SIK", bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(cut.run("FENDIX"), 1);
  EXPECT_NE(cut.stderr_text().find("NEIRE.SIK"), std::string::npos) << cut.stderr_text();
}

// Damaged copies: each stops with a box naming the file, never a silent zero.
TEST_F(FendixSample, DamagedInputsStopWithTheirTexts) {
  const fs::path dir = folder->dir() / "damaged";
  const std::string sik = platform::read_bytes(folder->dir() / "NEIRE.SIK").value_or("");
  auto fresh = [&] {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : {"CAL_DATA.INF", "PRT_NO.TMP", "T_PROGSW.DAT", "NEIRE.SIK"}) {
      fs::copy_file(folder->dir() / f, dir / f);
    }
  };
  auto replace_after = [&](const std::string& caption, const std::string& line) {
    // Replaces the first data line after the caption.
    const std::string cp = platform::to_cp932(caption);
    std::size_t at = sik.find(cp);
    EXPECT_NE(at, std::string::npos) << caption;
    at = sik.find('\n', at) + 1;
    const std::size_t end = sik.find('\n', at);
    std::string out = sik.substr(0, at) + line + "\r" + sik.substr(end);
    platform::write_bytes(dir / "NEIRE.SIK", out);
  };
  const struct {
    const char* what;
    std::function<void()> damage;
    const char* expect;
  } cases[] = {
      {"PRT_NO.TMP missing", [&] { fs::remove(dir / "PRT_NO.TMP"); },
       "(ERROR)-見出し番号ファイル(PRT_NO.TMP)がオープンできません."},
      {"PRT_NO.TMP one line", [&] { platform::write_bytes(dir / "PRT_NO.TMP", "5\r\n"); },
       "PRT_NO.TMP"},
      {"PRT_NO.TMP no number",
       [&] { platform::write_bytes(dir / "PRT_NO.TMP", "5\r\nseven\r\n"); }, "PRT_NO.TMP"},
      {"PRT_NO.TMP empty first line",
       [&] { platform::write_bytes(dir / "PRT_NO.TMP", "\r\n7\r\n"); }, "PRT_NO.TMP"},
      {"T_PROGSW.DAT missing", [&] { fs::remove(dir / "T_PROGSW.DAT"); },
       "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."},
      {"NEIRE.SIK missing", [&] { fs::remove(dir / "NEIRE.SIK"); },
       "(ERROR)-報告書データファイル(NEIRE.SIK)がオープンできません."},
      {"six other forces", [&] { replace_after("$ その他外力データ[常  時]", "6"); },
       "NEIRE.SIK"},
      {"31 shear-zero rows",
       [&] { replace_after("$ せん断力０点用データ[常  時]", "31 111.633"); }, "NEIRE.SIK"},
      {"maximum entry out of the table",
       [&] {
         const embedment_report_data d = read_neire_sik(folder->dir());
         const int n = d.cases[0].moments.n;
         replace_after("$ フリーアースサポート法曲げモーメントデータ[常  時]",
                       std::to_string(n) + "  " + std::to_string(n + 2) + "  0");
       },
       "NEIRE.SIK"},
      {"51 load rows",
       [&] { replace_after("$ 矢板反力データ[常  時]", "51 0 0 0"); }, "NEIRE.SIK"},
      {"data after the last block",
       [&] { platform::write_bytes(dir / "NEIRE.SIK", sik + "1 2 3\r\n"); }, "NEIRE.SIK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.damage();
    const std::string text = stop_text(dir);
    EXPECT_NE(text.find(c.expect), std::string::npos) << text;
  }
  // A section name longer than the writer's room.
  fresh();
  {
    const std::string cp = platform::to_cp932("$ 矢板の断面性能データ");
    std::size_t at = sik.find(cp);
    ASSERT_NE(at, std::string::npos);
    for (int k = 0; k < 7; ++k) at = sik.find('\n', at) + 1;
    const std::size_t end = sik.find('\n', at);
    platform::write_bytes(dir / "NEIRE.SIK",
                          sik.substr(0, at) + std::string(65, 'A') + "\r" + sik.substr(end));
    EXPECT_NE(stop_text(dir).find("NEIRE.SIK"), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace krq::embedment_report

namespace krq::embedment_report {
namespace {

// The shipped templates of the report's forms: each is a sound form file, and every field
// that the sample's chapters write into a templated form has its place in the template.
TEST_F(FendixSample, TemplatesHoldEveryFieldTheChaptersWrite) {
  std::map<std::string, std::set<int>> slots = test::template_slots();
  int checked = 0;
  for (const char* file : {"DQBL1003.PDT", "DQBL1004.PDT", "DQBL2003.PDT", "DQBL2004.PDT"}) {
    const auto rec = chapter(file);
    std::string form;
    for (const auto& e : rec.entries) {
      if (e.kind == report::ChapterEntry::Kind::directive) {
        form = e.form;
      } else if (slots.count(form) != 0) {
        EXPECT_EQ(slots[form].count(e.number), 1u) << file << " " << form << " field " << e.number;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace krq::embedment_report

namespace krq::embedment_report {
namespace {

// The viewer's PDF of the report's chapters, for an engineer to look at: every page lays
// out and no figure is missing; the viewer's check mode finds the chapters sound.
TEST_F(FendixSample, ViewerWritesThePdfOfTheChapters) {
  if (!fs::exists(fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV")) {
    GTEST_SKIP() << "the viewer is not part of this build";
  }
  std::string err;
  EXPECT_EQ(test::write_viewer_pdf(folder->dir(), "fendix_sample.pdf", err), 0) << err;
  EXPECT_EQ(err.find("ファイルがありません"), std::string::npos) << err;
  // Every form has its template and every fixed figure is shipped: the viewer notes nothing.
  EXPECT_EQ(err.find("(注意)"), std::string::npos) << err;
  std::string report;
  EXPECT_EQ(test::viewer_check(folder->dir() / "pdf", report), 0) << report;
}

}  // namespace
}  // namespace krq::embedment_report
