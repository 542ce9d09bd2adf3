// Readers of the files the stability engine hands on: KAJYUU.DAT (the pile loads, as the
// pile-reaction engine reads them) and GOGAN.SIK (the report data, section by section as
// the stability report reads them). Both end the program with an error box naming the
// file when it ends early or holds data past its last section.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "krq/stability/sum_table.hpp"

namespace krq::stability {

struct LoadCase {
  int kind = 0, direction = 0;
};
struct LoadRow {
  int case_index = 0;
  double v = 0.0, h = 0.0, mr = 0.0, mo = 0.0;
};
struct PileLoadFile {
  std::vector<LoadCase> cases;
  std::vector<LoadRow> rows;
};
PileLoadFile read_kajyuu_dat(const std::filesystem::path& path);

namespace sik {

struct Header {
  int rounding = 0, cases = 1, seismic_form = 0, cohesive_code = 0;
  double wall_friction = 0.0, form_angle = 0.0, gamma_w = 0.0;
  int row_code = 0, hydro = 0, normal_code = 0, switch_a = 0, switch_b = 0;
  double kh = 0.0, k_given = 0.0, reference = 0.0, hwl = 0.0, lwl = 0.0, rwl = 0.0, base = 0.0;
  int layer_switch = 0;
  std::array<double, 3> line3{};
  std::array<double, 5> x{}, y{};
  int levels = 0;  // check levels before the whole deck
};

struct Structure {
  std::vector<double> x, y;
  struct Block {
    std::vector<int> outline;
    double label_x = 0.0, label_y = 0.0;
  };
  std::vector<Block> blocks;
};

struct Force {
  std::string name;  // UTF-8
  std::array<double, 8> v{};
};
struct Forces {
  std::array<std::vector<Force>, 2> lists;
};

struct Weights {
  int count = 0;
  double kh = 0.0;
  struct Row {
    int mark = 0, shape = 0;
    std::array<double, 9> j{};
  };
  std::vector<Row> rows;
  std::array<double, 4> sums{};
};

struct ResidualWater {
  int count = 0;
  std::vector<std::array<double, 2>> corners;
  std::vector<std::array<double, 5>> segments;
  std::array<double, 2> sums{};
};

struct DynamicWater {
  int flag = 0, second = 0;
  double c = 0.0;
  std::array<double, 4> a{}, b{};
};

struct PressureTable {
  int count = 0, first_row = 0, merged = 0;
  double r1 = 0.0, r2 = 0.0;
  struct Row {
    int kind = 0;
    std::array<double, 4> a{};
    std::array<double, 5> b{};
    std::array<double, 6> c{}, d{}, e{};
    std::array<double, 8> f{};
    std::array<double, 3> g{};
    int merge = 0;
    double merge_level = 0.0;
  };
  std::vector<Row> rows;
};

struct Resultants {
  int count = 0;
  std::vector<std::array<double, 12>> rows;
  std::array<double, 4> sums{};
};

struct Sums {
  struct Row {
    std::string name;  // UTF-8
    std::array<std::optional<double>, 4> v{};  // V, H, Mr, Mo; empty where it does not apply
  };
  std::vector<Row> rows;
  std::array<double, 4> sums{};
};

struct Stability {
  std::array<double, 5> slide{};
  int slide_verdict = 0;
  std::array<double, 4> over{};
  int over_verdict = 0;
};

struct PileLoads {
  std::array<double, 9> v{};
};

struct VirtualSeabed {
  int flag = 0;
  double level = 0.0;
  std::array<double, 6> w{};
};

using DivisionLines = std::vector<std::array<double, 4>>;

struct LevelCase {
  PressureTable table;
  Resultants resultants;
  Sums sums;
  Stability stability;
};
struct Level {
  Forces forces;
  Weights weight, buoyancy;
  ResidualWater water;
  DynamicWater dynamic;
  std::vector<LevelCase> cases;
  std::array<DivisionLines, 2> division;
};
struct DeckCase {
  PressureTable active, passive;
  VirtualSeabed seabed;
  Resultants resultants;
  Sums sums;
  PileLoads piles;
};
struct Deck {
  Forces forces;
  Weights weight, buoyancy;
  ResidualWater water;
  DynamicWater dynamic;
  std::vector<DeckCase> cases;
  std::array<DivisionLines, 2> division;
};

struct File {
  Header header;
  Structure structure;
  std::vector<Level> levels;
  Deck deck;
};

}  // namespace sik

// The check levels before the whole deck that GOGAN.SIK can hold: its header has five check
// points and the whole deck takes the one after the last check level.
inline constexpr int max_check_levels = 4;

sik::File read_gogan_sik(const std::filesystem::path& path);

}  // namespace krq::stability
