// The shipped data files: every row checked against engineering identities that a true
// row satisfies, and every file read both by the front end's loaders and the way the
// engines read it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "krq/core/catalogues.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/core/sheet_piles.hpp"
#include "library_support.hpp"

namespace krq::core {
namespace {

namespace fs = std::filesystem;
using test::source_data_dir;

const char* const kShipped[] = {"SYSVER.DAT", "T_PROGSW.DAT", "YAITA.D01", "YAITA.D02",
                                "YAITA.D03",  "YAITA.D04",    "TIRDD.DAT", "TIBL.DAT",
                                "TIKBL.DAT",  "TIROP.DAT",    "HROKS.DAT"};

TEST(ShippedData, EveryFileIsCp932WithCrLfAndShortLines) {
  for (const char* name : kShipped) {
    SCOPED_TRACE(name);
    bool crlf = false;
    const auto lines = test::raw_lines(source_data_dir() / name, &crlf);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(crlf) << "every line, the last included, ends with CR LF";
    for (const auto& l : lines) {
      EXPECT_TRUE(platform::cp932_to_utf8(l).has_value()) << l;
      // The section-table counter reads 127-byte pieces: a longer line would count twice.
      EXPECT_LE(l.size() + 2, 126u) << l;
    }
  }
}

// Published figures of each section that the table does not carry: the height of one
// pile (mm) and the mass of the wall (kg/m2).
struct Published {
  double height;
  double mass;
};
const std::map<std::string, Published> kPublished = {
    {"SP-II", {100, 120}},   {"SP-III", {125, 150}},  {"SP-IV", {170, 190}},
    {"SP-VL", {200, 210}},   {"SP-VIL", {225, 240}},  {"SP-10H", {230, 96.0}},
    {"SP-25H", {300, 126}},  {"SP-45H", {368, 163}},  {"SP-50H", {370, 186}},
    {"SP-IIw", {130, 103}},  {"SP-IIIw", {180, 136}}, {"SP-IVw", {210, 177}},
};

// One section line as the embedment engine splits it.
struct EngineRow {
  int number;
  std::string name;
  std::vector<double> num;  // numeric slots 0..12
};

std::vector<EngineRow> engine_rows(const fs::path& p, int* counted) {
  std::vector<EngineRow> rows;
  int count = 0;
  for (const auto& line : test::raw_lines(p)) {
    if (!line.empty() && line[0] == '#') continue;
    if (line.rfind("\"L\"", 0) == 0 || line.rfind("\"W\"", 0) == 0) continue;
    ++count;
    const auto f = test::engine_split(line);
    EXPECT_GE(f.num.size(), 13u) << line;
    EXPECT_EQ(f.str.size(), 1u) << line;
    EngineRow r{};
    for (const auto& s : f.num) {
      EXPECT_LE(s.size(), 10u) << "numeric slots hold 10 characters: " << line;
      r.num.push_back(std::atof(s.c_str()));
    }
    r.number = std::atoi(f.num.at(0).c_str());
    r.name = platform::to_utf8(f.str.at(0));
    EXPECT_LE(f.str.at(0).size(), 64u);
    rows.push_back(std::move(r));
  }
  *counted = count;
  return rows;
}

TEST(ShippedData, SheetPileRowsSatisfyTheSectionIdentities) {
  SheetPileTable front;
  ASSERT_TRUE(LoadYaita(source_data_dir(), front));
  std::vector<EngineRow> engine;
  // The embedment engine takes a table by the wall form: D01 the ordinary U type (400 mm),
  // D02 the improved U type (500 mm, suffix L), D03 the walls whose neutral axis lies at
  // mid-depth (hat type, 900 mm), D04 the wide U type (600 mm).
  const std::pair<const char*, double> kinds[] = {
      {"YAITA.D01", 400}, {"YAITA.D02", 500}, {"YAITA.D03", 900}, {"YAITA.D04", 600}};
  for (const auto& [t, width] : kinds) {
    int counted = 0;
    auto rows = engine_rows(source_data_dir() / t, &counted);
    EXPECT_EQ(counted, static_cast<int>(rows.size()));
    EXPECT_GT(counted, 0) << t;
    double previous_z = 0;
    for (const auto& r : rows) {
      EXPECT_EQ(r.num.at(11), width) << t << " " << r.name;
      EXPECT_GT(r.num.at(1), previous_z) << t << ": sections are tried in rising Z";
      previous_z = r.num.at(1);
    }
    engine.insert(engine.end(), rows.begin(), rows.end());
  }
  ASSERT_EQ(front.sections.size(), engine.size());
  std::set<int> numbers;
  for (std::size_t k = 0; k < engine.size(); ++k) {
    const auto& e = engine[k];
    const auto& s = front.sections[k];
    SCOPED_TRACE(e.name);
    // Both readers see the same section.
    EXPECT_EQ(s.number, e.number);
    EXPECT_EQ(s.name, e.name);
    EXPECT_EQ(s.z, e.num[1]);
    EXPECT_EQ(s.i, e.num[8]);
    EXPECT_EQ(s.width, e.num[11]);
    EXPECT_EQ(s.area, e.num[12]);
    EXPECT_TRUE(numbers.insert(s.number).second) << "numbers are unique across the four tables";
    EXPECT_GT(s.number, 0);

    const auto pub = kPublished.find(s.name);
    ASSERT_NE(pub, kPublished.end()) << "every row has its published figures here";
    const double h_cm = pub->second.height / 10.0;
    // Neutral axis of a U wall at the interlocks: the extreme fibre lies one pile height
    // away. The hat sections (numbers 11-14) have it at mid-depth of the wall.
    const bool mid_depth = s.number >= 11 && s.number <= 14;
    const double z_from_i = mid_depth ? s.i / (h_cm / 2) : s.i / h_cm;
    EXPECT_NEAR(s.z, z_from_i, 0.03 * s.z) << "Z against I / lever arm";
    // Steel 7.85 t/m3: kg/m2 = 0.785 x cm2/m.
    EXPECT_NEAR(0.785 * s.area, pub->second.mass, 0.01 * pub->second.mass) << "mass against area";

    // Corrosion columns: loss coefficients rising with t2/t1, the item-9 length the
    // lever arm (halved by the engine for numbers 11-14), z_min below Z and t_max > 0.
    for (int q = 3; q <= 6; ++q) EXPECT_GT(e.num[static_cast<std::size_t>(q)], e.num[q - 1u]);
    const double lever_mm = mid_depth ? e.num[7] / 2 : e.num[7];
    EXPECT_NEAR(lever_mm * s.z / 10, s.i, 0.03 * s.i) << "I = lever x Z";
    EXPECT_EQ(e.num[7], pub->second.height);
    EXPECT_GT(e.num[10], 0);
    EXPECT_LT(e.num[9], s.z);
    EXPECT_NEAR(e.num[9], s.z - e.num[10] * e.num[6], 1.0) << "z_min is Z at t1 = t2 = t_max";
  }
}

TEST(ShippedData, TieCataloguesReadTheSameByFrontEndAndEngine) {
  MemberCatalogue c;
  for (int kind = 1; kind <= 4; ++kind) {
    const std::string file = TieCatalogueFile(kind);
    SCOPED_TRACE(file);
    ASSERT_TRUE(LoadTaiZai(kind, source_data_dir(), c));
    const auto engine = test::engine_token_lines(source_data_dir() / file);
    ASSERT_FALSE(engine.empty());
    const int count = std::atoi(engine[0].at(0).c_str());
    ASSERT_EQ(count, c.tieCount(kind - 1));
    ASSERT_GT(count, 0);
    ASSERT_EQ(static_cast<int>(engine.size()), count + 1) << "one data line per entry";
    double previous = 0;
    for (int p = 1; p <= count; ++p) {
      const auto& tok = engine[static_cast<std::size_t>(p)];
      const std::string& shown = c.tieText[static_cast<std::size_t>(kind - 1)][p - 1u];
      if (kind == 1) {
        // The engine's token 2 is the diameter the list shows after "φ".
        ASSERT_GE(tok.size(), 2u);
        EXPECT_EQ(TrimBlanks(shown), "φ" + tok[1]);
        const double d = std::atof(tok[1].c_str());
        EXPECT_GT(d, previous) << "the trial takes the first rod that passes";
        previous = d;
      } else {
        // Token 1 is the member name, shown in 7 characters; tokens 2 and 3 the normal
        // and seismic allowable tensions.
        ASSERT_GE(tok.size(), 3u);
        EXPECT_LE(tok[0].size(), 7u);
        EXPECT_EQ(TrimBlanks(shown), tok[0]);
        const double pn = std::atof(tok[1].c_str());
        const double ps = std::atof(tok[2].c_str());
        EXPECT_GT(pn, previous);
        EXPECT_GT(ps, pn);
        previous = pn;
        // The file's breaking load (token 4) over the safety factors 3.8 and 2.5 that
        // the tie-member report prints beside these tensions.
        ASSERT_GE(tok.size(), 4u);
        const double breaking = std::atof(tok[3].c_str());
        EXPECT_NEAR(pn, breaking / 3.8, 0.1);
        EXPECT_NEAR(ps, breaking / 2.5, 0.1);
      }
    }
  }
  // A hand check of one row: タイブル of a 32 mm bar of 690 N/mm2,
  // 690 x pi x 32^2 / 4 = 554.9 kN, / 3.8 = 146.0 kN.
  const auto bull = test::engine_token_lines(source_data_dir() / "TIBL.DAT");
  EXPECT_EQ(bull.at(1).at(0), "TB-32");
  EXPECT_NEAR(std::atof(bull[1][1].c_str()), 690 * M_PI * 32 * 32 / 4 / 1000 / 3.8, 0.05);
}

TEST(ShippedData, WaleChannelsAgreeWithTheirDimensions) {
  MemberCatalogue c;
  ASSERT_TRUE(LoadHroks(source_data_dir(), c));
  const auto engine = test::engine_token_lines(source_data_dir() / "HROKS.DAT");
  const int count = std::atoi(engine.at(0).at(0).c_str());
  ASSERT_EQ(count, c.waleCount());
  ASSERT_EQ(static_cast<int>(engine.size()), count + 1);
  double previous = 0;
  for (int p = 1; p <= count; ++p) {
    const auto& tok = engine[static_cast<std::size_t>(p)];
    ASSERT_GE(tok.size(), 6u);
    const auto& w = c.waleSize[p - 1u];
    SCOPED_TRACE(tok[0] + "x" + tok[1] + "x" + tok[2] + "x" + tok[3]);
    // Front end (character columns) and engine (tokens 1-4) read the same sizes.
    EXPECT_EQ(w.h, std::atof(tok[0].c_str()));
    EXPECT_EQ(w.b, std::atof(tok[1].c_str()));
    EXPECT_EQ(w.t1, std::atof(tok[2].c_str()));
    EXPECT_EQ(w.t2, std::atof(tok[3].c_str()));
    // The channel as two flanges and a web, in cm, as the wale sizing treats it after
    // corrosion: the tabulated Z and area lie within a few per cent of it (fillets and
    // flange taper make up the rest).
    const double H = w.h / 10, B = w.b / 10, t1 = w.t1 / 10, t2 = w.t2 / 10;
    const double z = (B * H * H * H - (B - t1) * std::pow(H - 2 * t2, 3)) / 6 / H;
    const double area = 2 * B * t2 + (H - 2 * t2) * t1;
    const double z_tab = std::atof(tok[5].c_str());
    EXPECT_NEAR(z_tab, z, 0.04 * z_tab);
    EXPECT_NEAR(std::atof(tok[4].c_str()), area, 0.04 * area);
    EXPECT_GT(z_tab, previous) << "the trial takes the first channel that passes";
    previous = z_tab;
  }
}

TEST(ShippedData, ProgramSwitchesAndVersion) {
  // Engines: the first token of the first three data lines.
  const auto sw = test::engine_token_lines(source_data_dir() / "T_PROGSW.DAT");
  ASSERT_GE(sw.size(), 3u);
  EXPECT_EQ(sw[0].at(0), "USR");
  EXPECT_EQ(std::atof(sw[1].at(0).c_str()), 3.0);  // embedment 3/β
  EXPECT_LE(std::atof(sw[2].at(0).c_str()), 0.0);  // joint-position walk not run
  // The version text: the first item of SYSVER.DAT.
  const auto ver = test::raw_lines(source_data_dir() / "SYSVER.DAT");
  ASSERT_EQ(ver.size(), 1u);
  EXPECT_EQ(ver[0], "\"1.00\"");
}

}  // namespace
}  // namespace krq::core
