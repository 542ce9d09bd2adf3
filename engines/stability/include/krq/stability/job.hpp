// The stability engine's run: every ordinary check level in both cases (sliding and
// overturning), the whole deck with its loads handed to the piles per pile spacing
// (KAJYUU.DAT), and the report data (GOGAN.SIK).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/stability/forces.hpp"
#include "krq/stability/profile.hpp"
#include "krq/stability/records.hpp"
#include "krq/stability/resultants.hpp"

namespace krq::stability {

inline constexpr const char* yit_han_file = "YIT_HAN.DAT";
inline constexpr const char* kajyuu_file = "KAJYUU.DAT";
inline constexpr const char* gogan_sik_file = "GOGAN.SIK";
// The report data's header holds the check points of five levels, the whole deck's among them.
inline constexpr int max_check_levels = 5;
inline constexpr double no_driving_factor = 999.999;

struct SafetyFactors {  // anznrt
  double mu = 0.0, sum_v = 0.0, sum_h = 0.0, fs_slide = 0.0, req_slide = 0.0;
  int verdict_slide = 0;
  double sum_mr = 0.0, sum_mo = 0.0, fs_over = 0.0, req_over = 0.0;
  int verdict_over = 0;
};

// Loads handed to the piles (kui_f): per metre and scaled to one pile spacing.
struct PileLoads {
  double b = 0.0;
  double sum_v = 0.0, sum_v_b = 0.0, sum_h = 0.0, sum_h_b = 0.0;
  double sum_mr = 0.0, sum_mr_b = 0.0, sum_mo = 0.0, sum_mo_b = 0.0;
  // Per category: V, B·V, H, B·H, Mr, B·Mr, Mo, B·Mo.
  std::array<std::array<double, 8>, load_categories> cat{};
};

struct BlockWeights {
  WeightTable above, below, buoyancy;
  DivisionLineList lines_above, lines_below, lines_buoyancy;
  ResidualWater zn;
  Hydrodynamic dosui;
};

struct LevelResult {
  std::array<EarthPressureProfile, 2> profile;
  std::array<EarthPressureResultants, 2> jk_doa;
  BlockWeights w;
  std::array<SumTable, 2> trai;
  std::array<SafetyFactors, 2> anznrt;
};

struct DeckResult {
  std::array<EarthPressureProfile, 2> active, passive;
  std::array<BalanceDepth, 2> doa0;
  std::array<EarthPressureResultants, 2> k_doa;
  BlockWeights w;
  std::array<SumTable, 2> trai;
  std::array<PileLoads, 2> kui_f;
  std::array<double, 2> reaction{};
};

struct RunResult {
  GoganInput in;
  std::vector<LevelResult> levels;  // the ordinary check levels
  DeckResult deck;
};

// Fs truncated to three decimals; 1e-9 keeps an exact ratio from failing on rounding noise.
double truncated_factor(double ratio);
SafetyFactors safety_factors(int case_, double mu, const SumTable& t);
PileLoads pile_loads(double b, const SumTable& t);

// One ordinary check level in both cases (δ and β of the soil table as set by the run).
LevelResult compute_level(GoganInput& in, int level);
// Steps of the run without files: the ordinary levels and the whole deck up to its sum
// table, which needs the sheet-pile reactions.
void compute_levels_and_deck(RunResult& run);
void finish_deck(RunResult& run, const std::array<double, 2>& reactions);

std::array<double, 2> read_yit_han_dat(const std::filesystem::path& path);
std::vector<std::string> format_kajyuu_dat(const RunResult& run);
std::vector<std::string> format_gogan_sik(const RunResult& run);  // UTF-8 lines

// The whole run in a folder; returns 0 (exit code 0) or ends the engine.
int run_revetment_in(const std::filesystem::path& folder);
int run_revetment_calc();

}  // namespace krq::stability
