// The section trials on hand-made candidate tables: sections tried in table order until
// one passes, sections lost to corrosion skipped without trial lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "krq/embedment/corrosion.hpp"
#include "krq/embedment/trials.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/box.hpp"

namespace krq::embedment {
namespace {

candidate_section candidate(const char* name, double z0) {
  candidate_section c;
  c.number = static_cast<int>(z0);
  c.name = name;
  c.z0 = z0;
  c.i0 = z0 * 15;
  c.width = 600;
  c.area = 200;
  // Section-loss coefficients at t2/t1 = 0 .. 1: with t1 = 1.0 mm and t2/t1 = 0.2 the
  // coefficient is 60 + 10 x 0.8 = 68, so Z = z0 - 68.
  const double loss[5] = {60, 70, 80, 90, 100};
  for (int k = 0; k < 5; ++k) c.loss[k] = loss[k];
  c.loss_length = 150;
  c.z_min = 10;
  c.t_max = 5;
  return c;
}

class TrialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::set_rounding_mode(1);
    s.design_standard = 1;
    s.case_count = 1;
    s.sheet_pile_kind = 1;
    s.steel_grade = 1;
    s.service_life = 10;
    s.corrosion_rate[0] = 0.1;  // t1 = 1.0 mm
    s.corrosion_rate[1] = 0.02; // t2 = 0.2 mm
    s.protection_switch = 1;
    s.protection_efficiency = 1.0;
    s.young_mantissa = 200;
    s.added_reduction = 100;
    s.added_reduction_check = 100;
    platform::set_box_handler([this](const platform::BoxRequest& b) {
      boxes.push_back(b.text);
      return b.default_answer;
    });
  }
  void TearDown() override { platform::set_box_handler(nullptr); }

  trial_result run(std::vector<candidate_section> table) {
    section_decision d;
    rowe_record r;
    const double e = youngs_modulus(s, d);
    trial_inputs in;
    in.design_moment[0] = 707.107;
    lines.clear();
    const trial_result result = run_section_trials(s, table, e, in, d, r, lines);
    decision = d;
    return result;
  }

  neire_settings s;
  std::vector<std::string> boxes;
  std::vector<std::string> lines;
  section_decision decision;
};

TEST_F(TrialsTest, FirstPassingSectionInTableOrder) {
  // Stress = M x 1000 / Z: 707.107 / 2932 -> 241.2 fails 180; 707.107 / 5932 -> 119.2.
  const trial_result r = run({candidate("消失", 50), candidate("不合格", 3000),
                              candidate("合格", 6000), candidate("未試算", 9000)});
  EXPECT_EQ(lines, (std::vector<std::string>{"ZDNMN,0,2932,\"不合格\"", "ZSGM1,707.107,241.2,180.0",
                                             "ZDNMN,0,5932,\"合格\"", "ZSGM1,707.107,119.2,180.0"}));
  EXPECT_EQ(r.tried, 2);
  EXPECT_EQ(r.last_handled, 2);
  EXPECT_TRUE(r.passed);
  EXPECT_FALSE(r.last_gone);
  EXPECT_EQ(decision.section_name, "合格");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TrialsTest, NoSectionPassing) {
  struct Case {
    const char* what;
    std::vector<candidate_section> table;
    bool last_gone;
    const char* kept;
    int tried;
  };
  const std::vector<Case> cases = {
      // The last candidate is lost to corrosion: the job stops with the corrosion error.
      {"last one lost", {candidate("不合格", 3000), candidate("消失", 50)}, true, "不合格", 1},
      // The last one could be computed: the run goes on with it, though it fails.
      {"last one fails", {candidate("不合格1", 2000), candidate("不合格2", 3000)}, false,
       "不合格2", 2},
  };
  for (const Case& c : cases) {
    const trial_result r = run(c.table);
    EXPECT_FALSE(r.passed) << c.what;
    EXPECT_EQ(r.last_gone, c.last_gone) << c.what;
    EXPECT_EQ(r.tried, c.tried) << c.what;
    EXPECT_EQ(decision.section_name, c.kept) << c.what;
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(2 * c.tried)) << c.what;
  }
  EXPECT_TRUE(boxes.empty());  // no corrosion question without a passing section
}

TEST_F(TrialsTest, SeismicLineAndMomentLimitForm) {
  s.case_count = 2;
  section_decision d;
  d.kind_code = 0;
  d.section_z = 5932;
  d.section_name = "合格";
  d.design_moment[0] = 707.107;
  d.design_moment[1] = 1239.355;
  d.stress[0] = 119.2;
  d.stress[1] = 208.9;
  d.allowable_stress[0] = 180;
  d.allowable_stress[1] = 270;
  EXPECT_EQ(trial_lines(s, d),
            (std::vector<std::string>{"ZDNMN,0,5932,\"合格\"", "ZSGM1,707.107,119.2,180.0",
                                      "ZSGM2,1239.355,208.9,270.0"}));
  // A section checked against a moment limit prints the limit with three decimals.
  d.kind_code = 2;
  d.allowable_stress[0] = 812.5;
  EXPECT_EQ(trial_lines(s, d)[1], "ZSGM1,707.107,119.2,812.500");
}

}  // namespace
}  // namespace krq::embedment
