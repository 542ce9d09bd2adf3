// The five calculation input files: hand-worked expected files for three fixture
// projects, the engines' readers taking every file to its exact end (zero counts
// included), and the line grammar of each family of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_readers.hpp"
#include "fixtures.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;
using namespace krq::core;

namespace {

std::string fixture_text(const std::string& name) {
  std::ifstream in(fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "calc" / "golden" / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// UTF-8 text with LF, as the expected files are kept, to the CP932 bytes with CR LF of
// the real files.
std::string as_cal_bytes(const std::string& utf8_lf) {
  std::string out;
  const std::string cp932 = krq::platform::utf8_to_cp932(utf8_lf).value();
  for (char ch : cp932) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    std::string l = bytes.substr(start, lf - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::string tokens_of(const std::string& line) {
  std::istringstream in(line);
  std::string t, out;
  while (in >> t) out += (out.empty() ? "" : " ") + t;
  return out;
}

ProjectData fixture(const std::string& name) {
  if (name == "geometry") return calc_fixtures::geometry_project();
  if (name == "rowe_pipe") return calc_fixtures::rowe_pipe_project();
  return calc_fixtures::pile_rows_project();
}

std::string format(const std::string& file, const ProjectData& p) {
  if (file == "DOATSU") return format_doatsu_cal(p);
  if (file == "NEIRE") return format_neire_cal(p);
  if (file == "HIKAE") return format_hikae_cal(p);
  if (file == "GOGAN") return format_gogan_cal(p);
  return format_zephal_cal(p);
}

struct Golden {
  const char* project;
  const char* file;
};

class GoldenFiles : public ::testing::TestWithParam<Golden> {};

// The one-value-a-line files are compared byte for byte. GOGAN.CAL and ZEPHAL.CAL are
// compared line by line on their tokens (the expected files keep one blank between
// values); their spacing is tested on its own below.
TEST_P(GoldenFiles, MatchTheHandWorkedFile) {
  const Golden& g = GetParam();
  std::string actual = format(g.file, fixture(g.project));
  std::string base = std::string(g.project) + "." + g.file;
  if (std::string(g.file) == "GOGAN" || std::string(g.file) == "ZEPHAL") {
    auto expected = split_lines(*krq::platform::utf8_to_cp932(fixture_text(base + ".tokens")));
    auto lines = split_lines(actual);
    ASSERT_EQ(lines.size(), expected.size()) << base;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(tokens_of(lines[k]), expected[k]) << base << " line " << k + 1;
    }
  } else {
    std::string expected = as_cal_bytes(fixture_text(base + ".CAL"));
    auto a = split_lines(actual), e = split_lines(expected);
    ASSERT_EQ(a.size(), e.size()) << base;
    for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], e[k]) << base << " line " << k + 1;
    EXPECT_EQ(actual, expected) << base << " (line ends)";
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenFiles,
                         ::testing::Values(Golden{"geometry", "GOGAN"},
                                           Golden{"geometry", "ZEPHAL"},
                                           Golden{"rowe_pipe", "DOATSU"},
                                           Golden{"rowe_pipe", "NEIRE"},
                                           Golden{"rowe_pipe", "HIKAE"},
                                           Golden{"pile_rows", "ZEPHAL"}),
                         [](const auto& param_info) {
                           return std::string(param_info.param.project) + "_" +
                                  param_info.param.file;
                         });

// A project with every count at zero: no layers, no sections, no steel-pipe rows, no
// forces, no catalogue entry chosen, a block without outline points and a check point
// without related blocks or action points.
ProjectData zero_project() {
  ProjectData p;
  p.soil.soil1 = SoilLayerTable{};
  p.soil.soil2 = SoilLayerTable{};
  p.sheetPile.standardCount = 0;
  p.sheetPile.addedCount = 0;
  p.sheetPile.pipeCount = 0;
  p.forces.forceCount = {0, 0, 0};
  p.catalogue.tieSelected[0].fill(0);
  p.catalogue.waleSelected.fill(0);
  p.piles.pipeCount = 0;
  p.structure = SuperstructureGeometry{};
  calc_fixtures::add_point(p.structure, 1, 0, 0);
  calc_fixtures::add_block(p.structure, 1, "BL", {}, 24, 14, 0, 0, 0);
  calc_fixtures::add_check(p.structure, 1, 0, {}, {}, 0.6);
  return p;
}

struct ReadCase {
  const char* name;
  ProjectData (*make)();
};

class ReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBack, EveryFileIsReadToItsExactEnd) {
  ProjectData p = GetParam().make();
  EXPECT_NO_THROW(calc_readers::read_doatsu(format_doatsu_cal(p)));
  EXPECT_NO_THROW(calc_readers::read_neire(format_neire_cal(p)));
  EXPECT_NO_THROW(calc_readers::read_hikae(format_hikae_cal(p)));
  EXPECT_NO_THROW(calc_readers::read_gogan(format_gogan_cal(p)));
  EXPECT_NO_THROW(calc_readers::read_zephal(format_zephal_cal(p)));
}

INSTANTIATE_TEST_SUITE_P(Projects, ReadBack,
                         ::testing::Values(ReadCase{"geometry", calc_fixtures::geometry_project},
                                           ReadCase{"rowe_pipe", calc_fixtures::rowe_pipe_project},
                                           ReadCase{"pile_rows", calc_fixtures::pile_rows_project},
                                           ReadCase{"zero_counts", zero_project},
                                           ReadCase{"template", [] { return ProjectData{}; }}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ReadBackValues, ReadersSeeTheValuesWhereTheEnginesTakeThem) {
  ProjectData p = calc_fixtures::rowe_pipe_project();
  auto d = calc_readers::read_doatsu(format_doatsu_cal(p));
  ASSERT_EQ(d.land.size(), 2u);
  ASSERT_EQ(d.sea.size(), 1u);
  EXPECT_DOUBLE_EQ(d.land[0][2], 8.0);   // 18.0 - 10.0 whatever the water weighs
  EXPECT_EQ(d.land[1][9], 6);            // 道示 E0→k shifted past the unused code 4
  EXPECT_DOUBLE_EQ(d.land[1][12], 2800);
  EXPECT_DOUBLE_EQ(d.tail[13], 50);      // line 56

  auto n = calc_readers::read_neire(format_neire_cal(p));
  EXPECT_EQ(n.standard, (std::vector<long>{101, 105}));
  EXPECT_EQ(n.added, (std::vector<long>{2}));
  ASSERT_EQ(n.pipes.size(), 2u);
  EXPECT_DOUBLE_EQ(n.pipes[0][2], 350);  // joint spacing entered
  EXPECT_DOUBLE_EQ(n.pipes[1][2], 3);    // joint code
  EXPECT_DOUBLE_EQ(n.items[40], 1.8);    // item 44, the reference level
  EXPECT_DOUBLE_EQ(n.items[41], 30000);

  auto h = calc_readers::read_hikae(format_hikae_cal(p));
  EXPECT_EQ(h.tie_selection, (std::vector<long>{3, 5}));
  EXPECT_TRUE(h.wale_selection.empty());
  EXPECT_DOUBLE_EQ(h.items[h.items.size() - 4 - 1], 0);  // line 60
  EXPECT_DOUBLE_EQ(h.bottom, -35);

  ProjectData z = zero_project();
  auto g = calc_readers::read_gogan(format_gogan_cal(z));
  ASSERT_EQ(g.structure.blocks.size(), 1u);
  EXPECT_TRUE(g.structure.blocks[0].outline.empty());
  ASSERT_EQ(g.structure.checks.size(), 1u);
  EXPECT_EQ(g.structure.checks[0].blocks, std::vector<std::string>{"BL"});
  EXPECT_TRUE(g.structure.checks[0].actions.empty());
  EXPECT_DOUBLE_EQ(g.structure.checks[0].mu, 0.6);
}

// GOGAN.CAL and ZEPHAL.CAL: a number has a blank in front of it unless it is negative
// and one blank after it; a name is followed by one blank.
TEST(LineGrammar, SeveralValueLinesFollowTheSpacingRule) {
  for (const ProjectData& p :
       {calc_fixtures::geometry_project(), calc_fixtures::pile_rows_project()}) {
    for (const std::string& bytes : {format_gogan_cal(p), format_zephal_cal(p)}) {
      for (const std::string& line : split_lines(bytes)) {
        if (line.empty()) continue;  // the empty positions line
        std::istringstream in(line);
        std::string t, rebuilt;
        while (in >> t) {
          bool number = (t[0] >= '0' && t[0] <= '9') || t[0] == '-';
          rebuilt += (number && t[0] != '-' ? " " : "") + t + " ";
        }
        if (line.size() > 33 && line.find_first_not_of(' ', line.find(' ')) == std::string::npos) {
          continue;  // a force-name line, padded
        }
        EXPECT_EQ(line, rebuilt);
      }
    }
  }
}

TEST(LineGrammar, ForceNameIsPaddedToThirtyThreeCharacters) {
  auto lines = split_lines(format_gogan_cal(calc_fixtures::geometry_project()));
  std::string expected = *krq::platform::utf8_to_cp932("係船柱") + std::string(30, ' ');
  EXPECT_EQ(lines[10], expected);
}

TEST(LineGrammar, EveryLineEndsWithCrLfAndNoRealHasAnExponent) {
  ProjectData p = calc_fixtures::pile_rows_project();
  p.basic.waterUnitWeight = 1.0 / 3.0;  // needs many digits
  p.piles.negFrictionTau = 1e-7;
  for (const std::string& bytes : {format_doatsu_cal(p), format_neire_cal(p),
                                   format_hikae_cal(p), format_gogan_cal(p),
                                   format_zephal_cal(p)}) {
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      if (bytes[k] == '\n') {
        EXPECT_EQ(bytes[k - 1], '\r');
      }
    }
    EXPECT_EQ(bytes.find('e'), std::string::npos);
  }
  auto z = calc_readers::read_zephal(format_zephal_cal(p));
  EXPECT_DOUBLE_EQ(calc_readers::to_real(z.method_line[5]), 1e-7);
  auto g = calc_readers::read_gogan(format_gogan_cal(p));
  EXPECT_NEAR(calc_readers::to_real(g.head[3][0]), 1.0 / 3.0, 1e-14);
}

// A real has at most 15 significant digits: a typed value comes back as it was typed,
// and a computed one is cut to 15 digits instead of the 16 or 17 that reproduce its
// last binary digit (20.1 - 10.0 is 10.100000000000001 in double precision).
TEST(LineGrammar, RealsCarryAtMostFifteenSignificantDigits) {
  struct {
    double value;
    const char* text;
  } rows[] = {
      {0.1 + 0.2, "0.3"},                     // 0.30000000000000004
      {1.0 / 3.0, "0.333333333333333"},       // 15 threes
      {2.0 / 3.0, "0.666666666666667"},       // the fifteenth digit rounded up
      {123456.789012345, "123456.789012345"},  // fifteen digits typed: kept whole
      {-7.25, "-7.25"},
      {2.5e-7, "0.00000025"},
      {1.0e15 + 3.0, "1000000000000000"},     // sixteen digits: the last one cut
      {-0.0, "0"},
  };
  for (const auto& r : rows) {
    ProjectData p;
    p.basic.waterUnitWeight = r.value;
    auto doatsu = split_lines(format_doatsu_cal(p));
    EXPECT_EQ(doatsu[28], r.text) << "DOATSU.CAL line 29";
    auto hikae = split_lines(format_hikae_cal(p));
    EXPECT_EQ(hikae[12], r.text) << "HIKAE.CAL line 13";
    auto gogan = split_lines(format_gogan_cal(p));
    EXPECT_EQ(tokens_of(gogan[3]).substr(0, std::string(r.text).size() + 1),
              std::string(r.text) + " ")
        << "GOGAN.CAL line 4";
  }
}

// The submerged unit weight, saturated weight minus 10.0, is the one real the writers
// compute themselves: 20.1 gives 10.1 and 17.6 gives 7.6 in every file that carries it.
TEST(LineGrammar, SubmergedWeightIsWrittenAsTheEngineerReadsIt) {
  ProjectData p;
  p.soil.soil1 = SoilLayerTable{};
  p.soil.soil2 = SoilLayerTable{};
  auto one_layer = [](SoilLayerTable& t, double top, double gt, double gs) {
    t.layerCount = 1;
    t.topLevel[0] = top;
    t.gammaT[0] = gt;
    t.gammaSat[0] = gs;
  };
  one_layer(p.soil.soil1, 3.0, 18.3, 20.1);
  one_layer(p.soil.soil2, -10.0, 16.4, 17.6);
  auto doatsu = split_lines(format_doatsu_cal(p));
  // Line 41 is the land-side count (file line 41), its block follows; then line 42.
  EXPECT_EQ(doatsu[40], "1");
  EXPECT_EQ((std::vector<std::string>(doatsu.begin() + 41, doatsu.begin() + 45)),
            (std::vector<std::string>{"3", "18.3", "10.1", "20.1"}));
  EXPECT_EQ(doatsu[54], "1");
  EXPECT_EQ((std::vector<std::string>(doatsu.begin() + 55, doatsu.begin() + 59)),
            (std::vector<std::string>{"-10", "16.4", "7.6", "17.6"}));

  auto hikae = calc_readers::read_hikae(format_hikae_cal(p));
  auto hikae_lines = split_lines(format_hikae_cal(p));
  ASSERT_EQ(hikae.layers.size(), 1u);
  // The layer block is the last 9 + 3 lines: the block, the bottom and two frictions.
  std::size_t block = hikae_lines.size() - 12;
  EXPECT_EQ(hikae_lines[block + 2], "10.1");

  auto gogan = split_lines(format_gogan_cal(p));
  EXPECT_EQ(tokens_of(gogan[gogan.size() - 2]), "3 20.1 18.3 10.1 1 0 0 0");
}

TEST(LineGrammar, RunningTwiceWritesTheSameBytes) {
  ProjectData p = calc_fixtures::pile_rows_project();
  EXPECT_EQ(format_zephal_cal(p), format_zephal_cal(p));
  EXPECT_EQ(format_gogan_cal(p), format_gogan_cal(p));
}

// Derived codes that differ from file to file.
TEST(DerivedCodes, CaseMethodAndApparentSeismicCodes) {
  struct {
    int method, doatsu, neire6, neire7;
  } methods[] = {{1, 6, 1, 0}, {2, 7, 2, 0}, {3, 6, 1, 1}};
  for (auto m : methods) {
    ProjectData p;
    p.sheetPile.method = m.method;
    auto d = calc_readers::read_doatsu(format_doatsu_cal(p));
    auto n = calc_readers::read_neire(format_neire_cal(p));
    auto h = calc_readers::read_hikae(format_hikae_cal(p));
    EXPECT_EQ(d.head[2], m.doatsu) << m.method;
    EXPECT_EQ(n.items[5], m.neire6) << m.method;
    EXPECT_EQ(n.items[6], m.neire7) << m.method;
    EXPECT_EQ(h.items[5], m.neire6) << m.method;
  }
  EXPECT_EQ(doatsu_case_code(1), 1);
  EXPECT_EQ(doatsu_case_code(2), 3);
  for (auto [held, gogan] : {std::pair{0, 0}, {1, 2}, {2, 1}, {3, 3}}) {
    EXPECT_EQ(gogan_apparent_method_code(held), gogan);
  }
  for (auto [held, written] : {std::pair{1, 1}, {3, 3}, {4, 5}, {5, 6}, {6, 7}}) {
    EXPECT_EQ(doatsu_k_method_code(held), written);
  }
}

TEST(DerivedCodes, SurchargeFlagFollowsTheCasesChecked) {
  struct {
    int cases;
    double normal, seismic;
    int flag;
  } rows[] = {{1, 0, 10, 0}, {2, 0, 10, 1}, {1, 5, 0, 1}, {2, 0, 0, 0}, {2, 5, 0, 1}};
  for (auto r : rows) {
    BasicConditions b;
    b.caseSelection = r.cases;
    b.surcharge[0][0] = r.normal;
    b.surcharge[1][0] = r.seismic;
    EXPECT_EQ(gogan_surcharge_flag(b), r.flag) << r.cases << " " << r.normal << " " << r.seismic;
  }
}

TEST(DerivedCodes, CollapseStartCode) {
  PileConditions c;
  FrontSheetPile s;
  c.collapseStart = 1;
  s.method = 2;
  EXPECT_EQ(zephal_collapse_code(c, s), 1);
  c.collapseStart = 2;
  for (auto [method, code] : {std::pair{1, 2}, {2, 3}, {3, 2}}) {
    s.method = method;
    EXPECT_EQ(zephal_collapse_code(c, s), code);
  }
}

TEST(DerivedCodes, CastInPlacePilesEndTheFileAfterThePileWeights) {
  ProjectData p = calc_fixtures::geometry_project();
  p.piles.installation = 4;
  auto lines = split_lines(format_zephal_cal(p));
  EXPECT_EQ(tokens_of(lines.back()), "1 0");
  EXPECT_NO_THROW(calc_readers::read_zephal(format_zephal_cal(p)));
}

TEST(WriteFiles, WritesTheFiveFilesAndNamesTheOneThatFails) {
  fs::path dir = fs::temp_directory_path() / ("krq_calc_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ProjectData p = calc_fixtures::geometry_project();
  std::ofstream(dir / "doatsu.cal") << "old";  // replaced whatever its case
  ASSERT_TRUE(write_calc_inputs(p, dir));
  EXPECT_EQ(krq::platform::read_bytes(dir / "doatsu.cal"), format_doatsu_cal(p));
  for (const char* name : {"NEIRE.CAL", "HIKAE.CAL", "GOGAN.CAL", "ZEPHAL.CAL"}) {
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
  fs::create_directory(dir / "HIKAE.CAL.d");
  fs::remove(dir / "HIKAE.CAL");
  fs::create_directory(dir / "HIKAE.CAL");  // a folder in the way
  std::string failed;
  EXPECT_FALSE(write_calc_inputs(p, dir, &failed));
  EXPECT_EQ(failed, "HIKAE.CAL");
  fs::remove_all(dir);
}

TEST(RunInfoFile, TitleJobNameAndClockNumbers) {
  RunClock clock{2026, 3, 7, 9, 5, 0};
  std::string bytes = format_run_info_file("無題", "  岸壁改良設計 ", clock);
  EXPECT_EQ(bytes, *krq::platform::utf8_to_cp932("無題\r\n岸壁改良設計\r\n2026\r\n3\r\n7\r\n9\r\n5\r\n0\r\n"));
  EXPECT_EQ(format_run_info_file("T", "", clock).substr(0, 5), "T\r\n\r\n");
}

}  // namespace
