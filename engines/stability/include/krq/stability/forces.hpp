// The water pressures on the superstructure (residual water between R.W.L. and L.W.L.;
// hydrodynamic pressure in the seismic case by Westergaard's form) and the acting-force
// sum table of a check level, with its ten load categories.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "krq/stability/records.hpp"
#include "krq/stability/resultants.hpp"

namespace krq::stability {

struct ResidualWater {  // zn_sui
  int count = 0;
  double rwl_level = 0.0, foot_level = 0.0, check_level = 0.0, top_intensity = 0.0;
  double p1 = 0.0, p2 = 0.0, h1 = 0.0, h2 = 0.0, tri_height = 0.0, rect_height = 0.0;
  std::array<double, 2> force{}, arm{}, moment{};
  double sum_p = 0.0, sum_m = 0.0;
};

struct Hydrodynamic {  // dosui
  int flag = 0;
  double P = 0.0, a = 0.0, M = 0.0, p = 0.0;
  int upper = 0;
  double P2 = 0.0, a2 = 0.0, M2 = 0.0, p2 = 0.0;  // between the L.W.L. and the reference level
  double start_depth = 0.0;
};

// A row of the sum table. A cell that does not apply to the row (the weight of a row of
// horizontal forces, say) holds no value: it enters no total and prints as an empty cell,
// while every value, of any size and sign, counts.
struct SumRow {
  std::string name;  // CP932
  std::optional<double> v, h, mr, mo;
};

inline constexpr int load_categories = 10;

struct SumTable {  // trai_t
  std::vector<SumRow> rows;
  double sum_v = 0.0, sum_h = 0.0, sum_mr = 0.0, sum_mo = 0.0;
  std::array<double, load_categories> force{}, moment{};
};

int set_zn_sui(const Settings& s, ResidualWater& w, double z);
int set_dosui(const Settings& s, Hydrodynamic& d, double z);

struct LevelWeights {
  const WeightTable& above;
  const WeightTable& below;
  const WeightTable& buoyancy;
};

int set_trai_t(const GoganInput& in, int case_, int level, bool whole_deck,
               const EarthPressureResultants& res, const LevelWeights& weights,
               const ResidualWater& zn, const Hydrodynamic& dosui, SumTable& t, double r);

// Vertical categories carry V and Mr, the others H and Mo.
bool vertical_category(int k);

}  // namespace krq::stability
