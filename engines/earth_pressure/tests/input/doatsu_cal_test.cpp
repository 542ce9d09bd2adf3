// DOATSU.CAL: reading, the preparation of the layer tables and every check with its box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/earth_pressure/input.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::stop_code;

std::vector<std::string> fixture_lines(const std::string& name) {
  auto lines = platform::read_lines(test::fixture(name));
  EXPECT_TRUE(lines.has_value()) << name;
  return lines.value_or(std::vector<std::string>{});
}

std::filesystem::path write_cal(const std::vector<std::string>& lines,
                                const std::string& file_name = "DOATSU.CAL") {
  static int n = 0;
  const auto dir = test::fresh_dir("input" + std::to_string(++n));
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  EXPECT_TRUE(platform::write_bytes(dir / file_name, bytes));
  return dir;
}

doatsu_input read_prepared(const std::filesystem::path& dir) {
  doatsu_input in = read_doatsu_cal(dir);
  prepare_input(in);
  return in;
}

// File line numbers (1-based): 41 land count, 42-67 two land blocks, 68 sea count, then
// the sea blocks from 69 (one in the sandy fixture, two in the clay fixture), the two
// other-force counts and the 13 closing items.
TEST(DoatsuCal, ReadsTheSandyFixture) {
  BoxRecorder boxes;
  const doatsu_input in = read_prepared(write_cal(fixture_lines("sand_two_cases.cal")));
  EXPECT_EQ(in.structure_type, 1);
  EXPECT_EQ(in.sheet_pile_calc_kind, 6);
  EXPECT_EQ(in.case_flag, 3);
  EXPECT_EQ(in.band_method, 2);
  EXPECT_DOUBLE_EQ(in.rwl, 1.0);
  EXPECT_DOUBLE_EQ(in.deck_bottom, 2.0);
  EXPECT_DOUBLE_EQ(in.design_seabed, -8.0);
  EXPECT_DOUBLE_EQ(in.lowest_level, -20.0);
  EXPECT_DOUBLE_EQ(in.design_k, 0.15);
  EXPECT_EQ(in.apparent_method, 1);
  EXPECT_DOUBLE_EQ(in.wall_friction_deg, 15.0);
  EXPECT_DOUBLE_EQ(in.kc, 0.5);
  EXPECT_DOUBLE_EQ(in.natural_angle_seismic, 30.0);
  EXPECT_DOUBLE_EQ(distance_to_deck_back(in), 9.0);
  // Two layers and the closing row; the column reaches above the structure.
  ASSERT_EQ(in.land_layers.size(), 3u);
  EXPECT_DOUBLE_EQ(in.land_layers[0].top_level, 999.99);
  EXPECT_DOUBLE_EQ(in.land_layers[1].top_level, -5.0);
  EXPECT_DOUBLE_EQ(in.land_layers[1].phi_deg, 35.0);
  EXPECT_DOUBLE_EQ(in.land_layers[1].gamma_sub, 10.0);
  EXPECT_DOUBLE_EQ(in.land_layers[2].top_level, -20.0);
  ASSERT_EQ(in.sea_layers.size(), 2u);
  EXPECT_DOUBLE_EQ(in.sea_layers[0].top_level, -8.0);  // the sea side keeps its top
  EXPECT_DOUBLE_EQ(in.sea_layers[1].top_level, -20.0);
  EXPECT_TRUE(in.other_forces[0].empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(DoatsuCal, CohesionAtTheLayerBounds) {
  BoxRecorder boxes;
  const doatsu_input in = read_prepared(write_cal(fixture_lines("clay_layer.cal")));
  // Reference level +2.0, C0 = 30, K = 2: c = 30 + 2 (2 − z).
  EXPECT_DOUBLE_EQ(in.land_layers[1].cohesion_top, 38.0);     // z = −2
  EXPECT_DOUBLE_EQ(in.land_layers[1].cohesion_bottom, 74.0);  // z = −20
  EXPECT_DOUBLE_EQ(in.sea_layers[0].cohesion_top, 50.0);      // z = −8
  EXPECT_DOUBLE_EQ(in.sea_layers[0].cohesion_bottom, 58.0);   // z = −12
  // A sandy layer keeps 0 whatever its C0 and K.
  auto lines = fixture_lines("clay_layer.cal");
  lines[41 + 6] = "12";  // land layer 1, C0
  lines[41 + 7] = "3";   // land layer 1, K
  const doatsu_input in2 = read_prepared(write_cal(lines));
  EXPECT_DOUBLE_EQ(in2.land_layers[0].cohesion_top, 0.0);
  EXPECT_DOUBLE_EQ(in2.land_layers[0].cohesion_bottom, 0.0);
}

TEST(DoatsuCal, ItemsAreTheFirstTokenAndRealsKeepTheirDecimals) {
  BoxRecorder boxes;
  auto lines = fixture_lines("sand_two_cases.cal");
  lines[16] = "1.25 R.W.L.";  // line 17 with a trailing word
  lines[95] = "32.5";         // line 57, natural failure angle written with decimals
  lines[94] = "27.75";
  lines[26] = "0.5";          // line 27, ground inclination
  const doatsu_input in = read_prepared(write_cal(lines, "doatsu.cal"));  // any case
  EXPECT_DOUBLE_EQ(in.rwl, 1.25);
  EXPECT_DOUBLE_EQ(in.natural_angle_seismic, 32.5);
  EXPECT_DOUBLE_EQ(in.natural_angle_normal, 27.75);
  EXPECT_DOUBLE_EQ(in.ground_inclination_deg, 0.5);
}

TEST(DoatsuCal, DeflectionCurveTakesTheMomentRangeToTheSeabed) {
  BoxRecorder boxes;
  auto lines = fixture_lines("sand_two_cases.cal");
  lines[2] = "7";
  lines[13] = "1";
  EXPECT_EQ(read_prepared(write_cal(lines)).moment_range, 2);
  lines[2] = "6";
  EXPECT_EQ(read_prepared(write_cal(lines)).moment_range, 1);
}

TEST(DoatsuCal, OtherForceNamesAreCutAtTheLastBlankAndToTheirSlot) {
  BoxRecorder boxes;
  auto lines = fixture_lines("sand_two_cases.cal");
  // Normal case: two forces; a name of 20 two-byte characters and one of "A" + 20.
  const std::string wide = platform::to_cp932("荷重荷重荷重荷重荷重荷重荷重荷重荷重荷重");
  std::vector<std::string> forces = {"2",  wide + " 1", "1.5", "2.5",
                                     "A" + wide + " x", "3",   "4"};
  lines.erase(lines.begin() + 81);
  lines.insert(lines.begin() + 81, forces.begin(), forces.end());
  const doatsu_input in = read_prepared(write_cal(lines));
  ASSERT_EQ(in.other_forces[0].size(), 2u);
  EXPECT_EQ(in.other_forces[0][0].name, "荷重荷重荷重荷重荷重荷重荷重荷重");  // 32 bytes
  EXPECT_DOUBLE_EQ(in.other_forces[0][0].value1, 1.5);
  EXPECT_DOUBLE_EQ(in.other_forces[0][0].value2, 2.5);
  EXPECT_EQ(in.other_forces[0][1].name, "A荷重荷重荷重荷重荷重荷重荷重荷");  // 31 bytes
  EXPECT_DOUBLE_EQ(in.wall_friction_deg, 15.0);  // the lines after the list still line up
}

struct Refusal {
  const char* what;
  const char* fixture;
  std::vector<std::pair<int, std::string>> edits;  // (file line, new text)
  const char* text;                                // the box text
};

TEST(DoatsuCal, ChecksStopWithTheirMessage) {
  const std::vector<Refusal> refusals = {
      {"equal land tops", "sand_two_cases.cal", {{55, "3"}},
       "(ERROR)-陸側の土層の標高が逆転しています."},
      {"rising land tops", "sand_two_cases.cal", {{55, "5"}},
       "(ERROR)-陸側の土層の標高が逆転しています."},
      {"rising sea tops", "clay_layer.cal", {{82, "-7"}},
       "(ERROR)-海側の土層の標高が逆転しています."},
      {"land above the deck top", "sand_two_cases.cal", {{42, "3.01"}},
       "(ERROR)-陸側土層の開始位置が上部工天端位置より上になっています."},
      {"sea below the seabed", "sand_two_cases.cal", {{69, "-8.01"}},
       "(ERROR)-海側土層の開始位置が設計海底面位置より下になっています."},
      // c = C0 + K (2 − z) with K = −1, C0 = 21.9996: +17.9996 at −2, −0.0004 at −20,
      // which would round to −0.000.
      {"negative cohesion at a bottom", "clay_layer.cal", {{61, "21.9996"}, {62, "-1"}},
       "(ERROR)-粘着力Ｃが－値になりました."},
      {"negative cohesion on the sea side", "clay_layer.cal", {{75, "-1"}, {76, "0"}},
       "(ERROR)-粘着力Ｃが－値になりました."},
      {"too many land layers", "sand_two_cases.cal", {{41, "22"}},
       "(ERROR)-陸側の土層の数(22)が上限(21)を超えています."},
      {"negative layer count", "sand_two_cases.cal", {{68, "-1"}},
       "(ERROR)-海側の土層の数(-1)が上限(21)を超えています."},
      {"too many other forces", "sand_two_cases.cal", {{83, "6"}},
       "(ERROR)-地震時のその他外力の数(6)が上限(5)を超えています."},
      {"lowest level above the last layer", "sand_two_cases.cal", {{26, "-5"}},
       "(ERROR)-土圧計算の下限標高が最下層の上限標高より下になっていません."},
  };
  for (const Refusal& r : refusals) {
    auto lines = fixture_lines(r.fixture);
    for (const auto& [line, text] : r.edits) lines[line - 1] = text;
    const auto dir = write_cal(lines);
    BoxRecorder boxes;
    EXPECT_EQ(stop_code([&] { read_prepared(dir); }), 1) << r.what;
    ASSERT_EQ(boxes.boxes.size(), 1u) << r.what;
    EXPECT_EQ(boxes.last_caption(), "ERROR") << r.what;
    EXPECT_EQ(boxes.last_text(), r.text) << r.what;
  }
}

TEST(DoatsuCal, MissingFileHasItsOwnBox) {
  BoxRecorder boxes;
  const auto dir = test::fresh_dir("input_missing");
  EXPECT_EQ(stop_code([&] { read_doatsu_cal(dir); }), 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.last_caption(), "ERROR");
  EXPECT_EQ(boxes.last_text(), "データファイル(DOATSU.CAL)が見つかりません.");
  EXPECT_EQ(boxes.boxes[0].buttons, platform::BoxButtons::ok);
  EXPECT_EQ(boxes.boxes[0].icon, platform::BoxIcon::none);
}

TEST(DoatsuCal, UnclosedQuoteStops) {
  auto lines = fixture_lines("sand_two_cases.cal");
  lines[15] = "'0.0";
  const auto dir = write_cal(lines);
  BoxRecorder boxes;
  EXPECT_EQ(stop_code([&] { read_doatsu_cal(dir); }), 1);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// A file that ends before its last item is an error naming the file, wherever it is cut;
// no item silently reads as 0.
TEST(DoatsuCal, EveryCutFileIsRefused) {
  const auto full = fixture_lines("clay_layer.cal");
  const std::string expected = frame::truncated_file_text("DOATSU.CAL");
  for (std::size_t keep = 0; keep < full.size(); ++keep) {
    const std::vector<std::string> cut(full.begin(), full.begin() + keep);
    const auto dir = write_cal(cut);
    BoxRecorder boxes;
    EXPECT_EQ(stop_code([&] { read_doatsu_cal(dir); }), 1) << "lines kept " << keep;
    ASSERT_EQ(boxes.boxes.size(), 1u) << keep;
    EXPECT_EQ(boxes.last_text(), expected) << keep;
    std::filesystem::remove_all(dir);
  }
  // The whole file reads.
  BoxRecorder boxes;
  EXPECT_EQ(stop_code([&] { read_doatsu_cal(write_cal(full)); }), -1);
}

}  // namespace
}  // namespace krq::earth_pressure
