// The embedment report's rules as tables of cases: the safety-factor defaults, the mode of
// the other forces, the levels of the moment diagram, and the blocks whose indices can run
// outside a short table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../chain.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/job.hpp"
#include "krq/embedment_report/readers.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/report/chapter.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;
using test::forms;

fs::path fresh(const std::string& name) {
  const fs::path d = fs::temp_directory_path() /
                     ("krq_fendix_blocks_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(FendixSafetyFactors, DefaultsByMethodSoilAndCase) {
  const struct {
    int soil;
    double given_fes, given_deflection;
    double fes[2];
    double deflection[2];
  } cases[] = {
      {1, 0.0, 0.0, {1.5, 1.2}, {1.2, 1.2}},         // sand: 1.5 normal, 1.2 seismic
      {2, 0.0, 0.0, {1.2, 1.2}, {1.2, 1.2}},         // clay: 1.2 both
      {1, 0.0009, 0.0009, {1.5, 1.2}, {1.2, 1.2}},   // below 0.001 counts as not given
      {2, 0.001, 0.001, {0.001, 0.001}, {0.001, 0.001}},  // 0.001 is given
      {1, 1.8, 1.4, {1.8, 1.8}, {1.4, 1.4}},
  };
  for (const auto& c : cases) {
    embedment_report_header h;
    h.soil_class = c.soil;
    h.fes_given[0] = h.fes_given[1] = c.given_fes;
    h.deflection_given[0] = h.deflection_given[1] = c.given_deflection;
    for (int k = 0; k < 2; ++k) {
      EXPECT_DOUBLE_EQ(fes_case_factor(h, k), c.fes[k]) << c.soil << " " << c.given_fes;
      EXPECT_DOUBLE_EQ(deflection_case_factor(h, k), c.deflection[k]) << c.given_deflection;
    }
  }
}

other_forces_record forces_at(std::initializer_list<double> levels) {
  other_forces_record r;
  for (double z : levels) {
    pressure_report::other_force f;
    f.f1 = z;
    r.forces.push_back(f);
  }
  return r;
}

TEST(FendixOtherForces, ModeFromEveryForceNotTheLastAlone) {
  const double h23 = 0.5;
  const struct {
    std::initializer_list<double> levels;
    other_forces_mode mode;
  } cases[] = {
      {{}, other_forces_mode::none},
      {{0.5}, other_forces_mode::at_level},
      {{0.50009}, other_forces_mode::at_level},  // within 0.0001 m
      {{0.5002}, other_forces_mode::away},
      {{-3.0}, other_forces_mode::away},
      {{-3.0, 0.5}, other_forces_mode::away},  // a force away, then one at the level
      {{0.5, -3.0}, other_forces_mode::away},
      {{0.5, 0.49995}, other_forces_mode::at_level},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classify_other_forces(forces_at(c.levels), h23), c.mode)
        << c.levels.size() << " forces";
  }
}

TEST(FendixMomentDiagram, LevelListPutsTheComparisonLevelBeforeTheFirstForceBelowIt) {
  const struct {
    std::initializer_list<double> levels;
    double h23;
    std::vector<double> expect;
  } cases[] = {
      {{}, 0.0, {0.0}},
      {{-2.0, -5.0}, 0.0, {0.0, -2.0, -5.0}},
      {{1.0, -5.0}, 0.0, {1.0, 0.0, -5.0}},
      {{1.0, 0.5}, 0.0, {1.0, 0.5, 0.0}},
      {{0.0}, 0.0, {0.0, 0.0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(moment_diagram_levels(forces_at(c.levels), c.h23), c.expect);
  }
}

// FRE_S0E1 names the two last search levels; with fewer rows a missing level prints as a
// dash run, never a value read from outside the rows.
TEST(FendixShearZero, ResultWithFewerThanTwoSearchRows) {
  const fs::path dir = fresh("s0e1");
  for (int n : {0, 1, 2}) {
    shear_zero_data s;
    s.tie = 111.633;
    for (int k = 0; k < n; ++k) s.rows.push_back({-1.0 - 9.0 * k, 0, 0, 0});
    s.x = 2.5;
    {
      report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
      write_shear_zero_result(out, s);
      out.close();
    }
    const auto rec = report::read_chapter_file(dir / "TEST.PDT");
    ASSERT_TRUE(rec.has_value());
    const auto f = forms(*rec, "FRE_S0E1.PFM");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0], n >= 2 ? " -1.000" : "───") << n;
    EXPECT_EQ(f[0][1], n >= 1 ? (n == 1 ? " -1.000" : "-10.000") : "───") << n;
    EXPECT_EQ(f[0][12], f[0][0]);
    EXPECT_EQ(f[0][13], " - ");  // the sign of x ≥ 0
  }
  fs::remove_all(dir);
}

// FRE_TMO's total is rounded after each row, and the rounded total is what the next row
// adds to.
TEST(FendixMomentBlock, TotalRoundedAfterEachRow) {
  const fs::path dir = fresh("tmo");
  load_table t;
  t.rows.resize(3);
  t.rows[1].moment[0] = 10.0004;
  t.rows[1].moment[1] = 0.0003;
  t.rows[1].intensity[0] = 1.0;
  t.rows[2].moment[0] = 0.0004;
  t.rows[2].intensity[1] = 1.0;
  frame::set_rounding_mode(0);
  {
    report::Chapter out("TEST.PDT", "t", frame::RunInfo{}, dir);
    write_moment_block(out, t, true, 1.2);
    out.close();
  }
  const auto rec = report::read_chapter_file(dir / "TEST.PDT");
  ASSERT_TRUE(rec.has_value());
  const auto f = forms(*rec, "FRE_TMO2.PFM");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0][17], "      12.001");  // 12.00084
  EXPECT_EQ(f[1][17], "      12.001");  // 12.001 + 0.00048 = 12.00148
  // A row end without intensity prints "─│" and keeps the running number.
  EXPECT_EQ(f[0][0], " 1│");
  EXPECT_EQ(f[0][9], "─│");
  EXPECT_EQ(f[1][0], "─│");
  EXPECT_EQ(f[1][9], " 2│");
  fs::remove_all(dir);
}

// The deflection-curve table names the two points above the refined zero; a table with
// fewer rows prints dash runs for them.
TEST(FendixDeflection, TipFormWithFewerThanTwoRows) {
  const fs::path dir = fresh("tym");
  embedment_report_header h;
  h.case_count = 1;
  h.method = 2;
  for (int n : {0, 1, 3}) {
    embedment_case c;
    c.deflection.point_count = n;
    for (int k = 0; k <= n; ++k) {
      c.deflection.point_depth.push_back(-1.0 - k);
      c.deflection.angle.push_back(0);
      c.deflection.point_tie.push_back(10.0 * k);
      c.deflection.point_support.push_back(0);
    }
    case_context cx;
    cx.header = &h;
    cx.folder = dir;
    report::HeadingNumbers numbers{5, 0};
    write_deflection_embedment_chapter(cx, numbers, 1.2, c);
    EXPECT_EQ(numbers.normal, 6);
    const auto rec = report::read_chapter_file(dir / "DQBL1003.PDT");
    ASSERT_TRUE(rec.has_value());
    const auto f = forms(*rec, "TYM_NEI4.PFM");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][99], n >= 2 ? platform::c_format("%7.3lf", -1.0 - (n - 2)) : "───") << n;
    EXPECT_EQ(f[0][98], n >= 1 ? platform::c_format("%7.3lf", -1.0 - (n - 1)) : "───") << n;
    EXPECT_EQ(forms(*rec, "TYM_NEI2.PFM").size(), static_cast<std::size_t>(n));
    EXPECT_EQ(forms(*rec, "TYM_NEI6.PFM")[0][0], platform::c_format("%8.3lf", 10.0 * n));
  }
  fs::remove_all(dir);
}

// Where two values are compared on the page, "＜" stands only when the first is the
// smaller, "＞" otherwise, equal values included: F·Ma against Mp at the two depths that
// bracket the root of the embedment, and the active against the passive strength at the
// two levels that bracket the virtual seabed.
TEST(FendixComparisons, EqualValuesAreMarkedGreater) {
  const fs::path dir = fresh("compare");
  embedment_report_header h;
  h.case_count = 1;
  h.method = 1;
  struct Case {
    double first, second;
    const char* mark;
  };
  const Case cases[] = {{1877.111, 1877.112, " ＜ "}, {1877.112, 1877.112, " ＞ "}, {1877.113, 1877.112, " ＞ "}};
  for (const Case& k : cases) {
    report::Chapter out("DQBL1003.PDT", "x", frame::run_info(), dir);
    embedment_length_record e;
    e.root_factored[0] = e.root_factored[1] = k.first;
    e.root_passive[0] = e.root_passive[1] = k.second;
    write_explanation_block(out, e, 0, 3);
    virtual_seabed_data v;
    v.active_upper = v.active_lower = k.first;
    v.passive_upper = v.passive_lower = k.second;
    write_virtual_seabed_block(out, h, v);
    out.close();
    const auto rec = report::read_chapter_file(dir / "DQBL1003.PDT");
    ASSERT_TRUE(rec.has_value());
    const auto root = forms(*rec, "FRE_NE3.PFM");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0][5], k.mark) << k.first;
    EXPECT_EQ(root[0][9], k.mark) << k.first;
    const auto seabed = forms(*rec, "KASOU2.PFM");
    ASSERT_EQ(seabed.size(), 1u);
    EXPECT_EQ(seabed[0][2], k.mark) << k.first;
    EXPECT_EQ(seabed[0][3], k.mark) << k.first;
  }
  fs::remove_all(dir);
}

// PRT_NO.TMP and T_PROGSW.DAT as read.
TEST(FendixInputs, HeadingFileAndSwitchFile) {
  const fs::path dir = fresh("inputs");
  platform::write_bytes(dir / "prt_no.tmp", "5\r\n7\r\n");
  const report::HeadingNumbers n = report::read_heading_numbers(dir);
  EXPECT_EQ(n.normal, 5);
  EXPECT_EQ(n.seismic, 7);
  platform::write_bytes(dir / "T_PROGSW.DAT", "$ mode\r\nusr\r\n1.5\r\n2.5\r\n");
  program_switches s = read_program_switches(dir);
  EXPECT_EQ(s.user_switch, 0);
  EXPECT_DOUBLE_EQ(s.first, 1.5);
  EXPECT_DOUBLE_EQ(s.second, 2.5);
  platform::write_bytes(dir / "T_PROGSW.DAT", "Usr\r\n1.5\r\n2.5\r\n");
  EXPECT_EQ(read_program_switches(dir).user_switch, 1);
  // Short: the file ends before its reals.
  platform::write_bytes(dir / "T_PROGSW.DAT", "USR\r\n");
  frame::BoxRecorder boxes;
  EXPECT_THROW(read_program_switches(dir), frame::EngineStop);
  EXPECT_NE(boxes.last_text().find("T_PROGSW.DAT"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace krq::embedment_report

namespace krq::embedment_report {
namespace {

// The sheet-pile decision at its edges: equal values take the passing mark, equal
// embedments print "＞" with the first, and a section without corrosion data prints the
// section form alone.
TEST(FendixDecision, EqualValuesAndASectionWithoutCorrosion) {
  const fs::path dir = fresh("decision");
  embedment_report_header h;
  h.case_count = 2;
  h.method = 1;
  section_data p;
  p.corrosion_state = -1;
  p.kind_code = 0;
  p.section_name = "SP-III";
  p.section_i0 = 16800;
  p.section_z0 = 1340;
  p.section_z = 1340;
  p.required_embedment[0] = p.required_embedment[1] = 6.5;
  p.case_embedment[0][1] = -0.0;
  p.stress[0] = p.allowable_stress[0] = 180.0;
  p.stress[1] = 270.1;
  p.allowable_stress[1] = 270.0;
  p.safety_factor[0] = 1.5;
  p.safety_factor[1] = 1.19;
  const double factors[2] = {1.5, 1.2};
  write_decision_chapter(h, p, rowe_data{}, factors, dir);
  const auto rec = report::read_chapter_file(dir / "DQBL3000.PDT");
  ASSERT_TRUE(rec.has_value());
  const auto names = test::form_names(*rec);
  EXPECT_EQ(names.front(), "YAITA.PFM");
  EXPECT_EQ(names.at(1), "YIT_NEI1.PFM");  // no corrosion table
  EXPECT_TRUE(rec->figures().empty());
  const auto larger = forms(*rec, "YIT_NEI2.PFM");
  ASSERT_EQ(larger.size(), 1u);
  EXPECT_EQ(larger[0][2], " ＞ ");
  EXPECT_EQ(larger[0][3], "  6.500");
  EXPECT_EQ(forms(*rec, "YIT_NEF1.PFM").at(0)[3], " - ");  // −0.0 is not negative
  const auto fes = forms(*rec, "Y_FRE_F2.PFM");
  ASSERT_EQ(fes.size(), 2u);
  EXPECT_EQ(fes[0][5], " ≧ ");
  EXPECT_EQ(fes[0][6], "OK");
  EXPECT_EQ(fes[1][5], " ＜ ");
  EXPECT_EQ(fes[1][6], "OUT");
  EXPECT_EQ(forms(*rec, "Y_ORYK2.PFM").at(0)[4], " ≦ ");
  EXPECT_EQ(forms(*rec, "Y_ORYK2.PFM").at(0)[5], "OK");
  EXPECT_EQ(forms(*rec, "Y_ORYK3.PFM").at(0)[4], " ＞ ");
  EXPECT_EQ(forms(*rec, "Y_ORYK3.PFM").at(0)[5], "OUT");
  // A steel sheet pile, corroded, not added: the chart's line; an added one: none.
  p.corrosion_state = 1;
  EXPECT_TRUE(shows_corroded_section_chart(p));
  p.section_flag = 1;
  EXPECT_FALSE(shows_corroded_section_chart(p));
  p.section_flag = 0;
  p.kind_code = 1;
  EXPECT_FALSE(shows_corroded_section_chart(p));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace krq::embedment_report
