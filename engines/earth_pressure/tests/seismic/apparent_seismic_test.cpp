// Apparent seismic coefficient: the methods, the seabed band of cohesive layers, the record
// split and the text block that the report reads back.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/support.hpp"
#include "krq/earth_pressure/seismic.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::deg;
using test::stop_code;

seismic_layer layer(double top, double bottom, int kind, double gamma_sat, double gamma) {
  seismic_layer l;
  l.top = top;
  l.bottom = bottom;
  l.thickness = top - bottom;
  l.soil_kind = kind;
  l.gamma_sat = gamma_sat;
  l.gamma = gamma;
  return l;
}

// Land side: deck bottom +2 (start), R.W.L. 0 (water), seabed −6.
apparent_seismic_data record(int method, int band_method) {
  apparent_seismic_data r;
  r.side = 0;
  r.k = 0.15;
  r.k_given = 0.25;
  r.method = method;
  r.band_method = band_method;
  r.seabed_level = -6.0;
  r.gamma_w = 10.0;
  r.digits = 2;
  r.layers = {layer(2, 0, 0, 20, 18), layer(0, -6, 0, 20, 10), layer(-6, -8, 1, 17, 7),
              layer(-8, -12, 1, 17, 7), layer(-16, -20, 1, 17, 7)};
  r.layer_count = 5;
  r.start_layer = 0;
  r.water_layer = 1;
  build_overburden_terms(r, 1, 0.0);
  return r;
}

TEST(ApparentSeismic, RoundingOfTheCoefficient) {
  frame::set_rounding_mode(0);
  const struct {
    int mode, rounding;
    double v, expected;
  } rows[] = {{1, 1, 0.12, 0.10}, {1, 1, 0.13, 0.15}, {1, 1, 0.18, 0.20}, {1, 0, 0.13, 0.13},
              {1, 0, 0.126, 0.13}, {-1, 1, 0.1234, 0.1234}};
  for (const auto& r : rows) EXPECT_NEAR(round_k(r.mode, r.rounding, r.v, 2), r.expected, 1e-12) << r.v;
}

TEST(ApparentSeismic, MethodFormulasByHand) {
  BoxRecorder boxes;
  EXPECT_DOUBLE_EQ(gamma_ratio_k(20.0, 0.15), 0.30);
  EXPECT_NEAR(gamma_ratio_k(18.0, 0.2), 18.0 / 8.0 * 0.2, 1e-15);
  // 二建: (Σγh + γw d + w) / (Σγh + w) k = (60 + 10 × 4 + 10) / 70 × 0.1.
  EXPECT_NEAR(niken_k(60, 4, 10, 20, 0, 0, 0.1, 10), 110.0 / 70.0 * 0.1, 1e-15);
  // No overburden: the γ ratio, or k on the land side when the switch is set.
  EXPECT_DOUBLE_EQ(niken_k(0.0, 4, 0, 20, 1, 1, 0.1, 10), 0.2);
  EXPECT_DOUBLE_EQ(niken_k(0.0, 4, 0, 20, 0, 0, 0.1, 10), 0.2);
  EXPECT_DOUBLE_EQ(niken_k(0.0, 4, 0, 20, 0, 1, 0.1, 10), 0.1);
  // 荒井・横井: (2(A + B + w) + γsat H) / (2(A + C + w) + γ H) k
  //   = (2 (18 + 60 + 5) + 20 × 3) / (2 (18 + 30 + 5) + 10 × 3) × 0.15 = 226 / 136 × 0.15.
  EXPECT_NEAR(arai_yokoi_k(18, 60, 30, 5, 3, 20, 10, 0.15), 226.0 / 136.0 * 0.15, 1e-15);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stop_code([] { gamma_ratio_k(10.0, 0.15); }), 1);
  EXPECT_EQ(boxes.last_caption(), "error");
  EXPECT_EQ(boxes.boxes[0].icon, platform::BoxIcon::error);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-震度の計算でγが 10.0 以下になっています.");
}

TEST(ApparentSeismic, DesignCoefficientAboveTheWaterApparentBelow) {
  BoxRecorder boxes;
  apparent_seismic_data r = record(1, 2);
  r.k = 0.123;  // above the water level: k itself, unrounded
  const seismic_values above = layer_seismic_coefficients(2, 0, r, 1, 0, 0);
  EXPECT_EQ(above.kind_top, 1);
  EXPECT_EQ(above.kind_bottom, 1);
  EXPECT_DOUBLE_EQ(above.k_top, 0.123);
  // Below: 20 / 10 × 0.123 = 0.246, to 2 decimals 0.25; θ = atan 0.25 = 14.04° → 14.0°.
  const seismic_values below = layer_seismic_coefficients(0, -6, r, 1, 0, 0);
  EXPECT_EQ(below.kind_top, 2);
  EXPECT_DOUBLE_EQ(below.k_top, 0.25);
  EXPECT_NEAR(deg(below.theta_top), 14.0, 1e-12);
  // Unrounded mode: θ = atan k exactly.
  const seismic_values raw = layer_seismic_coefficients(0, -6, r, -1, 0, 0);
  EXPECT_NEAR(raw.k_top, 0.246, 1e-15);
  EXPECT_NEAR(raw.theta_top, std::atan(0.246), 1e-15);
  // Water-level choice 2: the water layer's top takes k, its bottom the apparent value.
  r.water_level_choice = 2;
  const seismic_values choice2 = layer_seismic_coefficients(0, -6, r, 1, 0, 0);
  EXPECT_EQ(choice2.kind_top, 1);
  EXPECT_DOUBLE_EQ(choice2.k_top, 0.123);
  EXPECT_EQ(choice2.kind_bottom, 2);
  EXPECT_DOUBLE_EQ(choice2.k_bottom, 0.25);
  // A row inside a record layer takes that layer.
  const seismic_values inside = layer_seismic_coefficients(-3, -6, r, 1, 0, 0);
  EXPECT_DOUBLE_EQ(inside.k_bottom, 0.25);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stop_code([&] { layer_seismic_coefficients(-13, -14, r, 1, 0, 0); }), 1);
  EXPECT_EQ(boxes.last_caption(), "error");
  EXPECT_EQ(boxes.last_text(), "見かけの震度構造体に該当する土層がありません。");
}

TEST(ApparentSeismic, CohesiveLayersInTheSeabedBand) {
  BoxRecorder boxes;
  // Given coefficient 0.25 (method 0). Band method 3: from s − 2 to s − 6 the coefficient
  // falls linearly to 0 at s − 10: 0.8 × 0.25 = 0.2 and 0.4 × 0.25 = 0.1.
  apparent_seismic_data r = record(0, 3);
  r.layers[3] = layer(-8, -12, 1, 17, 7);
  layer_seismic_coefficients(-8, -12, r, 1, 0, 0);
  EXPECT_DOUBLE_EQ(r.layers[3].k_top, 0.2);
  EXPECT_DOUBLE_EQ(r.layers[3].k_bottom, 0.1);
  EXPECT_DOUBLE_EQ(r.layers[3].band_k_top, 0.25);
  // A layer from the seabed to s − 10 keeps the value at the top and 0 at the bottom.
  apparent_seismic_data r2 = record(0, 3);
  r2.layers[2] = layer(-6, -16, 1, 17, 7);
  r2.layers[3] = layer(-16, -20, 1, 17, 7);
  r2.layers.resize(4);
  layer_seismic_coefficients(-6, -16, r2, 1, 0, 0);
  EXPECT_DOUBLE_EQ(r2.layers[2].k_top, 0.25);
  EXPECT_DOUBLE_EQ(r2.layers[2].k_bottom, 0.0);
  // 10 m or more below the seabed: 0 and θ 0 at both ends.
  const seismic_values deep = layer_seismic_coefficients(-16, -20, r2, 1, 0, 0);
  EXPECT_DOUBLE_EQ(deep.k_top, 0.0);
  EXPECT_DOUBLE_EQ(deep.k_bottom, 0.0);
  EXPECT_DOUBLE_EQ(deep.theta_top, 0.0);
  // Band method 4: the pair is (the coefficient at the seabed, 0).
  apparent_seismic_data r4 = record(1, 4);
  const seismic_values v4 = layer_seismic_coefficients(-8, -12, r4, 1, 0, 0);
  EXPECT_DOUBLE_EQ(v4.k_top, 0.36);  // 17 / (17 − 10) × 0.15 = 0.364
  EXPECT_DOUBLE_EQ(v4.k_bottom, 0.0);
  EXPECT_DOUBLE_EQ(v4.band_k_top, v4.k_top);
  // Band method 1: the band pair is (top, 0) and the bottom coefficient 0.
  apparent_seismic_data r1 = record(0, 1);
  const seismic_values v1 = layer_seismic_coefficients(-8, -12, r1, 1, 0, 0);
  EXPECT_DOUBLE_EQ(v1.k_top, 0.25);
  EXPECT_DOUBLE_EQ(v1.k_bottom, 0.0);
  EXPECT_DOUBLE_EQ(v1.band_k_top, 0.25);
  // A sandy layer below the seabed is not treated by the band.
  apparent_seismic_data rs = record(0, 3);
  rs.layers[3].soil_kind = 0;
  EXPECT_DOUBLE_EQ(layer_seismic_coefficients(-8, -12, rs, 1, 0, 0).k_bottom, 0.25);
}

TEST(ApparentSeismic, OverburdenProductsAreRoundedOneByOne) {
  frame::set_rounding_mode(0);
  apparent_seismic_data r;
  r.seabed_level = -50.0;
  // Two layers of 0.00015 m at γ = 10: each 0.0015 rounds (half to even) to 0.002, so
  // the second layer ends at 0.004, not at round(0.003) = 0.003.
  r.layers = {layer(0.0003, 0.00015, 0, 20, 10), layer(0.00015, 0.0, 0, 20, 10),
              layer(0.0, -1.0, 0, 20, 10)};
  r.start_layer = 0;
  r.water_layer = 0;
  build_overburden_terms(r, 1, 0.0003);
  EXPECT_DOUBLE_EQ(r.layers[1].overburden_bottom, 0.004);
  EXPECT_DOUBLE_EQ(r.layers[2].c, 0.004);
  EXPECT_DOUBLE_EQ(r.layers[2].b, 0.006);  // 0.003 + 0.003 with γsat = 20
}

TEST(ApparentSeismic, OverburdenTermsOfTheRecord) {
  apparent_seismic_data r = record(3, 1);
  // Start layer 0 (+2), water layer 1 (0): layer 1 top Σγh = 2 × 18 = 36, A = 36; depth is
  // measured from the water level.
  EXPECT_DOUBLE_EQ(r.layers[1].overburden_top, 36.0);
  EXPECT_DOUBLE_EQ(r.layers[1].overburden_bottom, 36.0 + 60.0);
  EXPECT_DOUBLE_EQ(r.layers[2].a, 36.0);
  EXPECT_DOUBLE_EQ(r.layers[2].b, 6.0 * 20.0);
  EXPECT_DOUBLE_EQ(r.layers[2].c, 6.0 * 10.0);
  EXPECT_DOUBLE_EQ(r.layers[2].depth_top, 6.0);
  EXPECT_DOUBLE_EQ(r.layers[0].depth_top, 0.0);  // above the water layer: no terms
  // Band values: layers whose top lies in the band take H = 10 and the terms at the seabed.
  EXPECT_DOUBLE_EQ(r.layers[3].band_thickness, 10.0);
  EXPECT_DOUBLE_EQ(r.layers[3].band_overburden_top, 96.0);
  EXPECT_DOUBLE_EQ(r.layers[3].band_overburden_bottom, 96.0 + 70.0);
  EXPECT_DOUBLE_EQ(r.layers[3].band_depth_bottom, 16.0);
  EXPECT_DOUBLE_EQ(r.layers[4].band_thickness, 0.0);  // its top is 10 m below the seabed
}

TEST(ApparentSeismic, SplitOfTheRecord) {
  BoxRecorder boxes;
  const apparent_seismic_data src = record(1, 2);
  apparent_seismic_data dst;
  split_seismic_record(src, dst, -6.0);  // on a layer top: unchanged
  ASSERT_EQ(dst.layers.size(), 5u);
  EXPECT_DOUBLE_EQ(dst.layers[2].top, -6.0);
  split_seismic_record(src, dst, -9.5);  // inside −8 to −12
  ASSERT_EQ(dst.layers.size(), 6u);
  EXPECT_EQ(dst.layer_count, 6);
  EXPECT_DOUBLE_EQ(dst.layers[3].top, -8.0);
  EXPECT_DOUBLE_EQ(dst.layers[3].bottom, -9.5);
  EXPECT_DOUBLE_EQ(dst.layers[3].thickness, 1.5);
  EXPECT_DOUBLE_EQ(dst.layers[4].top, -9.5);
  EXPECT_DOUBLE_EQ(dst.layers[4].bottom, -12.0);
  EXPECT_DOUBLE_EQ(dst.layers[4].thickness, 2.5);
  EXPECT_DOUBLE_EQ(dst.layers[5].top, -16.0);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stop_code([&] { split_seismic_record(src, dst, -30.0); }), 1);
  EXPECT_EQ(boxes.last_caption(), "error");
  EXPECT_EQ(boxes.last_text(),
            "見かけの震度データで棚版後部からの崩壊面と矢板との交点が検索できません.");
}

std::filesystem::path write_block(const std::vector<apparent_seismic_data>& records,
                                  const std::string& name) {
  platform::TextWriter out;
  for (const auto& r : records) write_shindo_block(out, r);
  const auto dir = test::fresh_dir(name);
  EXPECT_TRUE(out.write(dir / "SHINDO.TMP"));
  return dir / "SHINDO.TMP";
}

TEST(ShindoBlock, WrittenAndReadBack) {
  BoxRecorder boxes;
  apparent_seismic_data land = record(2, 4);
  for (int i = 0; i < land.layer_count; ++i) {
    layer_seismic_coefficients(land.layers[i].top, land.layers[i].bottom, land, 1, 5.0, 5.25);
  }
  apparent_seismic_data sea = record(1, 2);
  sea.side = 1;
  sea.layers.clear();
  sea.layer_count = 0;
  const auto path = write_block({land, sea}, "shindo");
  const auto lines = platform::read_lines(path).value();
  EXPECT_EQ(lines[0], platform::to_cp932("$ 見かけの震度[主働側]"));
  EXPECT_EQ(lines[1], "0 5 0 1 1 4 0");
  EXPECT_EQ(lines[2], "0.150000 0.250000 2 0 -6.000000 10.000000 2");
  ASSERT_EQ(lines.size(), 3u + 5u * 5u + 3u);  // the sea block: caption and two headers
  EXPECT_EQ(lines[28], platform::to_cp932("$ 見かけの震度[受働側]"));

  frame::TokenFile file;
  ASSERT_TRUE(file.open(path, "SHINDO.TMP"));
  apparent_seismic_data back, back_sea;
  read_shindo_block(file, back);
  read_shindo_block(file, back_sea);
  EXPECT_EQ(back.layer_count, 5);
  EXPECT_EQ(back.method, 2);
  EXPECT_EQ(back.band_method, 4);
  for (int i = 0; i < 5; ++i) {
    const seismic_layer &a = land.layers[i], &b = back.layers[i];
    for (auto [x, y] : {std::pair{a.top, b.top}, {a.overburden_bottom, b.overburden_bottom},
                        {a.surcharge_bottom, b.surcharge_bottom}, {a.k_top, b.k_top},
                        {a.theta_bottom, b.theta_bottom}, {a.band_k_top, b.band_k_top},
                        {a.band_c, b.band_c}, {a.depth_bottom, b.depth_bottom}}) {
      EXPECT_NEAR(x, y, 5e-7) << i;
    }
    EXPECT_EQ(a.kind_top, b.kind_top);
    EXPECT_EQ(a.soil_kind, b.soil_kind);
  }
  EXPECT_EQ(back_sea.side, 1);
  EXPECT_EQ(back_sea.layer_count, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(ShindoBlock, ACutBlockIsRefused) {
  const auto path = write_block({record(1, 2)}, "shindo_cut");
  const auto lines = platform::read_lines(path).value();
  for (std::size_t keep = 1; keep < lines.size(); keep += 3) {
    std::string bytes;
    for (std::size_t i = 0; i < keep; ++i) bytes += lines[i] + "\r\n";
    ASSERT_TRUE(platform::write_bytes(path, bytes));
    frame::TokenFile file;
    ASSERT_TRUE(file.open(path, "SHINDO.TMP"));
    BoxRecorder boxes;
    apparent_seismic_data r;
    EXPECT_EQ(stop_code([&] { read_shindo_block(file, r); }), 1) << keep;
    EXPECT_EQ(boxes.last_text(), frame::truncated_file_text("SHINDO.TMP"));
  }
}

}  // namespace
}  // namespace krq::earth_pressure
