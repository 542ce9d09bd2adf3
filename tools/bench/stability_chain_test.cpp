// The whole deck through the chain over the widths and deck bottoms that relieving
// platforms have: the stability engine's sum table against the deck's weight and moment
// worked by hand, the pile-reaction engine's axial forces against the statics of the pile
// group under those loads, and the same soil giving the same answer however its table is
// divided.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "chain_support.hpp"
#include "krq/core/project_data.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/readers.hpp"
#include "krq/summary/result_files.hpp"

namespace fs = std::filesystem;
using krq::chain::ProgramFolder;
using krq::core::ProjectData;

namespace {

// The sample's deck (points in its slots): the coping 0..4.5 m from +1.5 to +3.0, the fill
// on the slab behind it up to the back face, the slab from the deck bottom to +1.5 over the
// whole width; the whole deck's check point is the foot of the back face (slot 4).
void set_deck(ProjectData& p, double width, double bottom) {
  auto& pts = p.structure.points;
  for (int s : {2, 3, 4}) pts[static_cast<std::size_t>(s)].pointX = width;
  for (int s : {4, 5}) pts[static_cast<std::size_t>(s)].pointY = bottom;
  p.basic.deckSlabWidth = width;
  p.basic.deckBottomLevel = bottom;
}

// The calculation programs on a saved project; false with the program's message.
bool run_calculations(ProgramFolder& folder, const std::string& name, std::string& message) {
  if (!folder.write_inputs(name + ".kq2", message)) return false;
  for (const char* program : krq::chain::calculation_programs) {
    if (!folder.run(program).success()) {
      message = std::string(program) + "\n" + folder.stderr_text();
      return false;
    }
  }
  return true;
}

const krq::stability::sik::Sums::Row& row_named(const krq::stability::sik::Sums& sums,
                                                 const std::string& name) {
  for (const auto& r : sums.rows) {
    if (r.name == name) return r;
  }
  ADD_FAILURE() << "no row " << name;
  static const krq::stability::sik::Sums::Row none;
  return none;
}

double cell(const krq::stability::sik::Sums::Row& r, int k) {
  EXPECT_TRUE(r.v[static_cast<std::size_t>(k)].has_value()) << r.name << " " << k;
  return r.v[static_cast<std::size_t>(k)].value_or(0.0);
}

}  // namespace

// Widths 10 to 25 m and two deck bottoms. From about 22 m the failure plane from the back
// of the slab meets the wall below the bottom of the soil described (−35): the earth
// pressure then carries no back soil and no surcharge, and the deck's loads go on. By hand, per metre of quay, about the check
// point (W, bottom): coping 4.5 × 1.5 m of concrete (24.5 kN/m³) at 2.25 m, fill
// (W − 4.5) × 1.5 m (18 kN/m³) at (4.5 + W)/2, slab W × (1.5 − bottom) of concrete at W/2;
// buoyancy γw = 10.1 over the slab below the R.W.L. (+1.33) at W/2; the surcharge
// (20 kN/m² normal, 10 seismic) from x = 4.5 to the back face, at its middle. The earth
// pressure acts on the vertical back face through the check point, so it adds no moment
// of its vertical part. The piles (four vertical rows 2.1, 5.1, 8.1 and 11.1 m from the
// deck front, 3.0 m apart along the quay) share the loads of one spacing as a rigid cap
// shares them: V/4 each and the moment about the group's centre 6.6 m by the lever rule
// (Σ(x − 6.6)² = 45 m²).
TEST(WholeDeck, WidthsAndDeckBottomsAgainstTheHandCalculation) {
  ProgramFolder folder("whole_deck_widths");
  ProjectData base;
  std::string message;
  ASSERT_TRUE(krq::chain::load_project(folder, "sample.kq2", base, message)) << message;
  ASSERT_EQ(base.piles.pipeCount, 4);
  const double rwl = base.basic.rwl, gw = base.basic.waterUnitWeight, B = base.piles.rowSpacing;
  ASSERT_DOUBLE_EQ(rwl, 1.33);
  ASSERT_DOUBLE_EQ(gw, 10.1);
  ASSERT_DOUBLE_EQ(B, 3.0);
  const double pile_x[4] = {2.1, 5.1, 8.1, 11.1};
  for (const double bottom : {-1.0, -1.5}) {
    for (const double width : {10.0, 12.5, 14.5, 15.0, 16.0, 17.5, 20.0, 21.0, 22.0, 22.5, 25.0}) {
      SCOPED_TRACE("deck bottom " + std::to_string(bottom) + ", width " + std::to_string(width));
      ProjectData p = base;
      set_deck(p, width, bottom);
      const std::string name = "deck" + std::to_string(static_cast<int>(width * 10)) + "_" +
                               std::to_string(static_cast<int>(-bottom * 10));
      ASSERT_TRUE(krq::chain::save_project(folder, p, name));
      ASSERT_TRUE(run_calculations(folder, name, message)) << message;
      const auto sik = krq::stability::read_gogan_sik(folder.path() / "GOGAN.SIK");
      krq::summary::PileResultSummary piles;
      ASSERT_TRUE(krq::summary::read_pile_summary(folder.path(), piles, message)) << message;
      ASSERT_EQ(piles.rows.size(), 4u);
      ASSERT_EQ(sik.deck.cases.size(), 2u);

      const double w = width;
      const double coping = 4.5 * 1.5 * 24.5, fill = (w - 4.5) * 1.5 * 18.0;
      const double slab = w * (1.5 - bottom) * 24.5;
      const double deck_v = coping + fill + slab;
      const double deck_mr = coping * (2.25 - w) + fill * ((4.5 + w) / 2.0 - w) + slab * (-w / 2.0);
      const double lifted = gw * w * (rwl - bottom);
      const double buoy_v = -lifted, buoy_mr = lifted * w / 2.0;
      for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const auto& sums = sik.deck.cases[static_cast<std::size_t>(c)].sums;
        const double q = c == 0 ? 20.0 : 10.0;
        const double sur_v = (w - 4.5) * q, sur_mr = -sur_v * (w - 4.5) / 2.0;
        const auto& deck = row_named(sums, "棚，壁体");
        EXPECT_NEAR(cell(deck, 0), deck_v, 0.01);
        EXPECT_NEAR(cell(deck, 2), deck_mr, 0.05);
        const auto& buoy = row_named(sums, "浮　　力");
        EXPECT_NEAR(cell(buoy, 0), buoy_v, 0.01);
        EXPECT_NEAR(cell(buoy, 2), buoy_mr, 0.05);
        const auto& earth = row_named(sums, "土　　圧");
        EXPECT_NEAR(cell(earth, 2), 0.0, 1e-9);
        const double sum_v = deck_v + buoy_v + sur_v + cell(earth, 0);
        const double sum_mr = deck_mr + buoy_mr + sur_mr;
        EXPECT_NEAR(sums.sums[0], sum_v, 0.02);
        EXPECT_NEAR(sums.sums[2], sum_mr, 0.1);

        // The pile group under one spacing's loads; the horizontal loads' moment about the
        // deck bottom as the table sums it.
        const double V = B * sum_v, Mr = B * sum_mr, Mo = B * sums.sums[3];
        const double front = Mo - (Mr - V * (6.6 - w));  // turns the deck onto its front
        for (int i = 0; i < 4; ++i) {
          SCOPED_TRACE(i);
          const double hand = V / 4.0 + front * (6.6 - pile_x[i]) / 45.0;
          EXPECT_NEAR(piles.rows[static_cast<std::size_t>(i)].cases[static_cast<std::size_t>(c)].axial_force,
                      hand, 0.005 * V / 4.0);
          if (width == 15.0) {
            EXPECT_GT(piles.rows[static_cast<std::size_t>(i)].cases[static_cast<std::size_t>(c)].axial_force,
                      0.0);
          }
        }
      }
    }
  }
}

namespace {

// Layer i of the table divided at the level top: a second layer of the same soil below.
void divide_layer(krq::core::SoilLayerTable& t, int i, double top) {
  auto shift = [&](auto& a) {
    for (int k = t.layerCount; k > i; --k) a[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k - 1)];
  };
  shift(t.topLevel);
  shift(t.gammaT);
  shift(t.gammaSat);
  shift(t.soilKind);
  shift(t.phi);
  shift(t.c0);
  shift(t.cohesionGradient);
  shift(t.negativeFriction);
  shift(t.kMethod);
  shift(t.nValue);
  shift(t.kh);
  shift(t.e0);
  t.topLevel[static_cast<std::size_t>(i + 1)] = top;
  ++t.layerCount;
}

std::string bytes_of(const fs::path& file) {
  auto b = krq::platform::read_bytes(file);
  EXPECT_TRUE(b.has_value()) << file;
  return b.value_or("");
}

}  // namespace

// The reference project's first sand layer (from +3.0 down to -10.0) divided in two at
// every centimetre from the deck bottom (-1.0) to 3 m below the seismic balance depth
// (-2.147): the same soil, so the stability engine writes the same report data and the
// same pile loads, byte for byte, with the tie-member engine's reactions of the reference
// project.
TEST(WholeDeck, ALayerDividedInTwoChangesNothing) {
  ProgramFolder folder("whole_deck_divided");
  std::string message;
  ASSERT_TRUE(run_calculations(folder, "sample", message)) << message;
  const std::string sik = bytes_of(folder.path() / "GOGAN.SIK");
  const std::string loads = bytes_of(folder.path() / "KAJYUU.DAT");
  ProjectData base;
  ASSERT_TRUE(krq::chain::load_project(folder, "sample.kq2", base, message)) << message;
  ASSERT_DOUBLE_EQ(base.soil.soil1.topLevel[0], 3.0);
  ASSERT_DOUBLE_EQ(base.soil.soil1.topLevel[1], -10.0);
  int divided = 0;
  for (int cm = -100; cm >= -515; --cm) {
    const double top = cm / 100.0;
    SCOPED_TRACE(top);
    ProjectData p = base;
    divide_layer(p.soil.soil1, 0, top);
    ASSERT_TRUE(krq::chain::save_project(folder, p, "divided"));
    ASSERT_TRUE(folder.write_inputs("divided.kq2", message)) << message;
    ASSERT_TRUE(folder.run("GOGAN").success()) << folder.stderr_text();
    EXPECT_EQ(bytes_of(folder.path() / "GOGAN.SIK"), sik);
    EXPECT_EQ(bytes_of(folder.path() / "KAJYUU.DAT"), loads);
    ++divided;
  }
  EXPECT_GT(divided, 0);
}

// A real boundary: the lower part of that layer a denser sand (φ 32° instead of 30°) whose
// top moves down across both balance depths a centimetre at a time. Below the deck bottom
// the whole deck takes the triangle of the active intensity pa at the deck bottom down to
// the balance depth; the boundary moves the balance depth by less than it moves itself,
// so from one centimetre to the next the horizontal load per pile spacing (B = 3 m)
// changes by at most B·pa·0.01/2, and it does change while the boundary lies above the
// balance depth.
TEST(WholeDeck, ABoundaryMovingAcrossTheBalanceDepthMovesTheLoadsSmoothly) {
  ProgramFolder folder("whole_deck_boundary");
  std::string message;
  ASSERT_TRUE(run_calculations(folder, "sample", message)) << message;
  const auto reference = krq::stability::read_gogan_sik(folder.path() / "GOGAN.SIK");
  ASSERT_EQ(reference.deck.cases.size(), 2u);
  ProjectData base;
  ASSERT_TRUE(krq::chain::load_project(folder, "sample.kq2", base, message)) << message;
  std::array<std::vector<double>, 2> sum_h;
  for (int cm = -110; cm >= -300; --cm) {
    SCOPED_TRACE(cm);
    ProjectData p = base;
    divide_layer(p.soil.soil1, 0, cm / 100.0);
    p.soil.soil1.phi[1] = 32.0;
    ASSERT_TRUE(krq::chain::save_project(folder, p, "boundary"));
    ASSERT_TRUE(folder.write_inputs("boundary.kq2", message)) << message;
    ASSERT_TRUE(folder.run("GOGAN").success()) << folder.stderr_text();
    const auto k = krq::stability::read_kajyuu_dat(folder.path() / "KAJYUU.DAT");
    ASSERT_GE(k.rows.size(), 2u);
    for (int c = 0; c < 2; ++c) sum_h[static_cast<std::size_t>(c)].push_back(k.rows[static_cast<std::size_t>(c)].h);
  }
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const auto& seabed = reference.deck.cases[static_cast<std::size_t>(c)].seabed;
    ASSERT_EQ(seabed.flag, 0);
    ASSERT_DOUBLE_EQ(seabed.w[0], -1.0);  // the balance interval begins at the deck bottom
    const double pa = seabed.w[2];
    const auto& h = sum_h[static_cast<std::size_t>(c)];
    double step = 0.0;
    for (std::size_t i = 1; i < h.size(); ++i) step = std::max(step, std::fabs(h[i] - h[i - 1]));
    EXPECT_LE(step, 3.0 * pa * 0.01 / 2.0 + 0.005);
    EXPECT_GT(std::fabs(h.back() - h.front()), 1.0);
  }
}

namespace {

// Every chapter file of the folder in one text (CP932 as written).
std::string chapters_of(const fs::path& folder) {
  std::string all;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() == ".PDT") all += bytes_of(e.path());
  }
  return all;
}

}  // namespace

// Forces that do not drive the coping seaward over its joint at +1.5 (normal case: the
// earth pressure on its back face 14.628 kN/m with a moment of 9.497 kN·m/m, the bitt row
// at +3.2, 1.7 m above the joint): a landward bitt row of 10 kN/m turns the overturning
// moment landward, one of 20 kN/m the horizontal total too, and rows that leave a moment
// of ±0.00005 kN·m/m lie on the two sides of zero. No factor is negative, either side of
// zero gives the same factor and mark, and the report says why the check does not govern.
// A check point moved up the coping's face to +2.40 weighs only the 0.6 m of the coping
// above it (4.5 × 0.6 × 24.5 = 66.15 kN/m).
TEST(StabilityChecks, LandwardForcesAndACheckPointUpTheCopingFace) {
  ProgramFolder folder("stability_landward");
  std::string message;
  ASSERT_TRUE(run_calculations(folder, "sample", message)) << message;
  ProjectData base;
  ASSERT_TRUE(krq::chain::load_project(folder, "sample.kq2", base, message)) << message;
  ASSERT_EQ(base.forces.forceCount[0], 1);
  const std::string slide_reason = krq::platform::to_cp932(krq::stability::slide_not_seaward);
  const std::string over_reason = krq::platform::to_cp932(krq::stability::over_not_seaward);
  // Whether sliding and overturning govern, normal and seismic case (the seismic case has
  // no bitt row; above +2.40 its earth pressure, acting mostly below the check point, and
  // the inertia of the coping's top leave a landward moment).
  struct Case {
    const char* what;
    double bitt_h, check_y;
    std::array<bool, 2> slide_governs, over_governs;
  };
  const Case cases[] = {
      {"bitt row -10 kN/m", -10.0, 1.5, {true, true}, {false, true}},
      {"bitt row -20 kN/m", -20.0, 1.5, {false, true}, {false, true}},
      {"moment -0.00005", -(9.497 + 0.00005) / 1.7, 1.5, {true, true}, {false, true}},
      {"moment +0.00005", -(9.497 - 0.00005) / 1.7, 1.5, {true, true}, {false, true}},
      {"check point +2.40", 46.7, 2.4, {true, true}, {true, false}},
  };
  std::array<double, 2> near_zero{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectData p = base;
    p.forces.forceH[0][0] = c.bitt_h;
    if (c.check_y != 1.5) {
      auto& g = p.structure;
      const int slot = g.pointCount++;
      if (g.points.size() <= static_cast<std::size_t>(slot)) g.points.resize(static_cast<std::size_t>(slot) + 1);
      g.points[static_cast<std::size_t>(slot)] = {slot + 1, 0.0, c.check_y};
      g.checks[0].checkPoint = slot;
    }
    ASSERT_TRUE(krq::chain::save_project(folder, p, "landward"));
    ASSERT_TRUE(folder.write_inputs("landward.kq2", message)) << message;
    ASSERT_TRUE(folder.run("GOGAN").success()) << folder.stderr_text();
    // The stability report numbers its pages on from the reports before it.
    for (const char* program : {"VORNIK", "FENDIX", "TRASOK", "QUORAB"}) {
      ASSERT_TRUE(folder.run(program).success()) << program << "\n" << folder.stderr_text();
    }
    const auto sik = krq::stability::read_gogan_sik(folder.path() / "GOGAN.SIK");
    ASSERT_EQ(sik.levels.size(), 1u);
    for (std::size_t k = 0; k < sik.levels[0].cases.size(); ++k) {
      SCOPED_TRACE(k);
      const auto& st = sik.levels[0].cases[k].stability;
      EXPECT_GE(st.slide[3], 0.0);
      EXPECT_GE(st.over[2], 0.0);
      if (!c.slide_governs[k]) {
        EXPECT_DOUBLE_EQ(st.slide[3], 999.999);
        EXPECT_EQ(st.slide_verdict, 1);
      }
      if (!c.over_governs[k]) {
        EXPECT_DOUBLE_EQ(st.over[2], 999.999);
        EXPECT_EQ(st.over_verdict, 1);
      }
      if (k == 0 && c.bitt_h < 0.0 && c.bitt_h > -6.0) {
        near_zero[c.bitt_h < -5.58645 ? 0 : 1] = st.over[1];
      }
    }
    const std::string pages = chapters_of(folder.path());
    EXPECT_EQ(pages.find(slide_reason) != std::string::npos,
              !c.slide_governs[0] || !c.slide_governs[1]);
    EXPECT_EQ(pages.find(over_reason) != std::string::npos, !c.over_governs[0] || !c.over_governs[1]);
    if (c.check_y != 1.5) {
      const auto& deck = row_named(sik.levels[0].cases[0].sums, "棚，壁体");
      EXPECT_NEAR(cell(deck, 0), 4.5 * 0.6 * 24.5, 0.001);
      EXPECT_NEAR(cell(deck, 2), 4.5 * 0.6 * 24.5 * 2.25, 0.01);  // about the face x = 0
    }
  }
  // The two rows do leave the moment on either side of zero.
  EXPECT_LT(near_zero[0], 0.0);
  EXPECT_GT(near_zero[1], 0.0);
}
