/*
 * Draws the chart from which the modulus of a corroded sheet pile is read: thickness loss across,
 * section modulus up, and one sloping line per loss ratio α. read_corrosion_chart finds the record
 * of a series in the chart file, parse_record turns its text into numbers, and spans_a_box rejects
 * ranges the drawing could not divide by. write_corroded_section_figure then maps loss and modulus
 * to paper through the lambda T, which the box, grids, ratio scale, α lines and design point
 * share. Chart limits come from the file; the section's modulus, loss coefficients and design
 * point come from section_data.
 */
#include "krq/embedment_report/corroded_section.hpp"

#include <cmath>

#include "krq/embedment_report/chapters.hpp"
#include "krq/frame/csv.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/figure.hpp"
#include "krq/report/format.hpp"

namespace krq::embedment_report {

namespace {

constexpr double pi = 3.14159265358979323846;

const std::string file_text = "(ERROR)-鋼矢板の腐食の表ﾃﾞｰﾀﾌｧｲﾙ(YAITA.FDM)";

// Label widths are counted in CP932 bytes because a full-width character takes two bytes and two
// half-width cells; "α=0.5" counts 6.
int byte_length(std::string_view utf8) { return static_cast<int>(platform::cp932_width(utf8)); }

template <class... A>
std::string fmt(std::string_view format, const A&... args) {
  return platform::to_utf8(report::cp932f(format, args...));
}

// The fields of a record: the number, eight integers, five reals and the name.
bool parse_record(const frame::csv_fields& f, corrosion_chart& c) {
  // Nine integers and five reals make 14; further numbers in a record are ignored.
  if (f.numbers.size() < 14 || f.strings.empty()) return false;
  long v[9];
  for (int k = 0; k < 9; ++k) {
    if (!platform::parse_int_strict(f.numbers[static_cast<std::size_t>(k)], v[k])) return false;
    // The bound keeps the narrowing to int exact and differences such as t_hi - t_lo, at most
    // 2000000, within int.
    if (v[k] < -1000000 || v[k] > 1000000) return false;
  }
  c.series = static_cast<int>(v[0]);
  c.z_lo = static_cast<int>(v[1]);
  c.z_hi = static_cast<int>(v[2]);
  c.z_step = static_cast<int>(v[3]);
  c.z_grid = static_cast<int>(v[4]);
  c.t_lo = static_cast<int>(v[5]);
  c.t_hi = static_cast<int>(v[6]);
  c.t_step = static_cast<int>(v[7]);
  c.t_grid = static_cast<int>(v[8]);
  for (int j = 0; j < 5; ++j) {
    if (!platform::parse_real_strict(f.numbers[static_cast<std::size_t>(9 + j)], c.ends[j])) {
      return false;
    }
  }
  c.name = platform::to_utf8(f.strings[0]);
  return true;
}

// The most grid lines along one side of the box: 3300 paper units across leave lines a few
// units apart, far finer than any chart needs.
constexpr long long most_grid_lines = 500;

bool spans_a_box(const corrosion_chart& c) {
  // The steps are proved positive here, before the divisions below use them.
  if (!(c.t_lo < c.t_hi && c.z_lo < c.z_hi && c.z_step > 0 && c.z_grid > 0 && c.t_step > 0 &&
        c.t_grid > 0)) {
    return false;
  }
  // Whole steps times the divisions of a step: 0 to 4 by 1 with 5 divisions gives 20. The product
  // is taken in 64 bits since values within parse_record's bounds can exceed int; once it passes
  // the limit of 500, the figure may repeat it in int.
  const long long t_lines = static_cast<long long>(c.t_hi - c.t_lo) / c.t_step * c.t_grid;
  const long long z_lines = static_cast<long long>(c.z_hi - c.z_lo) / c.z_step * c.z_grid;
  if (t_lines > most_grid_lines || z_lines > most_grid_lines) return false;
  // The alpha lines end inside the box.
  for (double e : c.ends) {
    if (e < c.t_lo || e > c.t_hi) return false;
  }
  return true;
}

// The legend: the series name after the makers' marks of the series.
std::string legend(int n, const std::string& s) {
  if (n == 2) return "Ｆ" + s + "  ＮＫ" + s + "  ＳＫ" + s;
  if (n == 3) return "Ｋ" + s;
  if (n >= 11 && n <= 14) return "Ｆ" + s + "  ＮＫ" + s + "  Ｋ" + s;
  if (n >= 15 && n <= 17) return "Ｎ" + s + "  ＮＫ" + s + "  Ｋ" + s + "  ＳＫ" + s;
  // Every number other than 2, 3 and 11 to 17 takes this form.
  return "Ｆ" + s + "  ＮＫ" + s + "  Ｋ" + s + "  ＳＫ" + s;
}

}  // namespace

// The first readable record with the wanted number decides: if it is malformed the program stops
// instead of searching on. No value is returned after frame::fail, so the function relies on that
// call not coming back.
corrosion_chart read_corrosion_chart(int series, const std::filesystem::path& folder) {
  const auto path = platform::find_nocase(folder, corrosion_chart_file);
  platform::LineReader in;
  if (!path || !in.open(*path)) frame::fail(file_text + "がｵｰﾌﾟﾝできません.");
  const std::string number = std::to_string(series);
  frame::csv_fields f;
  for (int r; (r = frame::read_csv_record(in, f)) != -1;) {
    // Only a result of -1 ends the search; any other nonzero result, or a record without numbers,
    // is passed over.
    if (r != 0 || f.numbers.empty()) continue;
    long key = 0;
    if (!platform::parse_int_strict(f.numbers[0], key) || key != series) continue;
    corrosion_chart c;
    if (!parse_record(f, c) || !spans_a_box(c)) {
      frame::fail(file_text + "の系列番号 " + number + " のデータが正しくありません.");
    }
    return c;
  }
  frame::fail(file_text + "に系列番号 " + number + " のデータがありません.");
}

void write_corroded_section_figure(const section_data& p, const std::filesystem::path& folder) {
  // The same test decides whether the decision chapter places the figure, so the reference and the
  // drawing appear together.
  if (!shows_corroded_section_chart(p)) return;
  const corrosion_chart c = read_corrosion_chart(p.section_number, folder);
  report::Figure f(corroded_section_figure, "腐食後矢板の断面表", 29,
                   report::Figure::SizeGap::one_blank, folder);
  // The box spans 500 to 3800 along the thickness and 2500 up to 300 along the modulus.
  const double kx = 3300.0 / (c.t_hi - c.t_lo);
  // Negative because paper y grows downward while the modulus grows upward: z_lo falls at 2500 and
  // z_hi at 300.
  const double ky = -2200.0 / (c.z_hi - c.z_lo);
  auto T = [&](double t, double z) {
    const report::PaperPoint q =
        report::paper_transform_xy(t, z, c.t_lo, c.z_lo, 1.0, 0.0, kx, ky, 500.0, 2500.0);
    return report::IntPoint{f.unit(q.x), f.unit(q.y)};
  };
  auto text = [&](double x, double y, int size, double angle, const std::string& t) {
    f.text(x, y, size, size, angle, 2, t);
  };

  const report::IntPoint lo = T(c.t_lo, c.z_lo), hi = T(c.t_hi, c.z_hi);
  f.rect(lo.x, lo.y, hi.x, hi.y, 0, 3);

  // The grids; the box already draws their outermost lines.
  const int tk = (c.t_hi - c.t_lo) / c.t_step * c.t_grid;
  const double t_pitch = static_cast<double>(c.t_step) / c.t_grid;
  for (int u = 0; u <= tk; ++u) {
    const double t = c.t_lo + u * t_pitch;
    const report::IntPoint a = T(t, c.z_lo), b = T(t, c.z_hi);
    if (u > 0 && u < tk) f.line_cmd(a.x, a.y, b.x, b.y, 0, 2);
    if (u % c.t_grid == 0) {
      const std::string label = fmt("%1.0lf", t);
      // At size 60 a byte is 30 units wide, so 15 per byte centres the label under its line.
      text(a.x - 15 * byte_length(label), a.y + 75, 60, 0, label);
    }
  }
  const int zk = (c.z_hi - c.z_lo) / c.z_step * c.z_grid;
  const double z_pitch = static_cast<double>(c.z_step) / c.z_grid;
  for (int u = 0; u <= zk; ++u) {
    const double z = c.z_lo + u * z_pitch;
    const report::IntPoint a = T(c.t_lo, z), b = T(c.t_hi, z);
    if (u > 0 && u < zk) f.line_cmd(a.x, a.y, b.x, b.y, 0, 2);
    if (u % c.z_grid == 0) {
      const std::string label = fmt("%1.0lf", z);
      // The full width of 30 per byte is taken off, so labels of any length end 15 units left of
      // the box.
      text(a.x - 30 * byte_length(label) - 15, a.y + 30, 60, 0, label);
    }
  }

  const std::string series = legend(c.series, c.name);
  // 2150 is the middle of the box, and at size 80 half a byte's width is 20.
  text(2150 - 20 * byte_length(series), 220, 80, 0, series);
  text(1940, 2670, 70, 0, "ｔ\\D1( mm )");
  text(300, 200, 70, 0, "Ｚ(cm\\U3/m)");

  // The ratio to the modulus before corrosion, every 10 % down to the box's bottom, and
  // never below 0 %.
  const double z0 = p.section_z0;
  // The scale stands left of the modulus labels and starts at the height of the uncorroded
  // modulus, not at the top of the box.
  f.line_cmd(250, T(c.t_lo, z0).y, 250, 2500, 0, 3);
  // With z0 = 1000 and a box bottom of 600 the marks run from 100 to 60.
  for (int u = 100; u >= 0 && u * z0 / 100.0 >= c.z_lo; u -= 10) {
    const int y = T(c.t_lo, u * z0 / 100.0).y;
    f.line_cmd(200, y, 250, y, 0, 3);
    const std::string label = std::to_string(u);
    text(200 - 30 * byte_length(label) - 15, y + 30, 60, 0, label);
    if (u == 100) {
      text(100, y - 140, 70, 0, "Ｚ/Ｚ\\D0");
      text(100, y - 35, 70, 0, "(％)");
    }
  }

  // The α lines: the modulus lost per millimetre of the larger loss t1 for t2/t1 = α.
  const report::IntPoint start = T(c.t_lo, z0);
  for (int j = 0; j < 5; ++j) {
    const double e = c.ends[j];
    // The line falls from z0 by coefficient times loss: z0 = 2000, a coefficient of 150 and an end
    // at 3 mm give 1550. Entry j of both arrays must belong to α = 0.25j.
    const report::IntPoint end = T(e, z0 - p.loss_coefficients[j] * e);
    f.line_cmd(start.x, start.y, end.x, end.y, 0, 3);
    const double alpha = 0.25 * j;
    // Even j gives 0.0, 0.5 and 1.0, which need one decimal; 0.25 and 0.75 need two.
    const std::string label = fmt(j % 2 == 0 ? "α=%1.1lf" : "α=%1.2lf", alpha);
    const double a = std::atan2(end.y - start.y, end.x - start.x);
    const int len = byte_length(label);
    // The label starts its own length back from the line's end and 15 units to the upper side, so
    // it runs along the line and finishes at its end. The angle is negated because paper y runs
    // downward.
    text(end.x - std::cos(a) * 30 * len + std::sin(a) * 15,
         end.y - std::sin(a) * 30 * len - std::cos(a) * 15, 60, -a * 180.0 / pi, label);
  }

  // The design point: the larger loss of the section and its modulus after corrosion.
  const report::IntPoint at = T(p.corrosion_t1[1], p.section_z_unrounded);
  const report::IntPoint foot = T(p.corrosion_t1[1], c.z_lo);
  const report::IntPoint side = T(c.t_lo, p.section_z_unrounded);
  f.line_cmd(foot.x, foot.y, at.x, at.y, 0, 3);
  f.line_cmd(side.x, side.y, at.x, at.y, 0, 3);
  // The point is plotted at the unrounded modulus, while the caption prints section_z, the same
  // value the decision chapter's table shows.
  text(at.x, at.y, 60, 0,
       fmt("(%1.1lf,%1.0lf)", p.corrosion_t1[1], p.section_z));
  f.close();
}

}  // namespace krq::embedment_report
