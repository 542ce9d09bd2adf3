// FENDIX on variants of the sample project, their inputs written by the desktop program's
// writers and run through the real BRELUND, NEIRE and VORNIK: each variant reaches the
// blocks, steps and forms its settings call for, with values worked by hand from the
// printed fields, and every chapter passes the report check. Other external forces, which
// the sample's screens do not give, are put into GAIRYOK.DAT between BRELUND and NEIRE.
#include <cmath>

#include "../chain.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/corroded_section.hpp"
#include "krq/embedment_report/moment_figure.hpp"
#include "krq/embedment_report/readers.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;
using test::ChainFolder;
using test::form_names;
using test::forms;
using test::num;

class FendixVariants : public ::testing::Test {
 protected:
  FendixVariants() : folder("variants") {}

  // Writes the changed sample, runs the chain and FENDIX.
  void run_variant(const std::function<void(core::ProjectData&)>& change,
                   const std::function<void()>& between = {}) {
    std::string message;
    ASSERT_TRUE(folder.write_inputs(change, message)) << message;
    ASSERT_EQ(folder.run_before_fendix(between), "");
    ASSERT_EQ(folder.run("FENDIX"), 0) << folder.stderr_text();
    for (const auto& f : test::check_findings(folder.dir())) {
      ADD_FAILURE() << report::to_string(f);
    }
    for (const std::string& f : test::figure_faults(folder.dir())) ADD_FAILURE() << f;
    data = read_neire_sik(folder.dir());
  }
  report::ChapterRecord chapter(const char* name) {
    auto c = report::read_chapter_file(folder.dir() / name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(report::ChapterRecord{});
  }
  bool has_form(const char* file, const std::string& form) {
    const auto f = form_names(chapter(file));
    return std::find(f.begin(), f.end(), form) != f.end();
  }
  void put_forces(const std::vector<std::pair<double, double>>& forces) {
    ASSERT_TRUE(test::put_other_forces(folder.dir(), forces));
  }
  // The stress check: σ = |M|·1000/Z to one decimal, and its verdict.
  void expect_stress_checks(const report::ChapterRecord& rec, int cases, const char* step) {
    EXPECT_EQ(forms(rec, "Y_ORYK1.PFM").at(0)[99], step);
    for (int c = 0; c < cases; ++c) {
      const auto f = forms(rec, c == 0 ? "Y_ORYK2.PFM" : "Y_ORYK3.PFM");
      ASSERT_EQ(f.size(), 1u);
      EXPECT_NEAR(num(f[0][2]), std::round(num(f[0][0]) * 1000 / num(f[0][1]) * 10) / 10, 1e-9);
      const bool ok = num(f[0][2]) <= num(f[0][3]);
      EXPECT_EQ(f[0][4], ok ? " ≦ " : " ＞ ");
    }
  }

  ChainFolder folder;
  embedment_report_data data;
};

TEST_F(FendixVariants, OneCaseWritesTheNormalChaptersOnly) {
  run_variant([](core::ProjectData& p) { p.basic.caseSelection = 1; });
  EXPECT_TRUE(fs::exists(folder.dir() / "DQBL1003.PDT"));
  EXPECT_TRUE(fs::exists(folder.dir() / "DQBL1004.PDT"));
  EXPECT_FALSE(fs::exists(folder.dir() / "DQBL2003.PDT"));
  EXPECT_FALSE(fs::exists(folder.dir() / "DQBL2004.PDT"));
  const auto decision = chapter("DQBL3000.PDT");
  EXPECT_EQ(forms(decision, "YIT_NEF2.PFM").size(), 1u);
  EXPECT_TRUE(forms(decision, "YIT_NEI2.PFM").empty());
  EXPECT_EQ(forms(decision, "Y_FRE_F2.PFM").size(), 1u);
  EXPECT_TRUE(forms(decision, "Y_FRE_F2.PFM")[0][99].empty());
  expect_stress_checks(decision, 1, "(4)");
  EXPECT_EQ(decision.entries.at(0).code, '1');
}

TEST_F(FendixVariants, DeflectionCurveMethod) {
  run_variant([](core::ProjectData& p) { p.sheetPile.method = 2; });
  ASSERT_EQ(data.header.method, 2);
  for (int c = 0; c < 2; ++c) {
    const auto rec = chapter(c == 0 ? "DQBL1003.PDT" : "DQBL2003.PDT");
    const auto& d = data.cases[static_cast<std::size_t>(c)].deflection;
    EXPECT_EQ(forms(rec, "TYM_NEI1.PFM").at(0)[99], c == 0 ? "(5)" : "(7)");
    EXPECT_EQ(forms(rec, "TYM_NEI1.PFM").at(0)[97], "1.2");
    EXPECT_EQ(forms(rec, "TYM_NEI2.PFM").size(), static_cast<std::size_t>(d.point_count));
    // The embedment below the seabed: the zero's level below it times F, and the tip.
    const auto tip = forms(rec, "TYM_NEI5.PFM").at(0);
    const double zero = tip[3] == " - " ? num(tip[1]) : -num(tip[1]);
    EXPECT_NEAR(num(tip[2]), (num(tip[0]) - zero) * 1.2, 0.0011);
    EXPECT_NEAR(num(tip[5]), num(tip[0]) - num(tip[2]), 0.0011);
    const auto moments = chapter(c == 0 ? "DQBL1004.PDT" : "DQBL2004.PDT");
    EXPECT_EQ(moments.title, c == 0 ? "[常  時]各深度の曲げモーメント" : "[地震時]各深度の曲げモーメント");
    EXPECT_EQ(forms(moments, "TYM_MO1.PFM").at(0)[99], c == 0 ? "(6)" : "(8)");
    const auto& m = data.cases[static_cast<std::size_t>(c)].moments;
    EXPECT_EQ(forms(moments, "TYM_MO2.PFM").size(), static_cast<std::size_t>(m.n));
    // The maximum printed is the largest moment of the table.
    double largest = 0;
    for (const auto& row : forms(moments, "TYM_MO2.PFM")) largest = std::max(largest, std::fabs(num(row[1])));
    EXPECT_GE(std::fabs(num(forms(moments, "TYM_MO4.PFM").at(0)[0])) + 0.0011, largest);
    EXPECT_EQ(moments.figures(), std::vector<std::string>{c == 0 ? "ZM_ZMT00.PZK" : "ZM_ZMT01.PZK"});
  }
  const auto decision = chapter("DQBL3000.PDT");
  EXPECT_EQ(forms(decision, "YIT_NET1.PFM").size(), 1u);
  EXPECT_EQ(forms(decision, "YIT_NEI2.PFM").size(), 1u);
  EXPECT_TRUE(forms(decision, "Y_FRE_F1.PFM").empty());
  expect_stress_checks(decision, 2, "(3)");
}

// The deflection-curve embedment page ends with the decided wall's tip against the level
// the case's embedment requires, and its mark; a tip given on the screen prints the
// length it gives as the input's, beside the one the embedment would derive.
TEST_F(FendixVariants, DeflectionCurveEmbedmentEndsWithItsMarkAndAGivenTipIsTheInput) {
  run_variant([](core::ProjectData& p) { p.sheetPile.method = 2; });
  const auto derived = chapter("DQBL3000.PDT");
  EXPECT_EQ(forms(derived, "YIT_NEI3.PFM").size(), 1u);
  EXPECT_TRUE(forms(derived, "YIT_NEI5.PFM").empty());
  const double wall_tip = num(forms(derived, "YIT_NEI4.PFM").at(0)[2]);
  double deepest = 1e9;  // the lowest level either case requires
  for (int c = 0; c < 2; ++c) {
    const auto rec = chapter(c == 0 ? "DQBL1003.PDT" : "DQBL2003.PDT");
    const auto need = forms(rec, "TYM_NEI5.PFM").at(0);
    const auto mark = forms(rec, "TYM_NEI7.PFM");
    ASSERT_EQ(mark.size(), 1u);
    // It is the last form of the page.
    EXPECT_EQ(form_names(rec).back(), "TYM_NEI7.PFM");
    EXPECT_EQ(num(mark[0][0]), wall_tip);
    EXPECT_EQ(mark[0][2], need[5]);
    // The wall designed by the run reaches what both cases require.
    EXPECT_LE(wall_tip, num(need[5]));
    EXPECT_EQ(mark[0][1], " ≦ ");
    EXPECT_EQ(mark[0][3], "OK");
    deepest = std::min(deepest, num(need[5]));
  }
  // The tip given at the deepest required level passes both cases; a millimetre higher the
  // case that requires it fails.
  const double top = num(forms(derived, "YIT_NEI3.PFM").at(0)[0]);
  for (const double given : {deepest, deepest + 0.001}) {
    SCOPED_TRACE(given);
    run_variant([&](core::ProjectData& p) {
      p.sheetPile.method = 2;
      p.sheetPile.embedDepthGiven = 1;
      p.sheetPile.embedDepth = given;
    });
    const auto decision = chapter("DQBL3000.PDT");
    EXPECT_TRUE(forms(decision, "YIT_NEI3.PFM").empty());
    const auto length = forms(decision, "YIT_NEI5.PFM");
    ASSERT_EQ(length.size(), 1u);
    // The length the given tip makes: the wall's top less the tip, as typed.
    EXPECT_NEAR(num(length[0][4]), top - given, 0.0005);
    bool fails = false;
    for (int c = 0; c < 2; ++c) {
      const auto rec = chapter(c == 0 ? "DQBL1003.PDT" : "DQBL2003.PDT");
      const auto mark = forms(rec, "TYM_NEI7.PFM").at(0);
      const auto need = forms(rec, "TYM_NEI5.PFM").at(0);
      EXPECT_NEAR(num(mark[0]), given, 0.0005);
      const bool ok = std::round(given * 1000) <= std::round(num(need[5]) * 1000);
      EXPECT_EQ(mark[1], ok ? " ≦ " : " ＞ ");
      EXPECT_EQ(mark[3], ok ? "OK" : "OUT");
      fails = fails || !ok;
    }
    EXPECT_EQ(fails, given > deepest);
  }
}

TEST_F(FendixVariants, RowesMethod) {
  run_variant([](core::ProjectData& p) {
    p.sheetPile.method = 3;
    p.sheetPile.roweSubgradeCoef = 30.0;
  });
  ASSERT_EQ(data.header.rowe, 1);
  const auto decision = chapter("DQBL3000.PDT");
  EXPECT_EQ(forms(decision, "ROW_NE3.PFM").size(), 2u);
  EXPECT_EQ(forms(decision, "Y_FRE_F1.PFM").at(0)[99], "(3)");
  EXPECT_EQ(forms(decision, "ROW_MF1.PFM").at(0)[77], "(4)");
  EXPECT_EQ(forms(decision, "ROW_TF1.PFM").at(0)[77], "(5)");
  expect_stress_checks(decision, 2, "(6)");
  // The Rowe block ends with the larger embedment; YIT_NEI has none of its own.
  EXPECT_EQ(forms(decision, "YIT_NEI2.PFM").size(), 1u);
  // factor = A·ω^−0.2 + B from the printed coefficients; reduced = given × factor.
  for (const char* form : {"ROW_MF2.PFM", "ROW_TF2.PFM"}) {
    for (const auto& f : forms(decision, form)) {
      const double factor = num(f[99]) * std::pow(num(f[6]), -0.2) + num(f[98]);
      EXPECT_NEAR(num(f[8]), factor, 0.00006) << form;
      EXPECT_NEAR(num(f[9]), num(f[1]) * num(f[8]), 0.002 + 0.0001 * num(f[1])) << form;
    }
  }
}

// A U-type steel sheet pile with corrosion: the corrosion table with the chart's line.
TEST_F(FendixVariants, UTypeSheetPileWithCorrosion) {
  run_variant([](core::ProjectData& p) {
    p.sheetPile.kind = 1;
    p.sheetPile.corrosionRate[0] = 0.06;
    p.sheetPile.corrosionRate[1] = 0.02;
    p.sheetPile.serviceYears = 50;
  });
  ASSERT_EQ(data.section.kind_code, 0);
  ASSERT_GE(data.section.corrosion_state, 0);
  const auto decision = chapter("DQBL3000.PDT");
  const auto t = forms(decision, data.header.corroded_method == 0 ? "YAITA_FS.PFM" : "YAITA_FZ.PFM");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][0], " 50");
  EXPECT_EQ(t[0][1], "0.060");
  EXPECT_EQ(t[0][2], "0.020");
  EXPECT_EQ(t[0][3], "0.060");
  EXPECT_EQ(t[0][4], "0.020");
  EXPECT_EQ(t[0][5], " 3.00");  // 0.06 mm/year × 50 years
  EXPECT_EQ(t[0][6], " 1.00");
  EXPECT_EQ(decision.figures(), std::vector<std::string>{"FYAITA.PZK"});
  EXPECT_TRUE(shows_corroded_section_chart(data.section));
  expect_stress_checks(decision, 2, "(4)");

  // The chart of the shipped record: the box from T(tlo, Zlo) = (500, 2500) to
  // T(thi, Zhi) = (3800, 300); with ts = 1 and tn = 2 the first grid line stands 0.5 mm in,
  // at 500 + 0.5 × 3300 / (thi − tlo); the design point's foot at t1 = 3.0 mm.
  const corrosion_chart chart = read_corrosion_chart(data.section.section_number, folder.dir());
  ASSERT_EQ(chart.t_step, 1);
  ASSERT_EQ(chart.t_grid, 2);
  const auto fig = report::read_figure_file(folder.dir() / "FYAITA.PZK");
  ASSERT_TRUE(fig.has_value());
  EXPECT_EQ(fig->caption, "腐食後矢板の断面表");
  EXPECT_EQ(fig->size_second, 29);
  auto has = [&](char letter, std::vector<long long> fields) {
    for (const auto& c : fig->commands) {
      if (c.letter == letter && c.fields == fields) return true;
    }
    return false;
  };
  EXPECT_TRUE(has('Q', {500, 2500, 3800, 300, 0, 3}));
  const long long grid = 500 + static_cast<long long>(0.5 * 3300 / (chart.t_hi - chart.t_lo));
  EXPECT_TRUE(has('L', {grid, 2500, grid, 300, 0, 2})) << grid;
  const long long foot = 500 + static_cast<long long>(3.0 * 3300 / (chart.t_hi - chart.t_lo));
  const long long point = static_cast<long long>(
      2500 - 2200 * (data.section.section_z_unrounded - chart.z_lo) / (chart.z_hi - chart.z_lo));
  EXPECT_TRUE(has('L', {foot, 2500, foot, point, 0, 3})) << foot << " " << point;
  // The α = 1 line ends where the record says, at Z0 less the loss over that thickness.
  const double e = chart.ends[4];
  const long long ex = 500 + static_cast<long long>(e * 3300 / (chart.t_hi - chart.t_lo));
  const long long ey = static_cast<long long>(
      2500 - 2200 * (data.section.section_z0 - data.section.loss_coefficients[4] * e - chart.z_lo) /
                 (chart.z_hi - chart.z_lo));
  const long long z0y = static_cast<long long>(
      2500 - 2200 * (data.section.section_z0 - chart.z_lo) / (chart.z_hi - chart.z_lo));
  EXPECT_TRUE(has('L', {500, z0y, ex, ey, 0, 3})) << ex << " " << ey;

  // The viewer lays the chapters out with every figure, for an engineer to look at.
  if (fs::exists(fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV")) {
    std::string err;
    EXPECT_EQ(test::write_viewer_pdf(folder.dir(), "fendix_utype.pdf", err), 0) << err;
    std::string report;
    EXPECT_EQ(test::viewer_check(folder.dir() / "pdf", report), 0) << report;
  }

  // The chart's table without the section's record, or with a step of 0: FENDIX stops
  // with a box naming the table and the series, never a division by zero.
  const std::string shipped = platform::read_bytes(folder.dir() / "YAITA.FDM").value_or("");
  const std::string key = std::to_string(data.section.section_number) + ",";
  const std::size_t at = shipped.find("\n" + key);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = shipped.find('\n', at + 1);
  const struct {
    const char* what;
    std::string table;
    const char* text;
  } damaged[] = {
      {"no record", shipped.substr(0, at + 1) + shipped.substr(end + 1), "のデータがありません."},
      {"a step of 0",
       shipped.substr(0, at + 1) + key + "0,900,0,2,0,10,1,2,1,1,1,1,1,\"X\"\r" + shipped.substr(end),
       "のデータが正しくありません."},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    platform::write_bytes(folder.dir() / "YAITA.FDM", d.table);
    EXPECT_EQ(folder.run("FENDIX"), 1);
    const std::string err = folder.stderr_text();
    EXPECT_NE(err.find("YAITA.FDM"), std::string::npos) << err;
    EXPECT_NE(err.find("系列番号 " + std::to_string(data.section.section_number) + " "),
              std::string::npos) << err;
    EXPECT_NE(err.find(d.text), std::string::npos) << err;
  }
  platform::write_bytes(folder.dir() / "YAITA.FDM", shipped);
}

// Land side corroding faster: the faces are swapped for fields 03 and 04.
TEST_F(FendixVariants, UTypeSheetPileWithItsFacesSwapped) {
  run_variant([](core::ProjectData& p) {
    p.sheetPile.kind = 1;
    p.sheetPile.corrosionRate[0] = 0.02;
    p.sheetPile.corrosionRate[1] = 0.04;
    p.sheetPile.serviceYears = 50;
  });
  ASSERT_EQ(data.section.face_swapped[1], 1);
  const auto decision = chapter("DQBL3000.PDT");
  const auto t = forms(decision, data.header.corroded_method == 0 ? "YAITA_FS.PFM" : "YAITA_FZ.PFM");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][1], "0.020");
  EXPECT_EQ(t[0][2], "0.040");
  EXPECT_EQ(t[0][3], "0.040");
  EXPECT_EQ(t[0][4], "0.020");
  EXPECT_EQ(t[0][5], " 2.00");  // the larger loss first
  EXPECT_EQ(t[0][6], " 1.00");
}

TEST_F(FendixVariants, UTypeSheetPileWithoutCorrosion) {
  run_variant([](core::ProjectData& p) {
    p.sheetPile.kind = 1;
    p.sheetPile.corrosionRate[0] = 0.0;
    p.sheetPile.corrosionRate[1] = 0.0;
  });
  ASSERT_EQ(data.section.corrosion_state, -1);
  const auto decision = chapter("DQBL3000.PDT");
  EXPECT_FALSE(has_form("DQBL3000.PDT", "YAITA_FS.PFM"));
  EXPECT_FALSE(has_form("DQBL3000.PDT", "YAITA_FZ.PFM"));
  EXPECT_TRUE(decision.figures().empty());
  const auto y = forms(decision, "YAITA.PFM").at(0);
  EXPECT_EQ(y[3], "/m");
  // Without corrosion the section keeps its own modulus in the stress check.
  EXPECT_EQ(num(y[2]), num(forms(decision, "Y_ORYK2.PFM").at(0)[1]));
}

// The other forces: none, one at the comparison level H2.3 (0.0 in the sample), one away
// from it, and a mixed pair in either order give modes 2, 3, 1 and 1.
TEST_F(FendixVariants, OtherForcesThroughTheRealEmbeddingEngine) {
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> forces;
    other_forces_mode mode;
  } cases[] = {
      {"none", {}, other_forces_mode::none},
      {"at H2.3", {{0.0, 10.0}}, other_forces_mode::at_level},
      {"away", {{-5.0, 20.0}}, other_forces_mode::away},
      {"away, then at", {{-5.0, 20.0}, {0.0, 10.0}}, other_forces_mode::away},
      {"at, then away", {{0.0, 10.0}, {-5.0, 20.0}}, other_forces_mode::away},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run_variant({}, [&] { put_forces(c.forces); });
    if (HasFatalFailure()) return;
    EXPECT_EQ(classify_other_forces(data.cases[0].forces, data.header.comparison_level), c.mode);
    const auto embedment = chapter("DQBL1003.PDT");
    const auto moments = chapter("DQBL1004.PDT");
    const bool away = c.mode == other_forces_mode::away;
    EXPECT_EQ(forms(embedment, "FRE_TMO1.PFM").size(), away ? 0u : 2u);
    EXPECT_EQ(forms(embedment, "FRE_TMG1.PFM").size(), away ? 2u : 0u);
    EXPECT_EQ(forms(embedment, "FRE_TG2.PFM").size(), away ? c.forces.size() : 0u);
    EXPECT_EQ(forms(embedment, "FRE_NE1.PFM").at(0)[99], away ? "5) " : "3) ");
    // The moment chapter: the forces' table and the steps of the mode.
    const bool none = c.mode == other_forces_mode::none;
    EXPECT_EQ(forms(moments, "FRE_MG1.PFM").empty(), none);
    EXPECT_EQ(forms(moments, "FRE_SHNR.PFM").at(0)[99], none ? "4) " : "5) ");
    EXPECT_EQ(forms(moments, "FRE_NMO4.PFM").at(0)[99], none ? "7) " : "9) ");
    EXPECT_EQ(forms(moments, none ? "FRE_S01.PFM" : "FRE_GS01.PFM").size(), 1u);
    // The simple-beam reactions hold with the forces too.
    const auto shnr = forms(moments, "FRE_SHNR.PFM").at(0);
    EXPECT_NEAR(num(shnr[4]), num(shnr[3]) / num(shnr[2]), 0.0011);
    EXPECT_NEAR(num(shnr[6]), num(shnr[5]) - num(shnr[4]), 0.0011);
    if (away) {
      // FRE_TMT: the active total is F times the moments of both ends and the point moments.
      double total = 0;
      const double factor = num(forms(embedment, "FRE_NEI.PFM").at(0)[98]);
      for (const auto& row : forms(embedment, "FRE_TMT2.PFM")) {
        total += factor * (num(row[4]) + num(row[5]) + num(row[6]));
        total = std::round(total * 1000) / 1000;
        EXPECT_NEAR(num(row[7]), total, 0.0011);
        total = num(row[7]);
      }
    }
  }
}

}  // namespace
}  // namespace krq::embedment_report

namespace krq::embedment_report {
namespace {

// An added sheet pile: the short corrosion table with the kept ratio, and no chart.
TEST_F(FendixVariants, AddedSheetPile) {
  run_variant(test::use_added_sheet_pile);
  ASSERT_EQ(data.section.section_flag, 1);
  ASSERT_EQ(data.section.kind_code, 0);
  const auto decision = chapter("DQBL3000.PDT");
  EXPECT_EQ(forms(decision, "YAITA.PFM").at(0)[0], "追加矢板A");
  const auto t = forms(decision, "YAITA_FT.PFM");
  ASSERT_EQ(t.size(), 1u);
  // The kept ratio of the section modulus, in per cent and as a ratio; no corrosion rows.
  EXPECT_EQ(t[0][98], " 80");
  EXPECT_EQ(t[0][97], "0.80");
  EXPECT_TRUE(t[0][0].empty());
  EXPECT_NEAR(num(t[0][9]), num(t[0][11]) * 0.8, 1.0);
  EXPECT_FALSE(shows_corroded_section_chart(data.section));
  EXPECT_TRUE(decision.figures().empty());
}

}  // namespace
}  // namespace krq::embedment_report

namespace krq::embedment_report {
namespace {

// Point loads close together leave segments of few rows in the moment diagram: they are
// refined with the moment routine, and the figure stays sound and within its frame.
TEST_F(FendixVariants, PointLoadsLeaveShortSegmentsInTheMomentDiagram) {
  // The table's rows lie every 0.5 m from -1.0 (row 0) to -10.5 and at -10.781 (row 20);
  // H2.3 = 0.0 above the table splits nothing. -4.9 ends the first segment before row 8
  // (-5.0); -5.1 leaves the two rows 7 and 8; -5.2 one row, which is skipped; -6.4 the
  // three rows 8 to 10; the rest runs on from row 10.
  run_variant({}, [&] { put_forces({{-4.9, 10.0}, {-5.1, 10.0}, {-5.2, 10.0}, {-6.4, 10.0}}); });
  const auto& c = data.cases[0];
  ASSERT_EQ(c.moments.n, 21);
  ASSERT_NEAR(c.moments.points[8].depth, -5.0, 1e-9);
  const auto levels = moment_diagram_levels(c.forces, 0.0);
  EXPECT_EQ(levels, (std::vector<double>{0.0, -4.9, -5.1, -5.2, -6.4}));
  std::vector<std::pair<int, int>> segments;
  for (const auto& s : moment_segments(c.moments, levels)) segments.emplace_back(s.first, s.end);
  EXPECT_EQ(segments, (std::vector<std::pair<int, int>>{{0, 8}, {7, 9}, {8, 11}, {10, 21}}));
  const auto fig = report::read_figure_file(folder.dir() / "ZM_ZMT00.PZK");
  ASSERT_TRUE(fig.has_value());
  EXPECT_TRUE(fig->findings.empty());
  const std::string bytes = platform::read_bytes(folder.dir() / "ZM_ZMT00.PZK").value_or("");
  EXPECT_EQ(bytes.find("nan"), std::string::npos);
  EXPECT_EQ(bytes.find("inf"), std::string::npos);
  for (const auto& cmd : fig->commands) {
    if (cmd.letter != 'L') continue;
    for (int j : {0, 2}) EXPECT_TRUE(cmd.fields[j] >= 100 && cmd.fields[j] <= 4000) << cmd.line;
    for (int j : {1, 3}) EXPECT_TRUE(cmd.fields[j] >= 300 && cmd.fields[j] <= 6200) << cmd.line;
  }
}

}  // namespace
}  // namespace krq::embedment_report
