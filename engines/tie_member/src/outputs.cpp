/*
 * Formats the results as lines of text and traces the collapse line through the split layers of
 * one case. The writers only append to the output_file they are given; the caller puts it on disk
 * later, so the order of the calls is the order of the sections. Lines carry values without
 * labels, which makes the position of each value part of the format. Values per case are written
 * for both cases even when only one is computed, so the layout stays the same.
 */
#include "krq/tie_member/outputs.hpp"

#include <cmath>
#include <initializer_list>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::tie_member {

namespace {

using platform::c_format;

// The separator goes between values only, never at either end. An empty value would leave two
// separators side by side and lose its place to a reader that splits on blanks.
std::string join(std::initializer_list<std::string> values, const char* separator = " ") {
  std::string out;
  bool first = true;
  for (const std::string& v : values) {
    if (!first) out += separator;
    out += v;
    first = false;
  }
  return out;
}

std::string integer(long v) { return c_format("%ld", v); }

}  // namespace

// Uses input values alone, so it can be written before anything is sized. Levels go out as read,
// not as depths.
void write_hikae_sik_header(output_file& out, const hikae_input& in) {
  out.line(join({integer(in.rounding_rule), integer(in.structure_type), integer(in.case_count),
                 integer(in.corroded_section_method), integer(in.tie_kind),
                 integer(in.rod_grade), integer(in.apparent_method),
                 integer(in.rwl_seismic_handling)}));
  out.line(join({integer(in.reserved_34), out.real(in.reserved_53), out.real(in.reserved_48)}));
  out.line(join({out.real(in.spare_level), out.real(in.inclination)}));
  out.line(join({out.real(in.failure_angle_default[0]), out.real(in.failure_angle_default[1]),
                 out.real(in.failure_angle_default[2]), out.real(in.failure_angle_default[3])}));
  out.line(join({out.real(in.rwl_level), out.real(in.design_seismic_coef),
                 out.real(in.apparent_coef)}));
}

// Pairs are in case order, normal then seismic. With one case the reaction passed for the second
// is zero, and so is its tension.
void write_tie_rod_section(output_file& out, const tie_rod_check& r, std::string_view caption) {
  out.caption(caption);
  out.line(join({integer(r.years), out.real(r.rate), out.real(r.allowance),
                 out.real(r.reaction[0]), out.real(r.reaction[1]), out.real(r.load_width)}));
  out.line(join({out.real(r.inclination), out.real(r.tension[0]), out.real(r.tension[1]),
                 out.real(r.allowable[0]), out.real(r.allowable[1])}));
  out.line(join({out.real(r.required[0]), out.real(r.required[1]), out.real(r.diameter),
                 out.real(r.area), out.real(r.stress[0]), out.real(r.stress[1])}));
}

// The first three numbers of the last line are constants that do not depend on the tie; the name
// comes last, and this line alone is joined by two blanks.
void write_other_tie_section(output_file& out, const other_tie_check& r,
                             std::string_view caption) {
  out.caption(caption);
  out.line(join({out.real(r.reaction[0]), out.real(r.reaction[1]), out.real(r.load_width),
                 out.real(r.inclination), out.real(r.tension[0]), out.real(r.tension[1])}));
  // The report takes the name as one token of at most 23 bytes (the catalogue reader has
  // refused longer ones).
  out.line(join({out.real(0.0), out.real(3.8), out.real(2.5), out.real(r.allowable[0]),
                 out.real(r.allowable[1]),
                 platform::cut_utf8_to_cp932_bytes(r.name, member_name_bytes)},
                "  "));
}

// Writes the governing moment and allowable beside the values of both cases. The chosen row number
// and the pass flag are not written.
void write_wale_section(output_file& out, const wale_check& w, std::string_view caption) {
  out.caption(caption);
  out.line(join({integer(w.years), out.real(w.load_width), out.real(w.rate),
                 out.real(w.allowance), out.real(w.tension[0]), out.real(w.tension[1])}));
  out.line(join({out.real(w.moment[0]), out.real(w.moment[1]), out.real(w.governing_moment),
                 out.real(w.allowable[0]), out.real(w.allowable[1]),
                 out.real(w.governing_allowable)}));
  out.line(join({out.real(w.section.h), out.real(w.section.b), out.real(w.section.t1),
                 out.real(w.section.t2), out.real(w.section.z), out.real(w.corroded_z),
                 out.real(w.stress[0]), out.real(w.stress[1])}));
}

void write_reactions(output_file& out, const double reaction[2]) {
  out.line(out.real(reaction[0]));
  out.line(out.real(reaction[1]));
}

// Expects the layers from top to bottom. Finds the layer holding start_depth, then climbs to depth
// 0, adding height / tan(angle) per layer. With layers 0–4 at 45° and 4–10 at 60° and a start at
// 6, x is 2 / 1.732 = 1.155 and then 5.155.
collapse_line trace_collapse_line(const split_layers& layers, double start_depth) {
  const int n = static_cast<int>(layers.size());
  int q = -1;
  // Searched from the deepest layer up. A start exactly on a boundary falls to the layer above it,
  // whose bottom matches, so no step of zero height arises.
  for (int i = n - 1; i >= 0; --i) {
    const split_layer& r = layers[i];
    if (std::fabs(r.bottom - start_depth) < 0.00001 ||
        (r.top < start_depth && r.bottom > start_depth)) {
      q = i;
      break;
    }
  }
  if (q < 0) frame::fail("(ERROR)-崩壊面立ち上げ位置が検索できません.");
  collapse_line line;
  line.start_depth = start_depth;
  double x = 0;
  for (int i = q; i >= 0; --i) {
    const split_layer& r = layers[i];
    const double mean = r.mean_angle();
    // The line rises at the failure angle from the horizontal; a flat or overturned
    // angle gives no line.
    if (!(mean > 0.0 && mean < 90.0)) {
      frame::fail(c_format(
          "(ERROR)-崩壊角データファイル(TNZITA.DAT)の崩壊角(%f度)では崩壊線が求められません.",
          mean));
    }
    const double t = std::tan(mean * degree);
    // Only the starting layer is cut at start_depth; the layers above count with their full
    // thickness.
    x += ((i == q ? start_depth : r.bottom) - r.top) / t;
    line.steps.push_back({r, x});
    // Depth 0 ends the line, within a tolerance for converted levels. If the topmost layer begins
    // deeper than that, the loop runs out and the failure below reports it.
    if (r.top < 0.00001) return line;
  }
  frame::fail("(ERROR)-タイ材位置が検索できません.");
}

// Writes the start point at distance 0, then two lines per step, from the deepest up: the point
// reached at the layer's top, and the layer itself. The first point is joined by one blank and
// later points by two.
void write_collapse_line(output_file& out, const collapse_line& line) {
  out.line(join({out.real(line.start_depth), out.real(0.0)}));
  bool first = true;
  for (const collapse_step& s : line.steps) {
    out.line(join({out.real(s.layer.top), out.real(s.distance)}, first ? " " : "  "));
    first = false;
    out.line(join({out.real(s.layer.top), out.real(s.layer.bottom), out.real(s.layer.angle_top),
                   out.real(s.layer.angle_bottom), out.real(s.layer.mean_angle())}));
  }
}

}  // namespace krq::tie_member
