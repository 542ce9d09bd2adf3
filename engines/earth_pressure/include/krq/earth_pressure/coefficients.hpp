// Failure angles and earth-pressure coefficients: Coulomb's wedge in its seismic form for
// sandy soil, the seismic failure angle and intensity of cohesive soil, the modified Okabe
// formula, and the per-case routines that give every land-side row its failure angles.
#pragma once

#include <optional>

#include "krq/earth_pressure/records.hpp"

namespace krq::earth_pressure {

inline constexpr int active_side = 0;
inline constexpr int passive_side = 1;

// n = 0: whole seconds of arc; any other n: n decimals of a degree. Radians in and out.
double round_angle(double x, int n);

// Failure angle ζ from the horizontal (not rounded).
double sandy_failure_angle(double beta, double phi, double delta, double psi, double theta,
                           int side);
// Horizontal components Ka·cos(δ+ψ) and Kp·cos(δ+ψ), rounded to 4 decimals.
double active_coefficient(double beta, double phi, double delta, double psi, double theta);
double passive_coefficient(double beta, double phi, double delta, double psi, double theta);
double sandy_intensity(double k, double overburden, double w, double delta, double psi,
                       double beta);
double cohesive_passive_intensity(double overburden, double w, double c);

// Seismic failure angle of cohesive soil; method 0 the standard's method, other Okabe's
// formula. A negative result means no angle (the root was negative, or no cohesion).
double cohesive_seismic_failure_angle(int notice, double level, double overburden, double w,
                                      double c, double theta, int method, int formula_choice,
                                      double default_angle_deg);

// The adopted intensity and the two formulas it is chosen from; a formula that the chosen
// method does not compute is empty.
struct cohesive_intensity {
  double adopted = 0.0;
  std::optional<double> formula1;
  std::optional<double> formula2;
};
cohesive_intensity cohesive_active_intensity(int case_index, double depth_below_seabed,
                                             double overburden, double w, double c, double zeta,
                                             double theta, int band_flag, int normal_method,
                                             double kc, int formula_choice, int band_method,
                                             double lambda);

// Seismic case only: the intensity pair of a cohesive layer in or below the seabed band.
void seabed_band_adjust(int case_index, double top_level, double thickness, double& p_top,
                        double& p_bottom, double v, double seabed, int band_method,
                        int compare_in_band, int compare_below_band);

// Modified Okabe formula (third soil kind); end 0 the top, 1 the bottom.
double modified_okabe_failure_angle(const active_layer_row& row, int case_index, int end);
void modified_okabe_intensity(const active_layer_row& row, active_pressure_row& out,
                              int case_index, int end);

// Per-case routines over the rows from the ground-top row to the last row but one.
void case_failure_angles(int case_index, active_layer_table& table, const land_row_indices& rows,
                         apparent_seismic_data& record, const doatsu_input& in);
void normal_failure_angles(active_layer_table& table, const land_row_indices& rows,
                           const doatsu_input& in);
void seismic_failure_angles(active_layer_table& table, const land_row_indices& rows,
                            apparent_seismic_data& record, const doatsu_input& in);
void seismic_row_failure_angles(active_layer_row& row, const doatsu_input& in);
void mean_cohesive_angle(double zeta_top, double zeta_bottom, double default_angle_deg,
                         double& mean, int& marker);
void passive_seismic_coefficients(passive_layer_table& table, const sea_row_indices& rows,
                                  apparent_seismic_data& record);

}  // namespace krq::earth_pressure
