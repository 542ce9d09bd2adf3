// LUMTEX, the design-conditions report: chapter 1 of the design report. The conditions
// are written as short text groups ("1-1.形状寸法" ...) into the page text PFMTEMP.TMP,
// cut into the generated forms SEKLST<j>.PFM as the input checklist cuts its pages, listed
// in the chapter DQBL1000.PDT, and followed by the design-conditions figure SJOKEN.PZK on a
// page of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/checklist/pages.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/report/figure.hpp"

namespace krq::design_conditions {

using checklist::PageText;
using checklist::ProjectInputs;

inline constexpr const char* form_pattern = "SEKLST%d.PFM";
inline constexpr const char* figure_file = "SJOKEN.PZK";

// The text groups, in the order of the chapter. Each writes its page mark and its lines.
// The groups after 1-6 number themselves from the group counter and raise it for every
// numbered heading they write. Stresses and allowances are rounded by the frame's rounding
// rule, which the caller sets from the project first.
void write_shape_group(PageText& out, const ProjectInputs& in);             // @-2  1-1
void write_tide_group(PageText& out, const ProjectInputs& in);              // @-3  1-2
void write_residual_water_group(PageText& out, const ProjectInputs& in);    // @-4  1-3
void write_cohesion_datum_group(PageText& out, const ProjectInputs& in);    // @-5  1-4
void write_surcharge_group(PageText& out, const ProjectInputs& in);         // @-6  1-5
void write_water_weight_group(PageText& out, const ProjectInputs& in);      // @-7  1-6
void write_seismic_group(PageText& out, const ProjectInputs& in, int& counter);      // @-8
void write_allowable_stress_group(PageText& out, const ProjectInputs& in, int& counter);  // @-9
void write_corrosion_group(PageText& out, const ProjectInputs& in, int& counter);    // @-10
void write_embedment_group(PageText& out, const ProjectInputs& in, int& counter);    // @-11
// The chapter heading (@-1) and every group in order.
void write_design_condition_groups(PageText& out, const ProjectInputs& in);

// The world-to-paper transform of the figure: X = (x − x0)·s + 1950, Y = (y0 − y)·s + 3100.
struct FigureTransform {
  double x0 = 0, y0 = 0, s = 0;
  double xmin = 0, ymax = 0;  // the deck front and the top of the drawing
};

// A line of the figure in paper units (truncated toward zero).
struct PaperLine {
  report::PaperPoint from, to;
};

struct FigurePoints {
  PaperLine sheet_pile, ground, rwl, dl, hwl, lwl, deck_top, deck_bottom;
  // Each layer top of the table and, after them, the lower limit of the earth-pressure
  // range; empty for an empty table.
  std::vector<PaperLine> land_levels, sea_levels;
  std::vector<PaperLine> outline;  // segments with a positive id, in table order
};

// Sets the figure's layout: frame, caption rule, character size, no turn.
void init_figure_layout(report::FigureLayout& layout);
// Extents, scale and origin. False when the superstructure and the levels have neither
// width nor height, so that no scale can be chosen.
bool choose_figure_scale(const ProjectInputs& in, FigureTransform& t);
// The paper point of a world point, truncated.
report::PaperPoint to_paper(const FigureTransform& t, double x, double y);
// The farthest crossing of the level z with the outline from xs in direction (+1 land,
// −1 sea); xs itself when the level meets nothing.
double find_outline_crossing(const ProjectInputs& in, int direction, double xs, double z);
void compute_figure_points(const ProjectInputs& in, const FigureTransform& t, FigurePoints& p);

// The element writers.
void draw_ground_hatch(report::Figure& f, double x, double y, double angle);
void draw_ground_line(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
void draw_seabed_line(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
// The label of every soil layer (unit weights, then φ or the cohesion), set in its layer
// where it touches no line, no other text and not the frame; drawn after everything else.
void draw_soil_labels(report::Figure& f, const ProjectInputs& in, const FigurePoints& p,
                      const FigureTransform& t);
// The pile lines under the deck, 5 m long from the deck bottom, leaning by their batter.
std::vector<PaperLine> pile_lines(const ProjectInputs& in, const FigureTransform& t);
void draw_active_side_layers(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
void draw_passive_side_layers(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
// piles: the pile lines drawn later, which a label beyond the outline keeps off.
void draw_residual_water_level(report::Figure& f, const ProjectInputs& in, const FigurePoints& p,
                               const std::vector<PaperLine>& piles = {});
void draw_high_water_level(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
void draw_low_water_level(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
void draw_deck_top_label(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
void draw_deck_bottom_label(report::Figure& f, const ProjectInputs& in, const FigurePoints& p);
void draw_superstructure_outline(report::Figure& f, const FigurePoints& p);
void draw_surcharge(report::Figure& f, const ProjectInputs& in, const FigureTransform& t);
void draw_piles(report::Figure& f, const ProjectInputs& in, const FigureTransform& t);

// The error text when no scale can be chosen.
inline constexpr const char* no_extent_text =
    "(ERROR)-入力データファイル(CAL_FILE.DAT)の設計条件図の範囲が幅・高さとも0です.";

// SJOKEN.PZK of the folder. Returns 0.
int write_design_conditions_figure(const ProjectInputs& in, const std::filesystem::path& folder = ".");

// The job: T_PROGSW.DAT, CAL_DATA.INF, CAL_FILE.DAT, then the page text, the forms, the
// chapter and the figure, in the folder.
int run_design_conditions_report_in(const std::filesystem::path& folder);
// The job routine of the program, in the current folder.
int run_design_conditions_report();

}  // namespace krq::design_conditions
