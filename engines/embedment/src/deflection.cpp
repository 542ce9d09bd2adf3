#include "krq/embedment/deflection.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "krq/embedment/choice.hpp"
#include "krq/embedment/free_earth.hpp"
#include "krq/embedment/moments.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {
namespace {

double round3(double x) { return frame::round_decimal(x, 3); }

void require_finite(double value, const char* quantity) {
  if (!std::isfinite(value)) {
    frame::fail(platform::c_format("(ERROR)-たわみ曲線法の%sが数値になりません.", quantity));
  }
}

// Three-point Gauss-Legendre rule with the constants the method has always used (the
// middle weight is not exactly 8/9; the results depend on it in the last digits).
constexpr double gauss_x[3] = {-0.774596669241, 0.0, 0.774596669241};
constexpr double gauss_w[3] = {0.5555555555555556, 0.888888888888, 0.5555555555555556};

// The angle zero is accepted when |EI angle| is this small, or when the bracket around it
// has shrunk below a millionth of a millimetre per metre of depth; the absolute angle test
// alone cannot be met by a deep wall, whose EI angle grows with the fourth power of the
// depth.
constexpr double angle_tolerance = 0.00005;
constexpr double bracket_tolerance = 1e-9;
constexpr int max_angle_halvings = 64;

constexpr double zero_tolerance = 0.00001;  // shear and moment zeros
constexpr int max_zero_halvings = 30;

}  // namespace

void cut_load_table(const load_table& source, double z, int& hint, load_table& cut) {
  int r = hint < 0 ? 0 : hint;
  const int n = source.count();
  if (static_cast<int>(cut.rows.size()) < n) cut.rows.resize(n);
  int count = n;
  while (r < n) {
    const load_row& row = source.rows[r];
    if (z <= row.depth[0]) {
      count = r;
      break;
    }
    load_row& out = cut.rows[r];
    out = row;
    if (z <= row.depth[1]) {
      // The cut row keeps its point force, which then acts at z.
      out.intensity[1] = interpolate_linear_strict(row.depth[0], row.intensity[0],
                                                   row.depth[1], row.intensity[1], z);
      out.depth[1] = z;
      count = r + 1;
      break;
    }
    hint = r;
    ++r;
  }
  cut.rows.resize(count);
}

double deflection_angle(const load_table& table) {
  if (table.count() == 0) return 0.0;
  const double span = table.rows.back().depth[1];
  if (!(span > 0.0)) {
    frame::fail("(ERROR)-たわみ曲線法の梁の長さが0.0以下になっています.");
  }
  double sum = 0.0;
  for (const load_row& row : table.rows) {
    const double a = row.depth[0];
    const double b = row.depth[1];
    // A row of no height carries no distributed load; only its point force acts.
    if (std::fabs(b - a) >= 1e-15) {
      double terms = 0.0;
      for (int g = 0; g < 3; ++g) {
        const double t = (b - a) / 2.0 * gauss_x[g] + (a + b) / 2.0;
        const double p = interpolate_linear_strict(a, row.intensity[0], b, row.intensity[1], t);
        if (t >= 0.0) {
          terms += ((span * span - t * t) * p * t / span) / 6.0 * gauss_w[g];
        } else {
          terms += (span / 6.0) * p * t * gauss_w[g];
        }
      }
      sum += -terms * (b - a) * 0.5;
    }
    const double q = row.point_force;
    if (std::fabs(q) > 0.0) {
      const double u = b;
      if (u >= 0.0) {
        sum += -((span * span - u * u) * u * q / span) / 6.0;
      } else {
        sum += -(span / 6.0) * q * u;
      }
    }
  }
  return sum;
}

int deflection_embedment(const deflection_inputs& inputs, const load_table& loads,
                         load_table& cut, deflection_record& record) {
  record = deflection_record{};
  cut = load_table{};
  cut.offset = loads.offset;
  if (loads.count() == 0) {
    frame::fail("(ERROR)-たわみ曲線法たわみ角０点が検索出来ませんでした.");
  }
  const double bottom = loads.rows.back().depth[1];

  // The 1 m points start at the seabed level rounded to a whole metre away from zero.
  const double level = inputs.seabed_level;
  const double start_level = std::copysign(std::ceil(std::fabs(level)), level);
  const double z0 = frame::depth_below_datum(start_level);
  if (!(z0 > 0.0)) {
    frame::fail(platform::c_format(
        "(ERROR)-たわみ曲線法の計算開始位置(EL = %.3f)が棚底面より下にありません.", start_level));
  }

  int hint = -1;
  int marked = -1;
  double previous = -1.0;  // the angle of point 0 is taken as negative
  for (int k = 0;; ++k) {
    const double z = z0 + k;
    if (!(z < bottom)) break;
    cut_load_table(loads, z, hint, cut);
    const double angle = deflection_angle(cut);
    require_finite(angle, "たわみ角");
    const moment_sums sums = layer_moments(true, cut);
    const double support = sums.moment / z;
    require_finite(support, "下端反力");
    record.point_depth.push_back(z);
    record.angle.push_back(angle);
    record.point_support.push_back(support);
    record.point_tie.push_back(sums.force - support);
    if (k >= 1) {
      if (angle * previous < 0.0) marked = k;
      previous = angle;
    }
  }
  if (marked < 0) {
    frame::fail("(ERROR)-たわみ曲線法たわみ角０点が検索出来ませんでした.");
  }

  const int n = marked + 1;
  double upper = record.point_depth[n - 2];
  double lower = record.point_depth[n - 1];
  double upper_angle = record.angle[n - 2];
  double lower_angle = record.angle[n - 1];
  const char* no_zero =
      "(ERROR)-たわみ角の符号変化は検出しましたが､その中にゼロ点は存在しません.";
  // Point 1 is compared with an assumed negative angle at point 0; when the real angles
  // at both ends have one sign there is no zero between them.
  if (upper_angle * lower_angle > 0.0) frame::fail(no_zero);

  double mid = 0.0;
  double mid_angle = 0.0;
  bool found = false;
  if (upper_angle == 0.0 || lower_angle == 0.0) {
    mid = upper_angle == 0.0 ? upper : lower;
    found = true;
  } else {
    const double tolerance = bracket_tolerance * std::max(lower, 1.0);
    for (int h = 0; h < max_angle_halvings; ++h) {
      mid = (upper + lower) / 2.0;
      int from_top = -1;
      cut_load_table(loads, mid, from_top, cut);
      mid_angle = deflection_angle(cut);
      require_finite(mid_angle, "たわみ角");
      if (std::fabs(mid_angle) <= angle_tolerance) {
        found = true;
        break;
      }
      if (upper_angle * mid_angle >= 0.0) {
        upper = mid;
        upper_angle = mid_angle;
      } else {
        lower = mid;
        lower_angle = mid_angle;
      }
      if (lower - upper <= tolerance) {
        mid = (upper + lower) / 2.0;
        found = true;
        break;
      }
    }
  }
  if (!found) frame::fail(no_zero);
  int from_top = -1;
  cut_load_table(loads, mid, from_top, cut);
  mid_angle = deflection_angle(cut);
  require_finite(mid_angle, "たわみ角");

  // Point n is the zero; the points found below the sign change are dropped.
  record.point_count = n;
  record.point_depth.resize(n + 1);
  record.angle.resize(n + 1);
  record.point_support.resize(n + 1);
  record.point_tie.resize(n + 1);
  record.point_depth[n] = round3(mid);
  record.angle[n] = round3(mid_angle);
  const moment_sums sums = layer_moments(true, cut);
  record.point_support[n] = round3(sums.moment / mid);
  record.point_tie[n] = sums.force - record.point_support[n];
  cut.support = record.point_support[n];
  cut.tie = record.point_tie[n];

  const double factor = inputs.factor;
  record.seabed_level = inputs.seabed_level;
  record.zero_level = round3(frame::depth_below_datum(mid));
  record.required_embedment = round3((record.seabed_level - record.zero_level) * factor);
  fill_length_and_tip(inputs.sheet_pile_top_level, record.seabed_level,
                      record.required_embedment, inputs.embedment_step, record.length_calc,
                      record.tip_calc);
  return 0;
}

namespace {

// Halving between two diagram entries for the zero of the shear (or of the moment): the
// upper end moves down while the midpoint keeps its sign. Returns the last midpoint, or
// the upper end itself when its value is already zero.
diagram_point refine_zero(load_table& cut, const diagram_point& upper_end,
                          const diagram_point& lower_end, bool of_moment) {
  auto value = [of_moment](const diagram_point& p) { return of_moment ? p.moment : p.shear; };
  double upper = upper_end.depth;
  double lower = lower_end.depth;
  double upper_value = value(upper_end);
  double last = upper_value;
  diagram_point point = upper_end;
  for (int h = 0; h < max_zero_halvings && std::fabs(last) > zero_tolerance; ++h) {
    const double mid = (upper + lower) / 2.0;
    const moment_result r = moment_at_depth(cut, mid, true, false, false);
    point = diagram_point{mid, r.shear, r.moment};
    const double v = value(point);
    if (upper_value * v <= 0.0) {
      lower = mid;
    } else {
      upper = mid;
      upper_value = v;
    }
    last = v;
  }
  return point;
}

}  // namespace

int deflection_moments(int case_index, load_table& cut, moment_diagram& diagram) {
  diagram = moment_diagram{};
  const int rows = cut.count();
  if (rows == 0) {
    frame::fail("(ERROR)-たわみ曲線法最大曲げモーメント位置が検索出来ませんでした.");
  }
  cut.offset = -(cut.rows[rows >= 2 ? 1 : 0].depth[0]);
  const double end = cut.rows.back().depth[1];
  const double tie = cut.tie;
  const double support = cut.support;

  std::vector<diagram_point> points;
  auto store = [&](double z) {
    const moment_result r = moment_at_depth(cut, z, true, false, false);
    points.push_back(diagram_point{z, r.shear, r.moment});
  };

  // Row 0 (the lead-in row) gives one point at its bottom; the other rows are walked in
  // 0.5 m steps, the last step of a row being its remainder.
  store(cut.rows[0].depth[1]);
  bool at_end = std::fabs(cut.rows[0].depth[1] - end) <= 0.00001;
  for (int r = 1; r < rows && !at_end; ++r) {
    const double top = cut.rows[r].depth[0];
    const double bottom = cut.rows[r].depth[1];
    const double h = (std::fabs(bottom - end) <= 0.00001 || bottom > end) ? end - top
                                                                          : bottom - top;
    const double whole = std::floor(h / 0.5);
    const double remainder = h - whole * 0.5;
    const int steps = static_cast<int>(whole) + (remainder > 0.00001 ? 1 : 0);
    for (int s = 1; s <= steps; ++s) {
      const double z = (s > whole) ? top + h : top + 0.5 * s;
      store(z);
      if (std::fabs(z - end) <= 0.00001) {
        at_end = true;
        break;
      }
    }
  }
  // The lower end of the beam: moment 0, shear minus the support reaction.
  points.back() = diagram_point{end, -support, 0.0};
  const int n = static_cast<int>(points.size());

  // Zeros of the shear below the tie, each between an entry and the one before it.
  struct interval {
    int upper, lower;
  };
  std::vector<interval> shear_changes;
  double reference = tie;
  for (int k = 1; k < n; ++k) {
    if (!(points[k].depth > 0.0)) continue;
    if (points[k].shear * reference < 0.0) {
      shear_changes.push_back({k - 1, k});
      reference = points[k].shear;
    }
  }
  if (shear_changes.empty()) {
    frame::fail("(ERROR)-たわみ曲線法最大曲げモーメント位置が検索出来ませんでした.");
  }
  std::vector<diagram_point> zeros;
  for (const interval& iv : shear_changes) {
    zeros.push_back(refine_zero(cut, points[iv.upper], points[iv.lower], false));
  }
  int chosen = 0;
  if (zeros.size() >= 2) {
    std::vector<std::string> lines;
    for (const diagram_point& p : zeros) {
      lines.push_back(platform::c_format("%8.3f,%10.3f", frame::depth_below_datum(p.depth),
                                         p.moment));
    }
    chosen = ask_choice(case_index, choice_kind::max_moment, lines);
  }
  const diagram_point max_point = zeros.at(static_cast<std::size_t>(chosen));

  // The first zero of the moment below the first zero of the shear. When the moment does
  // not change sign before the lower end, the lower end (where it is 0) is that zero.
  diagram_point moment_zero{end, -support, 0.0};
  const int first_change = shear_changes.front().lower;
  const double reference_moment = points[first_change - 1].moment;
  for (int k = first_change; k < n; ++k) {
    if (points[k].moment * reference_moment < 0.0) {
      const diagram_point p = refine_zero(cut, points[k - 1], points[k], true);
      moment_zero = diagram_point{p.depth, p.shear, 0.0};
      break;
    }
  }

  diagram.n = n;
  diagram.last = n;
  diagram.spare = n + 1;
  diagram.points = std::move(points);
  diagram.points.push_back(max_point);
  diagram.points.push_back(moment_zero);
  return 0;
}

}  // namespace krq::embedment
