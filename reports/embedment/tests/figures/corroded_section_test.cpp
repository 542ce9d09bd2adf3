// The corroded-section chart FYAITA.PZK: a record of YAITA.FDM drawn and worked by hand,
// the records that span no box refused with a box naming the table and the series, and the
// shipped table checked against the section tables YAITA.D01 to YAITA.D04.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "../chain.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/corroded_section.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/csv.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/report/reader.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;

fs::path fresh(const std::string& name) {
  const fs::path d = fs::temp_directory_path() /
                     ("krq_fendix_chart_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

void write_table(const fs::path& dir, const std::string& records) {
  platform::write_bytes(dir / "YAITA.FDM",
                        "# series,Zlo,Zhi,Zs,Zn,tlo,thi,ts,tn,e1,e2,e3,e4,e5,name\r\n" + records);
}

// A corroded standard section of series 7: Z0 = 1000, losing 40 to 80 cm3/m per mm for
// α = 0 to 1; the design point at t1 = 3.0 mm with Z = 820.
section_data section() {
  section_data p;
  p.kind_code = 0;
  p.corrosion_state = 1;
  p.section_flag = 0;
  p.section_number = 7;
  p.section_z0 = 1000;
  const double loss[5] = {40, 50, 60, 70, 80};
  for (int j = 0; j < 5; ++j) p.loss_coefficients[j] = loss[j];
  p.corrosion_t1[1] = 3.0;
  p.section_z_unrounded = 820.4;
  p.section_z = 820;
  return p;
}

struct Drawn {
  report::FigureRecord fig;
  bool has(char letter, std::vector<long long> fields, const std::string& text = "") const {
    for (const auto& c : fig.commands) {
      if (c.letter == letter && c.fields == fields && (text.empty() || c.text == text)) return true;
    }
    return false;
  }
  int count(char letter, long long width) const {
    int n = 0;
    for (const auto& c : fig.commands) n += c.letter == letter && c.fields.back() == width;
    return n;
  }
};

Drawn draw(const fs::path& dir, const section_data& p = section()) {
  write_corroded_section_figure(p, dir);
  auto fig = report::read_figure_file(dir / "FYAITA.PZK");
  EXPECT_TRUE(fig.has_value());
  return Drawn{fig.value_or(report::FigureRecord{})};
}

// Thickness 0 to 10 mm on 500 to 3800 (330 a millimetre), modulus 600 to 1200 on 2500 up to
// 300 (11/3 units a cm3/m).
TEST(FendixCorrodedSection, ChartOfARecordByHand) {
  const fs::path dir = fresh("chart");
  write_table(dir, "8,0,900,100,2,0,10,1,2,1,1,1,1,1,\"OTHER\"\r\n"
                   "7,600,1200,100,2,0,10,1,2,10,8,6.6,5.7,5,\"TST\"\r\n");
  const Drawn d = draw(dir);
  EXPECT_EQ(d.fig.head_name, "FYAITA.PZK");
  EXPECT_EQ(d.fig.caption, "腐食後矢板の断面表");
  EXPECT_EQ(d.fig.size_second, 29);
  EXPECT_TRUE(d.fig.findings.empty());
  EXPECT_TRUE(d.has('Q', {500, 2500, 3800, 300, 0, 3}));
  // ts = 1, tn = 2: a grid line every 0.5 mm, the first at 500 + 165; 19 inside the box.
  EXPECT_TRUE(d.has('L', {665, 2500, 665, 300, 0, 2}));
  EXPECT_TRUE(d.has('K', {485, 2575, 60, 60, 0, 2}, "0"));
  EXPECT_TRUE(d.has('K', {3800 - 30, 2575, 60, 60, 0, 2}, "10"));
  // Zs = 100, Zn = 2: every 50 cm3/m, the first at 2500 − 2200 × 50 / 600 = 2316.67; 11.
  EXPECT_TRUE(d.has('L', {500, 2316, 3800, 2316, 0, 2}));
  EXPECT_TRUE(d.has('K', {500 - 90 - 15, 2530, 60, 60, 0, 2}, "600"));
  EXPECT_EQ(d.count('L', 2), 19 + 11);
  // The ratio ticks: Z0 = 1000 at 2500 − 2200 × 400 / 600 = 1033.33; 100 % down to 60 %,
  // since 50 % (500) lies below Zlo.
  EXPECT_TRUE(d.has('L', {250, 1033, 250, 2500, 0, 3}));
  EXPECT_TRUE(d.has('L', {200, 1033, 250, 1033, 0, 3}));
  EXPECT_TRUE(d.has('K', {200 - 90 - 15, 1063, 60, 60, 0, 2}, "100"));
  EXPECT_TRUE(d.has('K', {100, 893, 70, 70, 0, 2}, "Ｚ/Ｚ\\D0"));
  EXPECT_TRUE(d.has('L', {200, 2500, 250, 2500, 0, 3}));  // 60 %: 600
  int ticks = 0;
  for (const auto& c : d.fig.commands) ticks += c.letter == 'L' && c.fields[0] == 200 && c.fields[2] == 250;
  EXPECT_EQ(ticks, 5);
  // α = 0 ends at 10 mm, Z = 1000 − 40 × 10 = 600: (3800, 2500); α = 1 at 5 mm, Z = 600.
  EXPECT_TRUE(d.has('L', {500, 1033, 3800, 2500, 0, 3}));
  EXPECT_TRUE(d.has('L', {500, 1033, 2150, 2500, 0, 3}));
  // The design point (3.0, 820.4): x = 1490, y = 2500 − 2200 × 220.4 / 600 = 1691.87.
  EXPECT_TRUE(d.has('L', {1490, 2500, 1490, 1691, 0, 3}));
  EXPECT_TRUE(d.has('L', {500, 1691, 1490, 1691, 0, 3}));
  EXPECT_TRUE(d.has('K', {1490, 1691, 60, 60, 0, 2}, "(3.0,820)"));
  // Any other series: the name after all four marks, 80 by 80, centred on 2150.
  const std::string legend = "ＦTST  ＮＫTST  ＫTST  ＳＫTST";
  EXPECT_TRUE(d.has('K', {2150 - 20 * 30, 220, 80, 80, 0, 2}, legend));  // 30 bytes
  EXPECT_TRUE(d.has('K', {1940, 2670, 70, 70, 0, 2}, "ｔ\\D1( mm )"));
  for (const std::string& f : test::figure_faults(dir)) ADD_FAILURE() << f;
  fs::remove_all(dir);
}

// A box reaching below 0: the ratio ticks stop at 0 % instead of running on.
TEST(FendixCorrodedSection, RatioTicksStopAtZero) {
  const fs::path dir = fresh("zero");
  write_table(dir, "7,-200,1200,200,2,0,10,1,2,10,8,6.6,5.7,5,\"TST\"\r\n");
  const Drawn d = draw(dir);
  int ticks = 0;
  for (const auto& c : d.fig.commands) ticks += c.letter == 'L' && c.fields[0] == 200 && c.fields[2] == 250;
  EXPECT_EQ(ticks, 11);
  fs::remove_all(dir);
}

TEST(FendixCorrodedSection, NoChartForPipesAddedOrUncorrodedSections) {
  const fs::path dir = fresh("none");  // no YAITA.FDM either: it is not even read
  const std::function<void(section_data&)> changes[] = {
      [](section_data& p) { p.kind_code = 1; },
      [](section_data& p) { p.section_flag = 1; },
      [](section_data& p) { p.corrosion_state = -1; },
  };
  for (const auto& change : changes) {
    section_data p = section();
    change(p);
    write_corroded_section_figure(p, dir);
    EXPECT_FALSE(fs::exists(dir / "FYAITA.PZK"));
  }
  fs::remove_all(dir);
}

TEST(FendixCorrodedSection, RecordsThatSpanNoBoxAreRefused) {
  const fs::path dir = fresh("refused");
  const std::string missing = "(ERROR)-鋼矢板の腐食の表ﾃﾞｰﾀﾌｧｲﾙ(YAITA.FDM)に系列番号 7 のデータがありません.";
  const std::string wrong = "(ERROR)-鋼矢板の腐食の表ﾃﾞｰﾀﾌｧｲﾙ(YAITA.FDM)の系列番号 7 のデータが正しくありません.";
  const struct {
    const char* what;
    const char* records;  // nullptr: no file
    std::string text;
  } cases[] = {
      {"no file", nullptr, "(ERROR)-鋼矢板の腐食の表ﾃﾞｰﾀﾌｧｲﾙ(YAITA.FDM)がｵｰﾌﾟﾝできません."},
      {"no record", "8,600,1200,100,2,0,10,1,2,10,8,6,5,4,\"A\"\r\n", missing},
      {"tlo = thi", "7,600,1200,100,2,10,10,1,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"Zlo > Zhi", "7,1300,1200,100,2,0,10,1,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"Zs = 0", "7,600,1200,0,2,0,10,1,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"Zn = 0", "7,600,1200,100,0,0,10,1,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"ts = 0", "7,600,1200,100,2,0,10,0,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"tn < 0", "7,600,1200,100,2,0,10,1,-2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"not a number", "7,600,12O0,100,2,0,10,1,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"an end not a number", "7,600,1200,100,2,0,10,1,2,10,8,x,5,4,\"A\"\r\n", wrong},
      {"fields missing", "7,600,1200,100,2,0,10,1,2,10,8,6,5\r\n", wrong},
      // A grid of two million million lines, whose count overflowed the drawing loop.
      {"a grid beyond drawing", "7,-1000000,1000000,1,1000000,0,10,1,2,10,8,6,5,4,\"A\"\r\n", wrong},
      {"501 thickness grid lines", "7,600,1200,100,2,0,501,1,1,10,8,6,5,4,\"A\"\r\n", wrong},
      {"an alpha line past the box", "7,600,1200,100,2,0,10,1,2,10,8,6,5,1e300,\"A\"\r\n", wrong},
      {"an alpha line before the box", "7,600,1200,100,2,0,10,1,2,10,8,6,5,-0.5,\"A\"\r\n", wrong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "YAITA.FDM");
    if (c.records != nullptr) write_table(dir, c.records);
    frame::BoxRecorder boxes;
    EXPECT_THROW(write_corroded_section_figure(section(), dir), frame::EngineStop);
    EXPECT_EQ(boxes.last_text(), c.text);
    EXPECT_FALSE(fs::exists(dir / "FYAITA.PZK"));
  }
  fs::remove_all(dir);
}

// The shipped table against the section tables: a record for every section, named as the
// section, whose box holds Z0, the five α lines and the design point of a 50-year corrosion
// at 0.06 / 0.02 and 0.1 / 0.03 mm a year (Z = Z0 − t1 × the loss coefficient at t2/t1,
// straight between the table's five ratios).
TEST(FendixCorrodedSection, ShippedTableHoldsEverySection) {
  const fs::path data = fs::path(KRQ_SOURCE_DIR) / "data";
  int sections = 0;
  for (const char* file : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04"}) {
    platform::LineReader in(data / file);
    ASSERT_TRUE(in.is_open()) << file;
    frame::csv_fields f;
    for (int r; (r = frame::read_csv_record(in, f)) != -1;) {
      if (r != 0) continue;
      const int number = std::stoi(f.numbers[0]);
      SCOPED_TRACE(std::string(file) + " section " + std::to_string(number));
      const double z0 = std::stod(f.numbers[1]);
      double loss[5];
      for (int j = 0; j < 5; ++j) loss[j] = std::stod(f.numbers[static_cast<std::size_t>(2 + j)]);
      const corrosion_chart c = read_corrosion_chart(number, data);
      ++sections;
      EXPECT_EQ(c.name, platform::to_utf8(f.strings[0]));
      EXPECT_LE(c.z_lo, z0);
      EXPECT_GE(c.z_hi, z0);
      for (int j = 0; j < 5; ++j) {
        EXPECT_GE(c.ends[j], c.t_lo) << j;
        EXPECT_LE(c.ends[j], c.t_hi) << j;
        const double z = z0 - loss[j] * c.ends[j];
        EXPECT_GE(z, c.z_lo) << j;
        EXPECT_LE(z, c.z_hi) << j;
      }
      for (auto [sea, land] : {std::pair{0.06, 0.02}, std::pair{0.1, 0.03}}) {
        const double t1 = 50 * sea, t2 = 50 * land;
        const double q = std::round(t2 / t1 * 100) / 100;
        const int k = std::min(3, static_cast<int>(q / 0.25));
        const double coefficient = loss[k] + (loss[k + 1] - loss[k]) * (q - 0.25 * k) / 0.25;
        const double z = z0 - t1 * coefficient;
        EXPECT_GE(t1, c.t_lo);
        EXPECT_LE(t1, c.t_hi);
        EXPECT_GE(z, c.z_lo) << sea;
        EXPECT_LE(z, c.z_hi) << sea;
      }
    }
  }
  EXPECT_EQ(sections, 12);
}

}  // namespace
}  // namespace krq::embedment_report
