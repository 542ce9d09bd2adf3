// The active earth-pressure profile on a superstructure's back face at one check level
// and case: the soil layers cut at the residual water level and at the action points,
// with overburden, seismic coefficient, earth-pressure coefficient, cohesion, intensity
// and residual water pressure per row. Sandy rows take Coulomb's coefficient in its
// seismic form; cohesive rows the two cohesive-soil formulas.
#pragma once

#include <array>
#include <vector>

#include "krq/stability/records.hpp"

namespace krq::stability {

inline constexpr double unused_formula = -99999.9;

struct ProfileRow {
  double face_x = 0.0;
  int kind = 1;
  std::array<double, 2> kh{};
  double top = 0.0, bottom = 0.0, thickness = 0.0;
  std::array<double, 2> aux{};
  double gamma_sat = 0.0, gamma_t = 0.0, gamma_sub = 0.0, gamma = 0.0;
  double phi = 0.0, theta = 0.0, c0 = 0.0, k = 0.0;
  std::array<double, 2> c{};
  std::array<double, 2> kcos{};  // horizontal coefficient K·cos(δ + θ)
  std::array<double, 2> sv{};    // vertical stress with the surcharge
  std::array<double, 2> theta_k{};
  std::array<double, 2> f1{}, f2{};
  std::array<double, 2> p{};
  std::array<double, 2> water{};
  std::array<double, 2> angle_used{};
  std::array<double, 2> zeta{};
  std::array<int, 2> mark{};
  std::array<double, 3> sums{};  // layer-form sums of the apparent coefficient
  int zero_mark = 0;
  double zero_depth = 0.0;
};

struct EarthPressureProfile {
  int case_ = 0;                  // 0 常時, 1 地震時
  std::array<int, 3> index{};     // first row, overburden row, third
  double delta = 0.0, beta = 0.0, q = 0.0;
  int zero_count = 0;
  int level = 0;                  // check level (0-based), named in error texts
  std::vector<ProfileRow> rows;
  int count() const { return static_cast<int>(rows.size()); }
};

// The soil table as a profile (no row split).
EarthPressureProfile profile_from_soil(const SoilTable& soil);

// Inserts a depth into a copy of the profile; returns the number of the new lower row, or 0
// when nothing was split. The first pass also gives each row the unit weight of its side
// of the water (γt above, γ′ below).
int insert_level(bool first_pass, const EarthPressureProfile& src, EarthPressureProfile& dst,
                 double z);
void copy_profile_row(const EarthPressureProfile& src, int sr, EarthPressureProfile& dst, int dr);

EarthPressureProfile build_check_profile(const GoganInput& in, int case_, int level,
                                         int last_level);
void face_angles(const GoganInput& in, EarthPressureProfile& pr, int level);
void layer_intensities(const Settings& s, EarthPressureProfile& pr);
int zero_crossings(EarthPressureProfile& pr, std::vector<double>& depths);
void clear_small_pressures(EarthPressureProfile& pr);
void residual_water_pressure(const Settings& s, EarthPressureProfile& pr);

// Coulomb's coefficient and rupture angle (degrees); switch 1 active, 2 passive. False when
// a square root of a negative number or a value that is not finite arises.
bool earth_pressure_coefficient(int sw, double phi, double theta, double beta, double delta,
                                double theta_k, double& k, double& zeta);

// The seismic coefficient of one depth of a row by the apparent-coefficient method.
struct SeismicAt {
  double aux = 0.0, kh = 0.0, theta_k = 0.0;
};
double round_apparent(const Settings& s, double k);
double kh_by_gamma(const Settings& s, double gamma);
SeismicAt apparent_kh_overburden(const Settings& s, double water_depth, double z, double sv,
                                 double e, double gamma_sat);
SeismicAt apparent_kh_unit_weight(const Settings& s, const ProfileRow& row);
SeismicAt apparent_kh_layer(const Settings& s, const ProfileRow& row, double q);
// By the run's method for a sandy (or cohesive) row's top (j 0) or bottom (j 1).
SeismicAt seismic_at(const Settings& s, const EarthPressureProfile& pr, int i, int j,
                     double sv, double e, bool sandy);

// Row i's overburden sums when it lies at or below the residual water level: the dry weight
// of the rows above the level, and the saturated and dry weights of the rows from the water
// row (water_row, -1 for none) down to row i.
void residual_water_sums(EarthPressureProfile& pr, int i, int water_row, double rwl_depth);

// The case word of the report and the error texts.
const char* case_word(int case_);

}  // namespace krq::stability
