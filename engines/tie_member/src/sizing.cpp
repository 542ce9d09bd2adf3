/*
 * Chooses the tie and the wale from their catalogues and records every trial made. Each sizing
 * walks the selected rows in file order and stops at the first that passes, so the catalogues must
 * run from weak to strong; nothing here sorts them. If no row passes, the user is asked, and on
 * going on the last row tried is kept with its pass flag unset. Both cases are computed
 * throughout, but the trial table shows the second only when the project has two. A selection with
 * no row that can be tried ends the run.
 */
#include "krq/tie_member/sizing.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::tie_member {

namespace {

using frame::round_decimal;
using platform::c_format;

// Serves only to name the table in the message of finite().
const char* const trial_file = "HIKAE.TRL";

// A value on its way into the trial table; no NaN or infinity is ever written.
double finite(double v, const char* what) {
  if (!std::isfinite(v)) {
    frame::fail(c_format("(ERROR)-%sの計算で数値にならない値(%s)がありました.", trial_file, what));
  }
  return v;
}

// The data lines of a catalogue file after its count line; a row cut short (fewer tokens
// than the sizing takes) is a cut file.
class catalogue_file {
 public:
  catalogue_file(const std::filesystem::path& folder, const char* name, const char* missing) {
    // A catalogue is the engineer's to edit: its last line may lack its line end.
    if (!file_.open(platform::resolve_nocase(folder, name), name, frame::LastLine::may_lack_end)) {
      frame::fail(missing);
    }
    const long n = file_.require_line().next_int();
    if (n < 0) {
      frame::fail(c_format("(ERROR)-%sの件数(%ld)が正しくありません.", name, n));
    }
    count_ = static_cast<int>(n);
  }
  int count() const { return count_; }
  // A token of the last row read, converted naming the file and the row's line.
  double real(std::string_view token) const {
    return frame::token_real(token, file_.name(), row_line_);
  }
  // Returns the first tokens of the next line and ignores any beyond them. Keeps the line number,
  // so real() must be called before the next row is read or its message would name the wrong line.
  std::vector<std::string> row(std::size_t tokens) {
    frame::TokenLine line = file_.require_line();
    row_line_ = line.line_number();
    std::vector<std::string> out;
    for (std::size_t k = 0; k < tokens; ++k) {
      std::string t = line.next_token();
      if (t.empty()) frame::fail(frame::truncated_file_text(file_.name()));
      out.push_back(std::move(t));
    }
    return out;
  }

 private:
  frame::TokenFile file_;
  int count_ = 0;
  long row_line_ = 0;
};

const char* const no_tie_text = "(ERROR)-検討できるタイ材が選択されていません.";
const char* const no_wale_text = "(ERROR)-検討できる腹おこし材が選択されていません.";

// Asks whether to go on after no tried row passed; a stop answer ends the engine.
void warn_or_stop(const char* text) {
  // Returning means the caller carries on with a member that did not pass.
  if (frame::warning_box(text) != 0) frame::stop_engine();
}

// Solves tension = allowable × πd²/4 for d, with kN turned into N, and adds the allowance. For 100
// kN, 94 N/mm2 and 2 mm it gives 36.80 + 2 = 38.80 mm.
double required_diameter(double tension, double allowable, double allowance) {
  return round_decimal(2.0 * std::sqrt(std::fabs(tension) * 1000.0 / pi / allowable) + allowance,
                       2);
}

// The allowance is the loss on the whole diameter, both sides already counted: 40 mm less 2 mm
// leaves 1134.11 mm2.
double net_area(double diameter, double allowance) {
  const double d = diameter - allowance;
  return round_decimal(d * d * pi / 4.0, 2);
}

// A moment of 50 kN·m on 200 cm3 per channel gives 125.0 N/mm2. z must not be zero; size_wale
// drops such sections before calling.
double wale_stress(double moment, double z) {
  // Two channels share the moment; kN·m over cm3 gives N/mm2 after the unit factors.
  return round_decimal(moment * 1000000.0 / z / 1000.0 / 2.0, 1);
}

}  // namespace

// Load width times reaction is the force square to the wall; dividing by the cosine gives the pull
// along the inclined tie. A width of 2, a reaction of 100 and 60° give 400.
double tie_tension(double load_width, double reaction, double inclination_deg) {
  const double cosine = std::cos(inclination_deg * degree);
  // Written as a negation so that a NaN cosine fails too. It also stops 90°, where the computed
  // cosine is tiny but not zero.
  if (!(cosine > 1e-9)) {
    frame::fail(c_format("(ERROR)-タイ材の傾斜角(%g度)では張力が計算できません.",
                         inclination_deg));
  }
  return round_decimal(load_width * reaction / cosine, 3);
}

// Kinds 2 to 4 index the table as 0 to 2, so its order is fixed by the codes in HIKAE.CAL. Kind 1
// is the tie rod, which has its own sizing. The table is static, which keeps the returned
// reference valid.
const other_tie_kind& other_tie_kind_of(int tie_kind) {
  static const other_tie_kind kinds[3] = {
      {"tibl.dat", "タイブル", "(ERROR)-タイブル寸法ファイル[TIBL.DAT]が開けません.",
       "(注意!!)-指定した最大のタイブルでも応力が入りません.\n\n      処理を続行します.よろしいですか?"},
      {"tikbl.dat", "タイケーブル", "(ERROR)-タイケーブル寸法ファイル[TIKBL.DAT]が開けません.",
       "(注意!!)-指定した最大のタイケーブルでも応力が入りません.\n\n      処理を続行します.よろしいですか?"},
      {"tirop.dat", "タイロープ", "(ERROR)-タイロープ寸法ファイル[TIROP.DAT]が開けません.",
       "(注意!!)-指定した最大のタイロープでも応力が入りません.\n\n      処理を続行します.よろしいですか?"},
  };
  if (tie_kind < 2 || tie_kind > 4) {
    frame::fail("(ERROR)-指定したタイ材の種類は、システムに定義されていません.");
  }
  return kinds[tie_kind - 2];
}

// Grades count from 1 in table order. The second pair of allowables applies to rods over 40 mm;
// zeros there mean the grade has no such pair, and size_tie_rod tests for that.
const rod_grade& rod_grade_of(int grade) {
  // The same allowables under both design standards.
  static const rod_grade grades[6] = {
      {"ＳＳ４００", 94, 141, 86, 129},   {"ＳＳ４９０", 110, 165, 102, 153},
      {"高張力鋼490", 130, 195, 0, 0}, {"高張力鋼590", 156, 234, 0, 0},
      {"高張力鋼690", 176, 264, 0, 0}, {"高張力鋼740", 216, 324, 0, 0},
  };
  if (grade < 1 || grade > 6) frame::fail("(ERROR)-タイロッドの材質の指定が間違っています.");
  return grades[grade - 1];
}

// Rows keep their file order because the selection refers to them by position. The first token
// must be present but is not used.
std::vector<tie_rod_row> read_tie_rod_catalogue(const std::filesystem::path& folder) {
  catalogue_file f(folder, tie_rod_file,
                   "(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません.");
  std::vector<tie_rod_row> rows;
  for (int k = 0; k < f.count(); ++k) {
    const auto t = f.row(2);
    tie_rod_row r;
    // The diameter is converted from the cut text, so the text kept and the number always agree.
    r.text = platform::cut_cp932(t[1], 32);
    r.diameter = f.real(r.text);
    rows.push_back(r);
  }
  return rows;
}

std::vector<other_tie_row> read_other_tie_catalogue(const std::filesystem::path& folder,
                                                    int tie_kind) {
  const other_tie_kind& kind = other_tie_kind_of(tie_kind);
  catalogue_file f(folder, kind.file, kind.missing_text);
  std::vector<other_tie_row> rows;
  for (int k = 0; k < f.count(); ++k) {
    const auto t = f.row(3);
    // Measured on the bytes as read, before the conversion to UTF-8 can change the length; the
    // report's limit is in those bytes as well.
    if (t[0].size() > member_name_bytes) {
      frame::fail(c_format("(ERROR)-%sの型番(%s)が長すぎます(%zuバイトまで).", kind.file,
                           platform::to_utf8(t[0]).c_str(), member_name_bytes));
    }
    other_tie_row r;
    r.name = platform::to_utf8(t[0]);
    r.allowable_normal = f.real(t[1]);
    r.allowable_seismic = f.real(t[2]);
    rows.push_back(r);
  }
  return rows;
}

std::vector<wale_row> read_wale_catalogue(const std::filesystem::path& folder) {
  catalogue_file f(folder, wale_file, "(ERROR)-腹起こしデータファイル(HROKS.DAT)が見つかりません.");
  std::vector<wale_row> rows;
  for (int k = 0; k < f.count(); ++k) {
    const auto t = f.row(6);
    wale_row r;
    r.h = f.real(t[0]);
    r.b = f.real(t[1]);
    r.t1 = f.real(t[2]);
    r.t2 = f.real(t[3]);
    // The modulus is the sixth token; the fifth has to be there but is passed over.
    r.z = f.real(t[5]);
    rows.push_back(r);
  }
  return rows;
}

// Section modulus in cm3 of a channel that has lost the allowance from every dimension, by (b·h³ −
// (b − t1)(h − 2·t2)³) / 6h in cm. A 200 x 80 x 7.5 x 11 section with 2 mm lost has h 19.8, b 7.8,
// t1 0.55 and t2 0.9, which gives 153.7. With practically no corrosion the catalogue's own modulus
// is returned instead.
double corroded_modulus(const wale_row& row, double allowance_mm) {
  const double c = allowance_mm / 10.0;
  if (c < 0.0001) return row.z;
  const double h = row.h / 10.0 - c;
  const double b = row.b / 10.0 - c;
  const double t1 = row.t1 / 10.0 - c;
  const double t2 = row.t2 / 10.0 - c;
  // Zero tells size_wale that nothing is left of the section, and the row is skipped.
  if (h <= 0 || b <= 0 || t1 <= 0 || t2 <= 0) return 0.0;
  const double inner = h - 2.0 * t2;
  return round_decimal((b * h * h * h - (b - t1) * inner * inner * inner) / 6.0 / h, 1);
}

// Runs one pass, or two when the first picks a rod over 40 mm in a grade with a second pair of
// allowables. The second pass starts again from the first catalogue row, and its result stands
// whatever diameter it picks.
tie_rod_check size_tie_rod(const hikae_input& in, const double reaction[2],
                           const std::vector<tie_rod_row>& catalogue, trial_table& trials) {
  const rod_grade& grade = rod_grade_of(in.rod_grade);
  const bool two_cases = in.case_count == 2;
  tie_rod_check r;
  r.years = in.tie_years;
  r.rate = in.tie_rate;
  // Rust eats the rod from both sides: 50 years at 0.02 mm a year take 2.0 mm off the diameter.
  r.allowance = in.tie_years * in.tie_rate * 2.0;
  r.load_width = in.load_width;
  r.inclination = in.inclination;
  for (int c = 0; c < 2; ++c) {
    r.reaction[c] = reaction[c];
    r.tension[c] = tie_tension(in.load_width, reaction[c], in.inclination);
  }
  r.allowable[0] = grade.normal;
  r.allowable[1] = grade.seismic;
  const bool has_second = grade.second_normal > 0;
  // Filled only for grades that may need a second pass, since the trial lines print these beside
  // the allowables in force.
  if (has_second) {
    r.first_pass[0] = grade.normal;
    r.first_pass[1] = grade.seismic;
  }
  const std::string head = c_format("TIZAI,%d,%d,\"%s\"", 1, in.rod_grade, grade.name);

  double chosen = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    r.passes = pass;
    // A new pass writes the table anew: only the pass that decides stands in it.
    trials.tie_lines = {head};
    for (int c = 0; c < 2; ++c) {
      r.required[c] = finite(required_diameter(r.tension[c], r.allowable[c], r.allowance),
                             "必要径");
    }
    // In a run with one case the second reaction is zero, so its required diameter is just the
    // allowance and cannot exceed the first.
    const double governing = r.required[0] > r.required[1] ? r.required[0] : r.required[1];
    bool tried = false;
    r.passed = false;
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
      if (!(in.tie_selection.selects(i))) continue;
      const double d = catalogue[i].diameter;
      // A rod no thicker than its corrosion allowance has no section left to check.
      if (d - r.allowance <= 0) continue;
      const double area = net_area(d, r.allowance);
      double stress[2];
      for (int c = 0; c < 2; ++c) stress[c] = finite(round_decimal(r.tension[c] * 1000.0 / area, 0), "応力");
      trials.tie_lines.push_back(c_format("T_ELM,%1.0lf,%1.2lf", d, area));
      for (int c = 0; c < (two_cases ? 2 : 1); ++c) {
        trials.tie_lines.push_back(c_format("T_TA%d,%1.3lf,%1.0lf,%1.0lf,%1.0lf,%1.0lf", c + 1,
                                            r.tension[c], stress[c], r.allowable[c],
                                            r.first_pass[c], r.second_pass[c]));
      }
      tried = true;
      // Set for each rod tried, passing or not, so the last one remains if none is thick enough.
      chosen = d;
      // The diameter decides, not the stress, which is only reported. A rod exactly as thick as
      // required does not pass.
      if (d > governing) {
        r.passed = true;
        break;
      }
    }
    if (!tried) frame::fail(no_tie_text);
    if (!r.passed) {
      // Can be asked once in each pass, as the second pass repeats the whole choice.
      warn_or_stop("(注意!!)-計算したタイロッド径が大きすぎます.\n\n      処理を続行します.よろしいですか?");
    }
    // Rods over 40 mm of SS400 and SS490 carry lower allowables: choose once more.
    if (!(has_second && chosen > 40.0 && pass == 1)) break;
    // The new pair goes both into the next pass and into the second_pass columns of its trial
    // lines. For the first grade 94 and 141 become 86 and 129.
    r.allowable[0] = r.second_pass[0] = grade.second_normal;
    r.allowable[1] = r.second_pass[1] = grade.second_seismic;
  }
  r.diameter = chosen;
  r.area = net_area(chosen, r.allowance);
  for (int c = 0; c < 2; ++c) r.stress[c] = round_decimal(r.tension[c] * 1000.0 / r.area, 0);
  return r;
}

// Compares the tension with the allowable tension listed in the catalogue, so there is no
// diameter, stress or corrosion allowance. The result is overwritten at each trial and ends with
// the passing row or the last one tried.
other_tie_check size_other_tie(const hikae_input& in, const double reaction[2],
                               const std::vector<other_tie_row>& catalogue,
                               trial_table& trials) {
  const other_tie_kind& kind = other_tie_kind_of(in.tie_kind);
  const bool two_cases = in.case_count == 2;
  other_tie_check r;
  r.load_width = in.load_width;
  r.inclination = in.inclination;
  for (int c = 0; c < 2; ++c) {
    r.reaction[c] = reaction[c];
    r.tension[c] = tie_tension(in.load_width, reaction[c], in.inclination);
  }
  trials.tie_lines = {c_format("TIZAI,%d,%d,\"%s\"", in.tie_kind, in.rod_grade, kind.name)};
  bool tried = false;
  for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
    if (!in.tie_selection.selects(i)) continue;
    const other_tie_row& row = catalogue[i];
    r.name = row.name;
    r.allowable[0] = row.allowable_normal;
    r.allowable[1] = row.allowable_seismic;
    trials.tie_lines.push_back("T_ELM,\"" + row.name + "\"");
    for (int c = 0; c < (two_cases ? 2 : 1); ++c) {
      trials.tie_lines.push_back(c_format("T_TA%d,%1.3lf,0.0,%1.3lf,0.0,0.0", c + 1,
                                          r.tension[c], finite(r.allowable[c], "許容張力")));
    }
    tried = true;
    // Both cases are tested even in a run with one. The second tension is then 0, and a row whose
    // seismic allowable is 0 still fails, because the comparison is strict.
    if (r.tension[0] < r.allowable[0] && r.tension[1] < r.allowable[1]) {
      r.passed = true;
      break;
    }
  }
  if (!tried) frame::fail(no_tie_text);
  if (!r.passed) warn_or_stop(kind.warning_text);
  return r;
}

// Takes the force per tie along the wall, not the inclined tension of the tie itself. The
// allowable stresses are not set here; they come with a new wale_check.
wale_check size_wale(const hikae_input& in, const double tension[2],
                     const std::vector<wale_row>& catalogue, trial_table& trials) {
  const bool two_cases = in.case_count == 2;
  wale_check w;
  w.load_width = in.load_width;
  w.rate = in.wale_rate;
  w.years = in.wale_years;
  w.allowance = in.wale_years * in.wale_rate * 2.0;
  double required[2];
  for (int c = 0; c < 2; ++c) {
    w.tension[c] = tension[c];
    // A continuous beam over the tie spacing: M = l·T / 10.
    w.moment[c] = round_decimal(in.load_width * tension[c] / 10.0, 3);
    // Modulus needed per channel in cm3, used only to find the governing case. 50 kN·m at 125
    // N/mm2 needs 200, the inverse of wale_stress.
    required[c] = w.moment[c] * 100000.0 / 2.0 / w.allowable[c] / 100.0;
  }
  // The larger need governs, not the larger moment, as the two cases have their own allowables.
  // Equal needs go to the second case.
  const int g = required[0] > required[1] ? 0 : 1;
  w.governing_moment = w.moment[g];
  w.governing_allowable = w.allowable[g];
  // Only the wale lines are cleared; the tie lines from the sizing before it go into the same
  // output file.
  trials.wale_lines.clear();
  int chosen = -1;
  for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
    if (!in.wale_selection.selects(i)) continue;
    const wale_row& row = catalogue[i];
    const double z = corroded_modulus(row, w.allowance);
    // A section with no modulus left carries nothing; it is not tried.
    if (!(z > 0)) continue;
    const double governing = finite(wale_stress(w.governing_moment, z), "腹起こしの応力");
    double stress[2];
    for (int c = 0; c < 2; ++c) stress[c] = wale_stress(w.moment[c], z);
    trials.wale_lines.push_back(c_format("HROKS,%1.1lf,\"2[ %1.0lf x %1.0lf x %1.1lf x %1.1lf\"",
                                         z, row.h, row.b, row.t1, row.t2));
    for (int c = 0; c < (two_cases ? 2 : 1); ++c) {
      trials.wale_lines.push_back(c_format("RSGM%d,%1.3lf,%1.1lf,%1.1lf", c + 1, w.moment[c],
                                           stress[c], w.allowable[c]));
    }
    // Marks the last row tried, so -1 after the loop means that no selected row had any section
    // left.
    chosen = i;
    // The governing case alone decides, and a stress equal to the allowable does not pass.
    if (governing < w.governing_allowable) {
      w.passed = true;
      break;
    }
  }
  if (chosen < 0) frame::fail(no_wale_text);
  if (!w.passed) {
    warn_or_stop("(注意!!)-指定した最大の腹起こし材でも応力が入りません.\n\n        処理を続行します.よろしいですか?");
  }
  // Back to counting from 1, as the rows are numbered in HIKAE.CAL.
  w.chosen_row = chosen + 1;
  w.section = catalogue[chosen];
  // Same row and allowance as in its trial, so the modulus is the one tried there and greater than
  // zero.
  w.corroded_z = corroded_modulus(w.section, w.allowance);
  for (int c = 0; c < 2; ++c) w.stress[c] = wale_stress(w.moment[c], w.corroded_z);
  return w;
}

}  // namespace krq::tie_member
