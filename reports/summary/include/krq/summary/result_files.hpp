// The result files of a calculation run as every program reads them (the results dialog,
// krq_run and the summary report GASKOR): the trial tables of the front sheet pile
// (NEIRE.TRL) and of the tie member and wale (HIKAE.TRL), and the pile summary
// (ZEPHAL.KEK). A reader never ends the program and shows nothing: a file that is
// missing, ends early, lacks an item, holds something other than a finite number where
// one is read, or holds more than its writer writes gives false and an error text that
// names the file and the line; so does a file whose last line has no line end (every
// writer ends its lines, so the file was cut). The trial tables are read line by line as
// their writers write them: keys matched without regard to case, lines beginning with
// "#" skipped, and a line missing, doubled, out of its order, of a key the writer does not
// write or with an item more or less is a fault of that line. Kinds, grades,
// switches and flags are kept as written: which of them a program acts on is its own
// affair. Texts come back in UTF-8.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "krq/platform/textfile.hpp"

namespace krq::summary {

inline constexpr const char* sheet_pile_trial_file = "NEIRE.TRL";
inline constexpr const char* tie_trial_file = "HIKAE.TRL";
inline constexpr const char* pile_summary_file = "ZEPHAL.KEK";
// The tie-member engine's report data: it records the members the trial table ends with.
inline constexpr const char* tie_report_file = "HIKAE.SIK";

// Bytes kept of a text item of a trial table (CP932, cut on a character boundary).
inline constexpr std::size_t trial_text_bytes = 64;

// The data lines of a blank-separated result file, "$" lines skipped.
class SkipReadFile {
 public:
  // display_name names the file in error texts.
  bool open(const std::filesystem::path& path, std::string display_name);
  // The next data line, at most 256 bytes (cut on a character boundary), without its
  // leading and trailing blanks; false at end of file. Only a "$" in the first column
  // makes a comment; an empty line is a data line.
  bool SkipRead(std::string& line);
  long line_number() const { return line_no_; }  // physical line of the last read
  const std::string& name() const { return name_; }
  // False when the last line read ended at the end of the file without its line end.
  bool last_line_ended() const { return last_ended_; }

 private:
  platform::LineReader in_;
  std::string name_;
  long line_no_ = 0;
  bool last_ended_ = true;
};

// Cuts the first blank-separated token off the text: the token without blanks, the text
// the rest after it without leading blanks. Only U+0020 separates. A text without a blank
// is the last token. Asked beyond the last token, the token is "".
void TopCmd(std::string& text, std::string& token);

// One case of a trial: 0 常時, 1 地震時.
struct SheetPileCheck {
  double moment = 0;  // maximum bending moment, kN·m/m
  double stress = 0;  // N/mm2
  double limit = 0;   // allowable stress, or for kinds 2 and 4 the moment limit
};

struct SheetPileTrial {
  int kind = 0;
  double z = 0;
  std::string name;
  std::array<SheetPileCheck, 2> cases{};
};

struct SheetPileTrials {
  int structure_type = 0;
  int case_count = 0;  // 1 常時 only, 2 常時 and 地震時
  std::vector<SheetPileTrial> trials;  // complete trials, in the order tried
  std::array<double, 3> embedment{};   // 常時, 地震時 and the construction embedment level
  // The check of the design embedment (ZNCHK): the method, 1 free earth support or 2
  // deflection curve; under the free-earth-support method per case the safety factor Fs =
  // Mp/Ma of the design tip and the factor F it must reach.
  int method = 0;
  std::array<double, 2> safety_factor{};
  std::array<double, 2> required_factor{};
};

// The embedment check of one case as every program shows it. Free earth support: the
// safety factor of the design embedment against its F (passes when Fs ≧ F); deflection
// curve: the design tip level against the case's required tip level (passes when it lies
// at or below it).
struct EmbedmentCheck {
  bool by_factor = false;
  double value = 0;  // Fs, or the design tip level
  double limit = 0;  // F, or the required tip level of the case
  bool ok = true;
};
EmbedmentCheck embedment_check(const SheetPileTrials& t, int case_index);

struct TieCheck {
  std::array<double, 5> values{};  // tension, stress, allowable, fourth, fifth
};

struct TieTrial {
  double diameter = 0;  // tie rod, mm
  double net_area = 0;  // tie rod
  std::string member;   // the other kinds
  std::array<TieCheck, 2> cases{};
};

struct TieTrials {
  int case_count = 0;  // the case count the file was read under
  int tie_kind = 0;  // 1 tie rod; 2 タイブル, 3 タイケーブル, 4 タイロープ
  int grade = 0;
  std::string tie_name;
  std::vector<TieTrial> trials;
};

struct WaleCheck {
  double moment = 0, stress = 0, limit = 0;
};

struct WaleTrial {
  double z = 0;
  std::string section;
  std::array<WaleCheck, 2> cases{};
};

struct WaleTrials {
  std::vector<WaleTrial> trials;
};

// NEIRE.TRL from the folder (name matched without regard to case), as the embedment
// engine writes it: TNYSW, TRLSW (1 or 2), one block a section tried (ZDNMN, ZSGM1 and
// with two cases ZSGM2), at least one, then ZNEIR and the embedment check ZNCHK as the
// last line.
bool read_sheet_pile_trials(const std::filesystem::path& folder, SheetPileTrials& out,
                            std::string& error);

// HIKAE.TRL under the case count of NEIRE.TRL; 0 when that is unknown, and then the
// file's own lines decide (2 when it holds a seismic line). As the tie-member engine
// writes it: TIZAI (tie kind 1 to 4), one block a member tried (T_ELM, T_TA1 and with two
// cases T_TA2), at least one, then one block a wale section tried (HROKS, RSGM1, RSGM2)
// to the end, at least one. The last member and the last wale section must be those
// that HIKAE.SIK records as adopted: a table cut right after a complete trial is refused.
bool read_tie_trials(const std::filesystem::path& folder, int case_count, TieTrials& ties,
                     WaleTrials& wales, std::string& error);

// One pile row in one case.
struct PileCaseResult {
  double axial_force = 0;  // > 0 compression
  double compression = 0, compression_limit = 0;
  double tension = 0, tension_limit = 0;  // N/mm2
  double surface_displacement = 0;        // cm; -999.9 with the design-standard method
  double depth_point = 0;                 // level of the X/β point (embedment), m
  int axial_switch = 0;                   // 0 push-in, 1 pull-out, other neither
  double push_force = 0, push_ra = 0;
  double pull_force = 0, pull_ra = 0;
  // Joint: direction 1 push-in, 2 pull-out; the horizontal switch is set when not 0.
  int direction = 0;
  int horizontal_switch = 0;
  // Allowable-stress joint: each value beside the limit the file holds it against.
  double vertical_bearing = 0, vertical_bearing_limit = 0;
  double punching_shear = 0, punching_shear_limit = 0;  // direction 1
  double pullout_shear = 0, pullout_shear_limit = 0;    // direction 2
  double horizontal_bearing = 0, horizontal_bearing_limit = 0;
  double horizontal_punching = 0, horizontal_punching_limit = 0;  // both methods
  // Limit-state joint.
  double shear_ratio = 0, shear_ratio_limit = 0;
  double joint_force = 0, joint_force_limit = 0;
  double joint_moment = 0, joint_moment_limit = 0;
};

struct PileRowResult {
  std::array<PileCaseResult, 2> cases{};
  // Level of the pile's tip, from its head and length, measured as the X/β point is.
  double tip_level = 0;
  int negative_friction_switch = 0;  // 1: checked (normal case)
  double ra1 = 0, limit1 = 0;        // Ra ≦ Rp/1.2 − Rnf,max
  double ra2 = 0, limit2 = 0;        // Ra ≦ σf·Ae − Rnf,max
};

struct PileResultSummary {
  int pile_kind = 0;        // 1 steel pipe, 2 H-steel, other values arbitrary pile
  std::string pile_kind_name;  // "鋼管杭", "Ｈ形鋼杭", "任意杭" as written (first token)
  int joint_method = 0;     // 1 allowable stress; other values limit state
  int analysis_method = 0;  // 1 or 3 displacement method; 2 design-standard method
  std::array<double, 2> deck_displacement{};  // cm
  std::array<int, 4> check_switches{};        // limit state: 1 = the check ran
  std::vector<PileRowResult> rows;
  bool allowable_stress_joint() const { return joint_method == 1; }
  bool has_surface_displacement() const { return analysis_method == 1 || analysis_method == 3; }
};

// The pile reaches the depth its long-pile solution assumes in the case: its tip lies at
// or below the X/β point.
inline bool pile_tip_reaches(const PileRowResult& row, int case_index) {
  return !(row.tip_level > row.cases[static_cast<std::size_t>(case_index)].depth_point);
}

// ZEPHAL.KEK from the folder, read by position as the pile-reaction engine writes it; a
// negative pile-row count and a data line after the last line of the joint section are
// faults.
bool read_pile_summary(const std::filesystem::path& folder, PileResultSummary& out,
                       std::string& error);

}  // namespace krq::summary
