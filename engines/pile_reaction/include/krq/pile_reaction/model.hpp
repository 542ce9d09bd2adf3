// The soil and pile model: steel-pipe sections, N from cohesion, the coefficient of
// lateral subgrade reaction, the protrusion length of each pile above the collapse line,
// the element table of each pile and the average characteristic value beta.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

// Element table of one pile for one case.
struct kui_elm {
  int n = 0;
  int tip = 0;
  int ne = 0;       // element at which the pile enters the ground (0 without protrusion)
  double h = 0;     // protrusion length along the axis
  double l_sum = 0;
  double a_min = 1e38, d_min = 1e38;
  std::vector<double> E, D, I, L, Kh, bet, top;
  double bet_avg = 0, z_bet = 0;
};

// The collapse line of one case as read, for the report data.
struct hokai_prt {
  int segments = 0;
  int points = 0;
  std::vector<double> depth, horizontal;       // per point (horizontal with x0 added)
  std::vector<std::array<double, 4>> segment;  // per segment: two pairs, unrounded
  std::vector<double> point_value;             // per point after the first
  int start_selector = 0;
};

// A = pi (D^2 - d^2) / 4 rounded to 5 decimals into a, I = pi (D^4 - d^4) / 64 rounded to
// 8 decimals returned; d = D - 2t.
double pipe_section(double D, double t, double& a);
double pipe_section(double D, double t);

// N = X 0.001 (2 c): the unconfined strength qu = 2c taken in thousandths over X.
double n_value_from_cohesion(double cohesion, double qu_divisor);

// Kh corrected for a batter pile of signed inclination theta (degrees), rounded to 3
// decimals. |theta| above 30 ends the engine.
double batter_pile_factor(double theta, double kh);

// Kh of element m lying in layer j, before the batter factor, not rounded.
double lateral_subgrade_reaction(int m, int j, const kui_elm& elm, const kui_dositu& column,
                                 int case_index, const double alpha[2]);

// Vertical thickness of layer j as pile p sees it: the layer above the bearing layer ends
// where the pile axis meets the bearing-layer top; the bearing layer and below count 100.
double layer_thickness_on_pile(int j, const kui_dositu& column, int p, const kui_hai& table,
                               double bearing_incline);

void copy_layer(const kui_dositu& src, int j, kui_dositu& dst, int k);
// Splits the column at depth z (snapping within 0.00001 to a boundary); returns the index
// of the lower part, 0 when nothing was split. A layer without thickness ends the engine.
int split_layers_at_depth(const kui_dositu& src, kui_dositu& dst, double z);

// Reads the case's collapse line (jyo_toss.dat for kind 0, else jis_toss.dat) from the
// folder and measures each pile's protrusion length along its axis.
void protrusion_lengths(const std::filesystem::path& folder, const kui_hai& nominal,
                        const gaibu& g, int case_kind, std::vector<double>& kui_toss,
                        hokai_prt& prt);
// The measuring part alone, on a collapse line already read.
void measure_protrusions(const kui_hai& nominal, const hokai_prt& prt,
                         std::vector<double>& kui_toss);

// One element table per pile of the table; fills the table's section fields and each
// column's bearing index. direction: the case's direction value; case_index 0 or 1.
int build_kui_elm(kui_hai& table, const std::vector<double>& kui_toss,
                  std::vector<kui_dositu>& soil, const gaibu& g, int direction,
                  std::vector<kui_elm>& out, int case_index);

// Average beta down to the depth 1/beta; returns 0 and gives the spring
// K = 12 E I / (1/beta + h)^3 (rounded to 3 decimals) through spring.
int average_beta(kui_elm& elm, double& bet_avg, double& spring);

// Shifts both tables so that the piles are measured from the deck front's position
// relative to the last check point, and sets the pile-group centre: the mean of the
// positions, or 0 when centre_is_mean is false. The corroded table's x becomes the
// distance from the centre (positive towards the deck front).
void place_piles(const pile_input& in, kui_hai& nominal, kui_hai& corroded,
                 bool centre_is_mean);

}  // namespace krq::pile_reaction
