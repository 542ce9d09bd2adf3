/*
 * Works out how far corrosion eats into a sheet pile and what section is left for the normal and
 * the seismic case. The corrosion depths go into the decision first, and corroded_section then
 * reads them from there to fill the candidate's per-case values, by loss table for sheet piles or
 * by geometry for steel pipes. The final question compares the decision's depth and section
 * modulus with the table limits, so both must be set before it is asked.
 */
#include "krq/embedment/corrosion.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {

namespace {

constexpr double pi = 3.14159265358979323846;

double round0(double x) { return frame::round_decimal(x, 0.0); }
double round1(double x) { return frame::round_decimal(x, 1.0); }
double round2(double x) { return frame::round_decimal(x, 2.0); }
double round3(double x) { return frame::round_decimal(x, 3.0); }
double stiffness(double e, double i) { return e * 1e6 * i * 1e-8; }

const char* ratio_text = "(ERROR)-t2/t1が 1.0 よりも大きくなりました.";

// Relies on the larger depth being t1. The limit is tested after rounding, so 1.004 still passes
// as 1.00; a t1 of 0 gives 0 instead of a division by zero.
double t2_over_t1(double t1, double t2) {
  const double q = t1 == 0.0 ? 0.0 : round2(t2 / t1);
  if (q > 1.0) frame::fail(ratio_text);
  return q;
}

// The leading digits of x kept, the rest dropped (not rounded).
double cut_to_digits(double x, int digits) {
  if (digits <= 0 || !(x > 0.0)) return x;
  // For 12345 and three digits, k is 5 and the scale 100, so 123.45 is cut to 123 and 12300
  // results. The 1e-9 keeps a quotient just below a whole number from losing a unit.
  const int k = static_cast<int>(std::floor(std::log10(x))) + 1;
  const double scale = std::pow(10.0, k - digits);
  return std::trunc(x / scale + 1e-9) * scale;
}

// The section-loss coefficient at q = t2/t1, linear between the grid 0, .25, .5, .75, 1.
double loss_at(const double loss[5], double q) {
  const double grid[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
  for (int k = 0; k < 4; ++k) {
    // A q of 0.67 falls between 0.5 and 0.75 and takes loss[2] plus 0.68 of the step to loss[3].
    // Grid points return the table value itself.
    if (q <= grid[k + 1]) {
      if (q == grid[k]) return loss[k];
      if (q == grid[k + 1]) return loss[k + 1];
      return loss[k] + (q - grid[k]) * (loss[k + 1] - loss[k]) / (grid[k + 1] - grid[k]);
    }
  }
  return loss[4];
}

// The width counts CP932 bytes, so a two-byte character fills two columns; longer names are not
// cut.
std::string pad_name(const std::string& name, std::size_t width) {
  std::string cp = platform::to_cp932(name);
  if (cp.size() < width) cp.append(width - cp.size(), ' ');
  return platform::to_utf8(cp);
}

}  // namespace

// Each of the three stresses falls back on its own. The factor 1.5 applies to the basic value, not
// to a given normal stress: with grade 1 sheet piles and only 150 given for the first, the others
// become 270, not 225.
void allowable_stresses(const neire_settings& s, section_decision& d) {
  const bool pipe = s.sheet_pile_kind == 4;
  const double basic = s.steel_grade == 1 ? (pipe ? 140.0 : 180.0) : (pipe ? 185.0 : 235.0);
  d.allowable_stress[0] = s.allowable_stress[0] > 0.0 ? s.allowable_stress[0] : basic;
  d.allowable_stress[1] = s.allowable_stress[1] > 0.0 ? s.allowable_stress[1] : 1.5 * basic;
  d.allowable_stress[2] = s.allowable_stress[2] > 0.0 ? s.allowable_stress[2] : 1.5 * basic;
}

double youngs_modulus(const neire_settings& s, section_decision& d) {
  d.modulus_mantissa = s.young_mantissa;
  d.modulus_exponent = s.young_exponent;
  // Mantissa and exponent are replaced together, so that a leftover exponent cannot scale the
  // default 200.
  if (d.modulus_mantissa < 0.001) {
    d.modulus_mantissa = 200.0;
    d.modulus_exponent = 0.0;
  }
  d.modulus_e = std::pow(10.0, d.modulus_exponent) * d.modulus_mantissa;
  return d.modulus_e;
}

void corrosion_amounts(const neire_settings& s, const candidate_section& c, section_decision& d) {
  if (c.added) {
    for (int k = 0; k < 2; ++k) {
      d.corrosion_t1[k] = d.corrosion_t2[k] = 0.0;
      d.face_swapped[k] = 0;
    }
    d.corrosion_state = s.added_reduction_check == 100.0 ? -1 : 1;
    return;
  }
  double face[2] = {0.0, 0.0};
  if (s.design_standard == 1 || s.design_standard == 2) {
    const double years = s.service_life;
    if (s.protection_switch == 1) {
      face[0] = round2(s.corrosion_rate[0] * years);
    } else {
      const double p = s.protection_years;
      if (p > years) {
        frame::fail("(ERROR)-実際の耐用年数よりも電気防食年数の方が長くなっています.\n\n"
                    "電気防食年数は耐用年数以内にして下さい.");
      }
      // Protection slows the loss for p years, and the remaining years count in full: 50 years, 30
      // of them protected at 0.9, with a rate of 0.1 give (3 + 20) * 0.1 = 2.3.
      face[0] = round2(((1.0 - s.protection_efficiency) * p + (years - p)) * s.corrosion_rate[0]);
    }
    face[1] = round2(years * s.corrosion_rate[1]);
  }
  // Ordering the faces keeps t2/t1 at or below 1, as t2_over_t1 demands. Depths of 1.0 and 2.5
  // become t1 = 2.5 and t2 = 1.0, with face_swapped set to 1.
  for (int k = 0; k < 2; ++k) {
    d.face_swapped[k] = face[0] < face[1] ? 1 : 0;
    d.corrosion_t1[k] = d.face_swapped[k] ? face[1] : face[0];
    d.corrosion_t2[k] = d.face_swapped[k] ? face[0] : face[1];
  }
  const bool agree = std::fabs(d.corrosion_t1[0] - d.corrosion_t1[1]) <= 0.001 &&
                     std::fabs(d.corrosion_t2[0] - d.corrosion_t2[1]) <= 0.001;
  d.corrosion_state = agree ? 1 : 0;
  if (d.corrosion_t1[0] == 0.0 && d.corrosion_t1[1] == 0.0 && d.corrosion_t2[0] == 0.0 &&
      d.corrosion_t2[1] == 0.0) {
    d.corrosion_state = -1;
  }
}

// Returns 1 when no section modulus is left. The early returns leave z, i, area and ei at their
// defaults, with only t_ratio and z_unrounded filled.
int sheet_pile_corroded_section(const neire_settings& s, const candidate_section& c, double t1,
                                double t2, double e, corroded_values& out) {
  out = corroded_values{};
  double z, i, ratio, area_ratio;
  if (c.added) {
    ratio = s.added_reduction_check / 100.0;
    z = c.z0 * ratio;
    i = c.i0 * ratio;
    area_ratio = ratio;
    out.t_ratio = 0.0;
    out.z_unrounded = z;
    if (z < 0.0001) return 1;
  } else {
    const double q = t2_over_t1(t1, t2);
    out.t_ratio = q;
    z = c.z0 - t1 * loss_at(c.loss, q);
    out.z_unrounded = z;
    z = round0(z);
    if (z < 0.0001) return 1;
    if (!(c.z0 > 0.0)) frame::fail("(ERROR)-腐食前の断面係数が0.0です.");
    // The two-decimal ratio replaces the computed modulus in the branch below: 1117 of 1340 gives
    // 0.83, hence 1112, while z_unrounded keeps the value before rounding.
    ratio = round2(z / c.z0);
    area_ratio = ratio;
    if (s.corroded_section_method != 0) {
      z = c.z0 * ratio;
      i = c.i0 * ratio;
    } else {
      // The moment of inertia from the remaining depth to the extreme fibre; the section
      // numbers 11 to 14 carry twice that length in their tables.
      double length = c.loss_length;
      if (c.number >= 11 && c.number <= 14) length *= 0.5;
      i = t1 != 0.0 ? (length - (t1 + t2) / 2.0) * z / 10.0 : c.i0;
      ratio = 1.0;
    }
  }
  if (s.significant_digits > 0) {
    z = cut_to_digits(z, s.significant_digits);
    i = cut_to_digits(i, s.significant_digits);
  }
  out.z = round0(z);
  out.i = round0(i);
  out.area = round1(c.area * area_ratio);
  out.ei = stiffness(e, out.i);
  out.ratio = ratio;
  // A section modulus that rounds to nothing leaves no section.
  return out.z < 0.0001 ? 1 : 0;
}

pipe_values bare_pipe(double diameter, double thickness) {
  const double d = diameter / 10.0, c = d - 2.0 * thickness / 10.0;
  pipe_values v;
  const double i = pi * (std::pow(d, 4) - std::pow(c, 4)) / 64.0;
  v.i = round0(i);
  v.z = round0(2.0 * i / d);
  v.area = round1(pi * (d * d - c * c) / 4.0);
  return v;
}

// Treats the corroded pipe as two half discs of different diameters less the bore. Returns 1 when
// no steel area or no modulus is left.
int pipe_section(double diameter, double thickness, double a1, double a2, double joint,
                 bool per_metre, double given_i, double given_z, double e, pipe_values& out) {
  out = pipe_values{};
  const double d = diameter / 10.0;
  out.t_ratio = t2_over_t1(a1, a2);
  const double code = std::fabs(joint);
  auto root = [&](double r) {
    const double v = d * d / 4.0 - r;
    if (v < 0.0) frame::fail("(ERROR)-鋼管矢板の径が継手に対して小さすぎます.");
    return std::sqrt(v);
  };
  // The joint code sets the extra spacing in mm, its sign ignored. An unlisted code is itself the
  // spacing: 165 on a 1000 mm pipe gives a pitch of 116.5 cm.
  double j;
  if (std::fabs(code - 1.0) < 0.001) j = (root(64.0) + d / 2.0 + 7.6 - d) * 10.0;
  else if (std::fabs(code - 2.0) < 0.001) j = 180.0;
  else if (std::fabs(code - 3.0) < 0.001) j = 247.8;
  else if (std::fabs(code - 4.0) < 0.001) j = (root(81.0) + d / 2.0 + 8.55 - d) * 10.0;
  else if (std::fabs(code - 5.0) < 0.001) j = (root(81.0) + d / 2.0 + 11.0 - d) * 10.0;
  else if (std::fabs(code - 9.0) < 0.001) j = 0.0;
  else j = code;
  out.pitch = round3(d + j / 10.0);
  if (!(out.pitch > 0.0)) frame::fail("(ERROR)-鋼管矢板の間隔が0.0です.");
  const double n = per_metre ? 100.0 / out.pitch : 1.0;

  const double u = d - 0.2 * a1, w = d - 0.2 * a2, c = d - 2.0 * thickness / 10.0;
  const double area = pi * u * u / 8.0 + pi * w * w / 8.0 - pi * c * c / 4.0;
  if (!(area > 0.0)) return 1;
  // Unequal losses move the centroid off the pipe axis, so the inertia is shifted to it and the
  // modulus uses the farther of the two edges.
  const double ecc =
      (pi * u * u / 8.0 * 2.0 * u / (3.0 * pi) - pi * w * w / 8.0 * 2.0 * w / (3.0 * pi)) / area;
  double i = pi * std::pow(u, 4) / 128.0 + pi * std::pow(w, 4) / 128.0 - pi * std::pow(c, 4) / 64.0 -
             area * ecc * ecc;
  double z = i / std::max(u / 2.0 - ecc, ecc + w / 2.0);
  // Given values count only without corrosion and are not multiplied by n, so they must already be
  // on the basis the caller wants.
  if (a1 == 0.0 && a2 == 0.0) {
    const double whole = n * pi * (std::pow(d, 4) - std::pow(c, 4)) / 64.0;
    i = given_i > 0.001 ? given_i : whole;
    z = given_z > 0.001 ? given_z : 2.0 * whole / d;
  } else {
    i *= n;
    z *= n;
  }
  out.i = round0(i);
  out.z = round0(z);
  out.area = round1(area * n);
  out.ei = stiffness(e, out.i);
  return out.z < 0.0001 ? 1 : 0;
}

// Computes both cases even when the first has no section left, and returns 1 if either is gone.
int corroded_section(const neire_settings& s, candidate_section& c, double e, section_decision& d) {
  int gone = 0;
  if (s.sheet_pile_kind >= 1 && s.sheet_pile_kind <= 3) {
    for (int k = 0; k < 2; ++k) {
      corroded_values v;
      if (sheet_pile_corroded_section(s, c, d.corrosion_t1[k], d.corrosion_t2[k], e, v)) gone = 1;
      c.z[k] = v.z;
      c.z_unrounded[k] = v.z_unrounded;
      c.i[k] = v.i;
      c.ei[k] = v.ei;
      c.ratio[k] = v.ratio;
      c.area_set[k] = v.area;
      d.t_ratio[k] = v.t_ratio;
    }
    return gone;
  }
  if (s.sheet_pile_kind == 4) {
    if (c.pipe_row < 0 || c.pipe_row >= static_cast<int>(s.pipes.size())) {
      frame::fail("指定した番号に該当する矢板・杭データはありません.");
    }
    const steel_pipe_row& row = s.pipes[c.pipe_row];
    for (int k = 0; k < 2; ++k) {
      pipe_values v;
      if (pipe_section(row.diameter, row.thickness, d.corrosion_t1[k], d.corrosion_t2[k], row.joint,
                       true, row.i, row.z, e, v)) {
        gone = 1;
      }
      c.z[k] = v.z;
      c.z_unrounded[k] = v.z;
      c.i[k] = v.i;
      c.ei[k] = v.ei;
      c.ratio[k] = 1.0;
      c.area_set[k] = v.area;
      d.t_ratio[k] = v.t_ratio;
    }
    if (row.area > 0.001) {
      // The given area scales with the computed loss of area.
      if (!(c.area > 0.0)) frame::fail("(ERROR)-鋼管矢板の断面積が0.0です.");
      // Must run before c.area is overwritten: given 270, corroded 240 and computed 300 yield 216.
      for (int k = 0; k < 2; ++k) c.area_set[k] = round1(row.area * c.area_set[k] / c.area);
      c.area = row.area;
    }
    return gone;
  }
  frame::fail("指定した番号に該当する矢板・杭データはありません.");
}

// Returns 0 when nothing had to be asked and 1 after a Yes; No stops the engine. The modulus is
// compared only when the depth is within its limit, so at most one question appears.
int corrosion_question(const neire_settings& s, const candidate_section& c,
                       const section_decision& d) {
  if (d.corrosion_state == -1 || s.sheet_pile_kind < 1 || s.sheet_pile_kind > 3 || c.added) {
    return 0;
  }
  std::string text;
  const std::string name = pad_name(c.name, 32);
  if (d.corrosion_t1[0] > c.t_max) {
    text = platform::c_format(
        "[%s]\n腐食しろ(計算) t1=%8.3lfmm > 腐食しろ(最大) t1=%8.3lfmm\n\n"
        "腐食しろが断面性能表の最大値を越えています.\n計算を続行しますか？",
        name.c_str(), d.corrosion_t1[0], c.t_max);
  } else if (d.section_z < c.z_min) {
    text = platform::c_format(
        "[%s]\n断面係数(計算) Z=%10.0lfcm3/m < 断面係数(最小) Z=約%10.0lfcm3/m\n\n"
        "腐食後のＺが断面性能表の範囲外の可能性があります.\n計算を続行しますか？",
        name.c_str(), d.section_z, c.z_min);
  } else {
    return 0;
  }
  if (!frame::ask_yes_no("waring", text)) frame::stop_engine();
  return 1;
}

}  // namespace krq::embedment
