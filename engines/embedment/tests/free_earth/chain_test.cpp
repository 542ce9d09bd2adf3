// GAIRYOK.DAT as the earth-pressure engine writes it, read by the embedment readers: the
// levers the writer measured about the support are the centroid depths below the
// reader's reference level, the sums agree, and on these real loads the balance depth,
// the tie reaction, the shear zero and the maximum moment match the hand statics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../readers/test_support.hpp"
#include "hand_statics.hpp"
#include "krq/embedment/free_earth.hpp"
#include "krq/embedment/moments.hpp"
#include "krq/embedment/readers.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::TempDir;
using namespace test::statics;
namespace fs = std::filesystem;

Profile profile_of(const pressure_table& t) {
  Profile p;
  for (const auto& r : t.rows) p.push_back({r.depth[0], r.depth[1], r.intensity[0], r.intensity[1]});
  return p;
}

Profile profile_of(const load_table& t) {
  Profile p;
  for (const auto& r : t.rows) p.push_back({r.depth[0], r.depth[1], r.intensity[0], r.intensity[1]});
  return p;
}

class EarthPressureHandOver : public EngineTest {};

TEST_F(EarthPressureHandOver, ReadersAndStaticsAgreeWithTheWriter) {
  const fs::path bin = KRQ_PROGRAM_DIR;
  ASSERT_TRUE(fs::exists(bin / "BRELUND")) << "BRELUND is missing from " << bin;
  TempDir dir;
  fs::copy_file(bin / "BRELUND", dir.path() / "BRELUND");
  fs::copy_file(fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "free_earth" / "DOATSU_sand_two_cases.CAL",
                dir.path() / "DOATSU.CAL");
  platform::write_bytes(dir.path() / "CAL_DATA.INF", "test\r\njob\r\n99\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  platform::ProcessOptions options;
  options.working_dir = dir.path();
  const auto outcome = platform::run_and_wait(dir.path() / "BRELUND", {}, options);
  ASSERT_TRUE(outcome.success()) << outcome.error;

  // The deck bottom, and so the tie and the reference level, lies at +1.0 in this
  // project; the design seabed at -8.0.
  const double reference = 1.0, seabed = -8.0;
  frame::set_reference_level(reference);
  frame::TokenFile f;
  EXPECT_EQ(open_gairyok(dir.path() / "GAIRYOK.DAT", f), 0);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "normal" : "seismic");
    pressure_table active, passive, ra, rp;
    other_force_table forces;
    load_table reaction;
    virtual_seabed_record vs;
    read_case_loads(f, active, passive, forces);
    read_fes_loads(f, ra, rp, reaction, vs);
    ASSERT_GT(reaction.count(), 0);

    // Writer and reader measure from the same level.
    double forces_sum = 0, moments_sum = 0;
    for (const auto& r : reaction.rows) {
      const double h = r.depth[1] - r.depth[0];
      if (r.force[0] != 0) {
        EXPECT_NEAR(r.lever[0], r.depth[0] + h / 3, 0.0011);
      }
      if (r.force[1] != 0) {
        EXPECT_NEAR(r.lever[1], r.depth[1] - h / 3, 0.0011);
      }
      forces_sum += r.force[0] + r.force[1];
      moments_sum += r.moment[0] + r.moment[1];
    }
    EXPECT_NEAR(forces_sum, reaction.totals[0], 0.01);
    EXPECT_NEAR(moments_sum, reaction.totals[3], 0.01);
    EXPECT_NEAR(vs.seabed_depth, reaction.rows.back().depth[1], 1e-6);
    const Profile net = profile_of(reaction);
    EXPECT_NEAR(tie_moment_to(net, vs.seabed_depth), reaction.totals[3], 1e-3 * reaction.totals[3]);

    // Balance depth: F * Ma(D) = Mp(D) on the pressure rows as read.
    const double factor = c == 0 ? 1.5 : 1.2;
    const Profile pa = profile_of(active), pp = profile_of(passive);
    const double zs = reference - seabed;
    const double d_hand = solve(
        [&](double d) { return factor * tie_moment_to(pa, zs + d) - tie_moment_to(pp, zs + d); },
        0.01, pa.back().b - zs - 0.01);
    neire_settings s;
    s.design_seabed_level = seabed;
    s.sheet_pile_top_level = 2.0;
    s.embedment_step = 0.5;
    load_table al, pl;
    fes_embedment_record rec;
    fes_balance_depth(c, factor, active, passive, al, pl, forces, rec, s);
    EXPECT_NEAR(rec.required_embedment, d_hand, 1e-3);

    // The beam from the tie to the virtual seabed.
    const double span = vs.seabed_depth;
    const double r_hand = tie_moment_to(net, span) / span;
    const double t_hand = force_to(net, span) - r_hand;
    beam_reactions(reaction, span, true);
    EXPECT_NEAR(reaction.tie, t_hand, 1e-3 * std::fabs(t_hand));
    EXPECT_NEAR(reaction.support, r_hand, 1e-3 * std::fabs(r_hand));
    const double z0 = solve([&](double z) { return t_hand - force_to(net, z); }, 0.0, span);
    const double m_hand = t_hand * z0 - (z0 * force_to(net, z0) - tie_moment_to(net, z0));
    load_table loads, mmax;
    shear_zero_record zero;
    other_force_table above;
    build_shear_zero_loads(reaction, forces, loads);
    find_shear_zero(loads, forces, zero, mmax, above);
    EXPECT_NEAR(zero.depth, z0, 1e-3);
    EXPECT_NEAR(max_moment_of(mmax), m_hand, 1e-3 * std::fabs(m_hand));
  }
}

}  // namespace
}  // namespace krq::embedment
