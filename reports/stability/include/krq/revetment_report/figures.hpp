// The revetment report's figures: the external-force summary figure SOKTZ<k><c>.PZK of every
// level and case and the block-division figure BLK_Z<k>.PZK of every level, each followed by
// the chapter file that shows it (GOGN<l><c+1>10.PDT, GOGN<l>300.PDT); k counts the levels
// from 0, the whole deck last, and l = k + 1.
//
// Both are composed in a layout space with X to the right and Y downward (world levels
// negated, so that a higher level lies higher on the page). The summary figure is landscape
// (X 0 to 5900, Y 0 to 3900) and turned onto the portrait page, (x, y) written at
// (y, 5900 − x); the division figure is portrait and written as composed.
//
// Where a figure cannot be drawn soundly the program stops with an error box: a structure
// without extent in either direction (names GOGAN.SIK and the figure), a coordinate that is
// not finite or does not fit an integer unit (names the figure and the quantity).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/report/figure.hpp"
#include "krq/stability/readers.hpp"

namespace krq::revetment_report {

namespace sik = stability::sik;
using report::Figure;
using report::IntPoint;

// What the figures place by: the world centre and the scales, and for the summary figure
// where each diagram stands along layout X with the value drawn at its centre.
struct print_condition {
  double centre_x = 0.0;  // world centre of the structure (m)
  double centre_y = 0.0;
  double structure_scale = 0.0;  // layout units per metre
  double pressure_scale = 0.0;   // layout units per kN/m² (summary figure)
  // Summary figure: the largest earth-pressure, residual-water and dynamic-water intensity,
  // whether any is above 0 (else no pressure diagram is drawn), the right limit of the
  // diagrams (3400 with residual water, else 4000).
  double e = 0.0, w = 0.0, d = 0.0;
  bool pressures = false;
  double limit = 4000.0;
  // Layout X of each diagram's centre and the world value drawn there.
  double structure_x = 0.0;
  double dynamic_x = 0.0, dynamic_centre = 0.0;
  double earth_x = 0.0, earth_centre = 0.0;
  double water_x = 0.0, water_centre = 0.0;
  double origin_y = 0.0;  // layout Y of the centre
};

// One pair of resultant pieces as drawn: the top and the bottom of a trapezoid of the
// earth-pressure diagram with the axis beside them.
struct pressure_pair {
  IntPoint top, bottom;            // pressure points
  IntPoint axis_top, axis_bottom;  // pressure 0 at the same levels
  double top_value = 0.0, bottom_value = 0.0;  // kN/m²
  double top_level = 0.0;                      // m
};

// A force drawn: its index in the case's list, the point of action and the ends of its
// vertical (10 units per kN/m of V) and horizontal (10 per kN/m of H) arrows.
struct force_arrow {
  std::size_t index = 0;
  IntPoint at, v_end, h_end;
};

// Integer layout coordinates of everything a figure draws.
struct print_coordinates {
  std::vector<std::vector<IntPoint>> blocks;  // outline points per block
  std::vector<IntPoint> block_labels;
  std::array<std::array<IntPoint, 2>, 3> water_levels{};  // H.W.L., L.W.L., R.W.L.: from, to
  std::array<IntPoint, 2> check_level{};  // the two points at the figure's level
  IntPoint check_point{};  // the point about which the blocks are checked
  // Summary figure.
  std::array<IntPoint, 2> earth_axis{};  // reference level, figure level
  std::vector<pressure_pair> pairs;
  std::vector<IntPoint> water_axis, water_points;  // per residual-water boundary
  std::vector<force_arrow> forces;
  // Division figure.
  std::vector<std::array<IntPoint, 2>> division_lines;
  std::vector<IntPoint> pieces;
};

// Everything the summary figure of one level and case is drawn from.
struct force_summary_data {
  const sik::Header& header;
  const sik::Structure& structure;
  const sik::Forces& forces;
  const sik::ResidualWater& water;
  const sik::DynamicWater& dynamic;
  const sik::Resultants& resultants;
  bool whole_deck = false;
};

// Everything the division figure of one level is drawn from.
struct division_data {
  const sik::Header& header;
  const sik::Structure& structure;
  const sik::DivisionLines& related_lines;
  const sik::DivisionLines& buoyancy_lines;
  const sik::Weights& self_weight;
  const sik::Weights& buoyancy;
  bool whole_deck = false;
};

// The figures' file names: "SOKTZ%d%1d.PZK" (k, c) and "BLK_Z%d.PZK" (k).
std::string summary_figure_file(int k, int c);
std::string division_figure_file(int k);

// Whether a force of the case's list is drawn on level k: on a check level when its written Y
// lies at least 0.00001 above the level's check point, on the whole deck always.
bool force_drawn(const sik::Header& h, int k, bool whole_deck, const sik::Force& f);
// Whether it widens the summary figure's extents: above the check point (also on the whole
// deck) and with a vertical or horizontal force.
bool force_widens(const sik::Header& h, int k, const sik::Force& f);

// Westergaard's dynamic water pressure s metres below the L.W.L.: 0.875·kh·γw·√(H·s), with
// H the water depth from the L.W.L. to the dynamic-water base level.
double dynamic_water_pressure(const sik::Header& h, double s);

// The summary figure's scales and diagram positions; figure names the figure in the error box
// of a structure without extent.
print_condition fit_force_summary(const force_summary_data& d, int c, int k, double y,
                                  const std::string& figure);
print_coordinates locate_force_summary(const Figure& f, const force_summary_data& d,
                                       const print_condition& pc, int c, int k, double y);
void label_pressure_boundaries(Figure& f, const print_coordinates& p, int rightmost_x);
struct keep_clear;
// The curve from where the pressure begins down to the level, the intensity lines with their
// labels (each moved up or down off the water levels' lines, marks and labels in
// water_levels), and the axis; level is the level the dynamic-water record was worked for.
void draw_dynamic_water(Figure& f, const sik::Header& h, const sik::DynamicWater& dw,
                        const print_condition& pc, double level, const keep_clear& water_levels);
// What a label placed after the drawing keeps clear of, in layout units: the lines drawn and
// the boxes the texts already written take ({x1, y1, x2, y2}, x1 < x2, y1 < y2).
struct keep_clear {
  std::vector<std::array<IntPoint, 2>> lines;
  // The lines of levels (the water levels): a label of another level keeps to its own side
  // of each, so that the levels read in their order.
  std::vector<std::array<IntPoint, 2>> levels;
  std::vector<std::array<double, 4>> boxes;
  void box_of(double x1, double y1, double x2, double y2) { boxes.push_back({x1, y1, x2, y2}); }
};
// The check point by a value label: " 検討点 %+1.3lf " (its level) over the rule, " x=%1.3lf "
// under it, beside the point where it crosses nothing in keep and stays in area, seaward
// first, tied to the point by its leader.
void label_check_level(Figure& f, double x, double level, IntPoint point, const keep_clear& keep,
                       const std::array<double, 4>& area);
void draw_force_arrows(Figure& f, const sik::Forces& forces, int c, const print_coordinates& p);
// SOKTZ<k><c>.PZK and GOGN<k+1><c+1>10.PDT.
void write_force_summary_figure(int c, const force_summary_data& d, int k, double y,
                                const std::filesystem::path& folder);

// The division figure's scale and centre.
print_condition fit_division_figure(const sik::Header& h, const sik::Structure& s,
                                    const std::string& figure);
// "K" at (x − size·bytes/4, y) of the given size, and the text.
void write_centred_caption(Figure& f, double x, double y, int size, std::string_view text);
// "L %4d %4d %4d %4d 0 5".
void write_thick_line(Figure& f, int x1, int y1, int x2, int y2);
print_coordinates locate_division_half(const Figure& f, const division_data& d,
                                       const print_condition& pc, int k, IntPoint origin,
                                       const sik::DivisionLines& lines, const sik::Weights& pieces);
// Where each piece number of a half is written: at its piece's point, or, when a number
// written before covers that place, at the nearest free place around it (then moved, and
// drawn with a leader to its point). Numbered from 1 in piece order.
struct NumberPlace {
  double x = 0.0, y = 0.0;
  int number = 0;
  bool moved = false;
};
// lines: the lines of the figure that a number keeps off where a free place is found.
std::vector<NumberPlace> place_piece_numbers(
    const std::vector<IntPoint>& pieces, const std::vector<std::array<IntPoint, 2>>& lines = {});
void draw_division_half(Figure& f, const division_data& d, const print_coordinates& p, int k);
// BLK_Z<k>.PZK and GOGN<k+1>300.PDT.
void write_division_figure(const division_data& d, int k, const std::filesystem::path& folder);

// Every check level's and the whole deck's summary figures with their chapter files.
void write_force_summary_figures(const sik::File& f, const std::filesystem::path& folder);
// Every check level's and the whole deck's division figure with its chapter file.
void write_division_figures(const sik::File& f, const std::filesystem::path& folder);

}  // namespace krq::revetment_report
