// Shared by the variant tests: QUORAB on variants of the sample project, changed through the project data, written by the
// desktop program's writers and run through the real BRELUND, NEIRE, HIKAE, GOGAN and TRASOK:
// every variant writes exactly its chapter files, reads GOGAN.SIK to its end, numbers on from
// TRASOK's PRT_NO.DAT, passes the report check, and its printed values agree with hand
// calculations from other printed values and with KAJYUU.DAT of the same run.
#pragma once

#include <cmath>
#include <cstdio>

#include "chain.hpp"
#include "krq/core/checks.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/revetment_report/pages.hpp"
#include "krq/stability/readers.hpp"

namespace krq::revetment_report::test {
inline namespace variant_checks {

using Change = std::function<void(core::ProjectData&)>;

struct Variant {
  const char* what;
  Change change;
  int levels = 1;  // check levels before the whole deck
  int cases = 2;
  bool dynamic_water = false;
  const char* switch_word = nullptr;  // first token of T_PROGSW.DAT, when not the shipped "USR"
  bool merged_pair = false;           // a table of the first level prints a merged pair
  bool above_rwl = false;             // every level lies above the R.W.L.
};

// The sample's first check point, repeated so that `levels` check levels stand before the
// deck's (the last).
inline void set_check_levels(core::ProjectData& p, int levels) {
  auto& g = p.structure;
  std::vector<core::StructureCheckPoint> live;
  for (int i = 0; i < g.checkCount; ++i) {
    if (g.checks[static_cast<std::size_t>(i)].checkId >= 1) live.push_back(g.checks[static_cast<std::size_t>(i)]);
  }
  ASSERT_EQ(live.size(), 2u);
  std::vector<core::StructureCheckPoint> checks;
  for (int i = 0; i < levels; ++i) checks.push_back(live[0]);
  checks.push_back(live[1]);
  for (std::size_t i = 0; i < checks.size(); ++i) checks[i].checkId = static_cast<int>(i) + 1;
  g.checkCount = static_cast<int>(checks.size());
  checks.resize(std::max(checks.size(), g.checks.size()));
  g.checks = checks;
}

// The water levels below the deck: every level lies above the R.W.L.
inline void water_below_the_deck(core::ProjectData& p) {
  p.basic.rwl = -1.5;
  p.basic.lwl = -2.0;
}

// The top layer a clay whose cohesion holds the active pressure (Σγh + w − 2c) below zero
// under the surcharge: the pressure crosses zero inside the layer, which is split there.
inline void clay_on_top(core::ProjectData& p) {
  p.basic.cohesiveActiveMethod = 1;
  auto& t = p.soil.soil1;
  t.soilKind[0] = 1;
  t.phi[0] = 0.0;
  t.c0[0] = 20.0;
  t.cohesionGradient[0] = 0.0;
}

// Forces of the normal case above the first level (−1.0), 0.0004 m above it, at it and below
// it, beside the sample's towing force; one seismic force.
inline void add_forces(core::ProjectData& p) {
  auto& t = p.forces;
  struct F {
    const char* name;
    double v, x, h, y;
  };
  int n = t.forceCount[0];
  for (const F& f : {F{"上の力", 10.0, 1.0, 2.0, 0.5}, F{"すぐ上の力", 1.0, 1.5, 1.0, -0.9996},
                     F{"点の力", 5.0, 2.0, 1.0, -1.0}, F{"下の力", 3.0, 1.0, 4.0, -1.5}}) {
    t.forceName[0][static_cast<std::size_t>(n)] = f.name;
    t.forceV[0][static_cast<std::size_t>(n)] = f.v;
    t.forceX[0][static_cast<std::size_t>(n)] = f.x;
    t.forceH[0][static_cast<std::size_t>(n)] = f.h;
    t.forceY[0][static_cast<std::size_t>(n)] = f.y;
    p.piles.otherLoadKind[0][static_cast<std::size_t>(n)] = 1;
    ++n;
  }
  t.forceCount[0] = n;
  t.forceName[1][0] = "地震の力";
  t.forceV[1][0] = 0.0;
  t.forceX[1][0] = 1.0;
  t.forceH[1][0] = 5.0;
  t.forceY[1][0] = 1.0;
  t.forceCount[1] = 1;
}

// The external forces listed are those of the project above the level (all on the whole
// deck), counted in "$R" whether listed or not, and they are the forces summed.
inline void expect_external_forces(const report::ChapterRecord& list, const report::ChapterRecord& sums,
                            const core::ProjectData& p, int c, double level, bool deck) {
  const auto& t = p.forces;
  int h = 0, v = 0;
  std::set<std::string> above;
  std::size_t listed = 0;
  for (int i = 0; i < t.forceCount[static_cast<std::size_t>(c)]; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double fv = t.forceV[static_cast<std::size_t>(c)][k], fh = t.forceH[static_cast<std::size_t>(c)][k];
    h += fh != 0.0 ? 1 : 0;
    v += fv != 0.0 ? 1 : 0;
    if (deck || t.forceY[static_cast<std::size_t>(c)][k] - level >= 0.00001) {
      above.insert(t.forceName[static_cast<std::size_t>(c)][k]);
      listed += (fh != 0.0 ? 1 : 0) + (fv != 0.0 ? 1 : 0);
    }
  }
  if (t.forceCount[static_cast<std::size_t>(c)] == 0) {
    EXPECT_TRUE(has_form(list, "PG_EGAIN.PFM"));
    return;
  }
  ASSERT_FALSE(list.entries.empty());
  EXPECT_EQ(list.entries[0].count, (h > 0 ? 2 * h + 5 : 0) + (v > 0 ? 2 * v + 5 : 0) + 2) << list.file;
  const auto rows = forms(list, "PG_EGAI1.PFM");
  EXPECT_EQ(rows.size(), listed) << list.file;
  std::set<std::string> names;
  for (const auto& r : rows) names.insert(r[0].substr(0, r[0].find_last_not_of(' ') + 1));
  EXPECT_EQ(names, above) << list.file;
  // Every force of the project that the sum table holds is one listed.
  std::set<std::string> summed;
  for (const auto& r : forms(sums, "PG_SAYO2.PFM")) {
    const std::string name = r[0].substr(0, r[0].find_last_not_of(' ') + 1);
    for (int i = 0; i < t.forceCount[static_cast<std::size_t>(c)]; ++i) {
      if (t.forceName[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] == name) summed.insert(name);
    }
  }
  EXPECT_EQ(summed, above) << sums.file;
}


// The intensity column of the active tables is γ·h of the printed row: the vertical stress
// at the row's top plus it gives the stress at its bottom, a merged pair included.
inline void expect_weight_of_each_row(const report::ChapterRecord& rec, int c) {
  const auto intensity = forms(rec, c == 0 ? "JO_GDTT2.PFM" : "JS_GDTT2.PFM");
  const auto active = forms(rec, c == 0 ? "JO_GDTK2.PFM" : "JS_GDTK2.PFM");
  const auto passive = forms(rec, "JU_GDTP2.PFM");
  ASSERT_EQ(intensity.size(), active.size() + passive.size()) << rec.file;
  for (std::size_t i = 0; i < intensity.size(); ++i) {
    const auto& coef = i < active.size() ? active[i] : passive[i - active.size()];
    const double gh = num(intensity[i][c == 0 ? 8 : 7]);
    EXPECT_NEAR(num(coef[2]) + gh, num(coef[3]), 0.002) << rec.file << " row " << i;
    // The row's unit weight times its thickness.
    EXPECT_NEAR(gh, num(intensity[i][c == 0 ? 7 : 6]) * num(intensity[i][2]), 0.006) << rec.file;
  }
}

// Fs = floor(1000·μ·ΣV/ΣH)/1000 and floor(1000·ΣMr/ΣMo)/1000 from the printed values, and
// the marks by the required 1.2/1.2 (常時) and 1.0/1.1 (地震時).
inline void expect_safety_factors(const report::ChapterRecord& rec, int c) {
  const auto f = forms(rec, "PG_KTTN.PFM");
  ASSERT_EQ(f.size(), 1u) << rec.file;
  const auto& k = f[0];
  const std::size_t x = k[0].find(" x ");
  ASSERT_NE(x, std::string::npos) << k[0];
  const double mu = num(k[0]), sv = num(k[0].substr(x + 3)), sh = num(k[1]);
  const double mr = num(k[6]), mo = num(k[7]);
  const double fs_slide = num(k[2]), fs_over = num(k[8]);
  // Printed to 3 decimals, the products may fall one step either side of the truncation.
  if (sh > 0.0) {
    EXPECT_NEAR(std::floor(1000.0 * mu * sv / sh + 1e-9) / 1000.0, fs_slide, 0.0011) << rec.file;
  } else {
    EXPECT_EQ(k[2], "999.999");
  }
  if (mo > 0.0) {
    EXPECT_NEAR(std::floor(1000.0 * mr / mo + 1e-9) / 1000.0, fs_over, 0.0011) << rec.file;
  } else {
    EXPECT_EQ(k[8], "999.999");
  }
  const double need_slide = c == 0 ? 1.2 : 1.0, need_over = c == 0 ? 1.2 : 1.1;
  EXPECT_NEAR(num(k[3]), need_slide, 1e-9);
  EXPECT_NEAR(num(k[9]), need_over, 1e-9);
  const bool slide_ok = fs_slide >= need_slide - 1e-9, over_ok = fs_over >= need_over - 1e-9;
  EXPECT_EQ(k[4], slide_ok ? " ≧ " : " ＜ ");
  EXPECT_EQ(k[5], slide_ok ? "OK" : "OUT");
  EXPECT_EQ(k[10], over_ok ? " ≧ " : " ＜ ");
  EXPECT_EQ(k[11], over_ok ? "OK" : "OUT");
}

// The residual water from the printed cells: the triangle R1·R2·γw/2, the rectangle
// R1·R2·γw, each moment the force times its arm, and the sums.
inline void expect_residual_water(const report::ChapterRecord& rec) {
  const auto rows = forms(rec, "PG_ZSUI2.PFM");
  if (rows.empty()) {
    EXPECT_EQ(forms(rec, "PG_ZSUIN.PFM").size(), 1u) << rec.file;
    return;
  }
  double sum_p = 0.0, sum_m = 0.0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    EXPECT_EQ(r[1], i == 0 ? "1/2x" : "");
    const double force = num(r[2]) * num(r[3]) * num(r[4]) * (i == 0 ? 0.5 : 1.0);
    EXPECT_NEAR(num(r[5]), force, 0.006 + 0.0005 * num(r[3]) * num(r[4])) << rec.file;
    EXPECT_NEAR(num(r[7]), num(r[5]) * num(r[6]), 0.0011) << rec.file;
    sum_p += num(r[5]);
    sum_m += num(r[7]);
  }
  const auto sums = forms(rec, "PG_ZSUI3.PFM").at(0);
  EXPECT_NEAR(num(sums[0]), sum_p, 0.0011);
  EXPECT_NEAR(num(sums[1]), sum_m, 0.0011);
}

// The loads handed to the piles are the totals of KAJYUU.DAT of the same run; the net
// moment per pile spacing is (ΣMr − ΣMo)·B.
inline void expect_pile_loads(const report::ChapterRecord& rec, const stability::PileLoadFile& kajyuu,
                       int c, bool net_moment) {
  const auto k = forms(rec, "PG_KUIG.PFM").at(0);
  const auto& row = kajyuu.rows.at(static_cast<std::size_t>(c));
  EXPECT_EQ(row.case_index, c);
  EXPECT_NEAR(num(k[2]), row.v, 0.0005) << rec.file;
  EXPECT_NEAR(num(k[4]), row.h, 0.0005) << rec.file;
  EXPECT_NEAR(num(k[6]), row.mr, 0.0005) << rec.file;
  EXPECT_NEAR(num(k[8]), row.mo, 0.0005) << rec.file;
  const auto net = forms(rec, "PG_KUIG1.PFM");
  ASSERT_EQ(net.size(), net_moment ? 1u : 0u) << rec.file;
  if (net_moment) {
    EXPECT_NEAR(num(net[0][1]), num(k[5]) - num(k[7]), 0.0011);
    EXPECT_NEAR(num(net[0][2]), num(net[0][1]) * num(k[0]), 0.0011 * (1 + num(k[0])));
  }
}

// Westergaard's pressure on the structure from the printed cells, the level below the L.W.L.:
// p = 7/8·kh·γw·√(H·y), P = 7/12·kh·γw·√H·y^1.5 acting 0.4·y above the level, H the water
// depth at the L.W.L. and y the depth of the level below it.
inline void expect_dynamic_water(const report::ChapterRecord& rec, const stability::sik::Header& h) {
  const auto f = forms(rec, "PG_DSUI1.PFM");
  ASSERT_EQ(f.size(), 1u) << rec.file;
  const auto& d = f[0];
  const double kh = num(d[0]), gw = num(d[1]), depth = num(d[2]), y = num(d[3]);
  EXPECT_NEAR(kh, h.kh, 0.005);
  EXPECT_NEAR(num(d[4]), 0.875 * kh * gw * std::sqrt(depth * y), 0.002) << rec.file;
  EXPECT_NEAR(num(d[5]), 7.0 / 12.0 * kh * gw * std::sqrt(depth) * std::pow(y, 1.5), 0.002);
  EXPECT_NEAR(num(d[6]), 0.4 * y, 0.0011);
  EXPECT_NEAR(num(d[13]), num(d[5]) * num(d[6]), 0.0011);
}

// The forms that the header's codes choose, as GOGAN coded them.
inline void expect_forms_of_the_codes(const report::ChapterRecord& rec, const stability::sik::Header& h,
                               int c) {
  if (c == 0) {
    EXPECT_TRUE(has_form(rec, h.normal_code == 0   ? "JO_GDTS2.PFM"
                              : h.normal_code == 1 ? "JO_GDTS3.PFM"
                                                   : "JO_GDTS4.PFM"));
    return;
  }
  const char* head[] = {"SHINDO3.PFM", "SHINDO1.PFM", "SHINDO2.PFM", "SHINDO7.PFM"};
  EXPECT_TRUE(has_form(rec, head[std::min(h.seismic_form, 3)])) << h.seismic_form;
  EXPECT_TRUE(has_form(rec, h.seismic_form == 3   ? "ARAYOKO1.PFM"
                            : h.seismic_form == 1 ? "NIKEN1.PFM"
                                                  : "HYOJN1.PFM"));
  EXPECT_TRUE(has_form(rec, h.cohesive_code == 1   ? "JS_GDTS2.PFM"
                            : h.cohesive_code == 2 ? "JS_GDTS3.PFM"
                                                   : "JS_GDTS6.PFM"));
  EXPECT_TRUE(has_form(rec, h.switch_a == 1 ? "JS_DTS4.PFM" : "JS_DTS17.PFM"));
  EXPECT_TRUE(has_form(rec, h.switch_b == 1 ? "JS_DTS15.PFM" : "JS_DTS16.PFM"));
}

// Runs the variant through the chain and QUORAB and checks what QUORAB wrote.
inline void check_variant(const Variant& v) {
  ChainFolder folder(v.what);
  std::string message;
  ASSERT_TRUE(folder.write_inputs(
      [&](core::ProjectData& p) {
        set_check_levels(p, v.levels);
        if (v.change) v.change(p);
      },
      message))
      << message;
  ASSERT_EQ(folder.run_before_quorab(), "");
  ASSERT_EQ(platform::read_bytes(folder.dir() / "PRT_NO.DAT").value_or(""), "4\r\n");
  if (v.switch_word) {
    platform::write_bytes(folder.dir() / "T_PROGSW.DAT",
                          std::string(v.switch_word) + "\r\n3.0\r\n0.0\r\n");
  }
  ASSERT_EQ(folder.run("QUORAB"), 0) << folder.stderr_text();

  // The whole of GOGAN.SIK as the report reads it (it refuses anything after the last section).
  const auto sik = stability::read_gogan_sik(folder.dir() / "GOGAN.SIK");
  ASSERT_EQ(sik.header.levels, v.levels);
  ASSERT_EQ(sik.header.cases, v.cases);
  // GOGAN's own coding of the apparent seismic coefficient: 1 the Niken form, 2 γ/(γ−10)·k.
  const int form_code[] = {0, 2, 1, 3};
  const auto& b = folder.data.basic;
  EXPECT_EQ(sik.header.seismic_form, form_code[b.apparentCoefMethod]);
  EXPECT_EQ(sik.header.cohesive_code, b.pressureFormula);
  EXPECT_EQ(sik.header.normal_code, b.cohesiveActiveMethod);
  EXPECT_EQ(sik.header.switch_a, b.clayCompareUpper);
  EXPECT_EQ(sik.header.switch_b, b.clayCompareDeep);
  // The pile method as GOGAN codes it: 2 the design standard's, 3 and 1 the displacement method.
  EXPECT_EQ(sik.header.row_code, folder.data.piles.method == 1 ? 2 : folder.data.piles.method == 2 ? 3 : 1);
  EXPECT_EQ(folder.chapters(), expected_chapters(v.levels, v.cases, v.dynamic_water));
  EXPECT_EQ(platform::read_bytes(folder.dir() / "PRT_NO.DAT").value_or(""),
            std::to_string(4 + v.levels + 1) + "\r\n");
  for (const auto& name : folder.chapters()) {
    for (const auto& f : report::check(folder.dir() / name)) ADD_FAILURE() << report::to_string(f);
  }
  const auto kajyuu = stability::read_kajyuu_dat(folder.dir() / "KAJYUU.DAT");
  // Only the two spellings of the user mode's word leave out the net moment of the piles.
  const std::string word = v.switch_word ? v.switch_word : "USR";
  const bool net_moment = word != "USR" && word != "usr" && sik.header.row_code != 2;
  auto chapter = [&](int l, int code) {
    auto rec = report::read_chapter_file(folder.dir() / report::stability_chapter_file(l, code));
    EXPECT_TRUE(rec.has_value()) << l << " " << code;
    return rec.value_or(report::ChapterRecord{});
  };
  for (int l = 1; l <= v.levels + 1; ++l) {
    SCOPED_TRACE(l);
    const bool deck = l == v.levels + 1;
    for (int c = 0; c < v.cases; ++c) {
      const int base = c == 0 ? 100 : 200;
      const auto first = chapter(l, base + 1);
      expect_weight_of_each_row(first, c);
      // Each level is one chapter, numbered on from TRASOK's 4.
      if (c == 0) {
        const auto head = forms(first, "ANT_MDS.PFM");
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(head[0][99].rfind(std::to_string(4 + l) + (deck ? ".外力及び棚重量" : ".上部工の安定計算"), 0),
                  0u)
            << head[0][99];
      }
      // The merged pairs listed are those of the table read.
      const auto& table = deck ? sik.deck.cases[static_cast<std::size_t>(c)].active
                               : sik.levels[static_cast<std::size_t>(l - 1)].cases[static_cast<std::size_t>(c)].table;
      EXPECT_EQ(forms(first, "FU_DAT2.PFM").size(), static_cast<std::size_t>(merged_pair_count(table)));
      if (v.merged_pair && c == 0) {
        EXPECT_GT(merged_pair_count(table), 0);
      }
      EXPECT_EQ(has_form(first, "PG_KSOU1.PFM") || has_form(first, "PG_KSOU2.PFM"), deck);
      if (v.above_rwl) {
        // Above the water: neither residual water nor buoyancy.
        EXPECT_TRUE(has_form(chapter(l, base + 3), "PG_ZSUIN.PFM"));
        EXPECT_TRUE(has_form(chapter(l, c == 0 ? 105 : 206), "PG_VFRKN.PFM"));
      }
      expect_forms_of_the_codes(first, sik.header, c);
      // The sections of a case are numbered on from file to file: after the method section
      // (and the seismic head) of the first file, the whole deck's passive side and its
      // virtual-seabed page.
      int expected = (c == 0 ? 2 : 3) + (deck ? 1 : 0);
      for (int code = base + 1; code <= base + (c == 0 ? 8 : 9); ++code) {
        if (code == 204 && !v.dynamic_water) continue;
        for (const auto& e : chapter(l, code).entries) {
          if (e.kind != report::ChapterEntry::Kind::field || e.number != 99) continue;
          if (e.text.size() < 3 || e.text.front() != '(' || e.text.back() != ')') continue;
          EXPECT_EQ(e.text, "(" + std::to_string(expected++) + ")") << code;
        }
      }
      if (c == 1 && v.dynamic_water) {
        // The sea acts on the structure only below the L.W.L.: a level above it (the
        // reference project's joint under the coping) has no hydrodynamic pressure.
        if (sik.header.y[static_cast<std::size_t>(l - 1)] < folder.data.basic.lwl) {
          expect_dynamic_water(chapter(l, 204), sik.header);
        } else {
          EXPECT_TRUE(forms(chapter(l, 204), "PG_DSUI1.PFM").empty()) << l;
        }
      }
      expect_residual_water(chapter(l, base + 3));
      const auto sums = chapter(l, c == 0 ? 107 : 208);
      expect_external_forces(chapter(l, c == 0 ? 106 : 207), sums, folder.data, c,
                             sik.header.y[static_cast<std::size_t>(l - 1)], deck);
      EXPECT_EQ(has_form(sums, "PG_SAYO4.PFM"), deck && net_moment);
      const auto last = chapter(l, c == 0 ? 108 : 209);
      if (deck) {
        expect_pile_loads(last, kajyuu, c, net_moment);
      } else {
        expect_safety_factors(last, c);
      }
    }
  }
}

}  // namespace variant_checks
}  // namespace krq::revetment_report::test
