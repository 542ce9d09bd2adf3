// QUORAB on variants of the sample project that change what the levels hold: their number,
// the cases, the water levels, the external forces, a clay split at its zero crossing, the
// pile method and the mode word of the switch file.
#include "../common/variants.hpp"
#include "krq/core/checks.hpp"

namespace krq::revetment_report::test {
namespace {

class QuorabLevels : public ::testing::TestWithParam<Variant> {};

TEST_P(QuorabLevels, WritesItsChaptersWithValuesThatAgree) { check_variant(GetParam()); }

const Variant variants[] = {
    {"one_case", [](core::ProjectData& p) { p.basic.caseSelection = 1; }, 1, 1},
    {"whole_deck_alone", nullptr, 0},
    {"two_levels", nullptr, 2},
    {"three_levels", nullptr, 3},
    {"design_standard_piles_user_mode_off", nullptr, 1, 2, false, "SYS"},
    {"displacement_method_user_mode", [](core::ProjectData& p) { p.piles.method = 2; }},
    {"displacement_method_user_mode_off", [](core::ProjectData& p) { p.piles.method = 2; }, 1, 2,
     false, "Usr"},
    {"displacement_method_user_mode_lower_case", [](core::ProjectData& p) { p.piles.method = 2; },
     1, 2, false, "usr"},
    {"forces_above_at_and_below_the_level", add_forces, 1, 2, false, "SYS"},
    {"levels_above_rwl", water_below_the_deck, 1, 2, false, nullptr, false, true},
    {"clay_split_at_zero_crossing", clay_on_top, 1, 2, false, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Sample, QuorabLevels, ::testing::ValuesIn(variants),
                         [](const auto& p) { return std::string(p.param.what); });

// GOGAN.SIK's header holds five check points, the whole deck's among them: the check before
// a run refuses a sixth, naming the item and the limit, before any program runs.
TEST(QuorabLimits, TheCheckBeforeARunRefusesASixthCheckPoint) {
  ChainFolder folder("limit");
  core::BatchProject batch;
  std::string message;
  ASSERT_TRUE(core::open_batch_project(folder.dir() / "sample.kq2", folder.dir(), batch, message))
      << message;
  auto refused = [&](int levels) {
    core::ProjectData p = batch.data;
    set_check_levels(p, levels);
    for (const auto& r : core::run_refusals(p, batch.title)) {
      if (r.find("上部工の検討点数") != std::string::npos) return r;
    }
    return std::string();
  };
  EXPECT_EQ(refused(4), "");
  EXPECT_EQ(refused(5), "上部工の検討点数が5を超えています. (6)");
}

}  // namespace
}  // namespace krq::revetment_report::test
