// The job routine of the pile-reaction engine ZEPHAL and the run record that holds every
// table of one run, from the inputs to what the report writers receive.
#pragma once

#include <filesystem>
#include <vector>

#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/pile_reaction/analysis.hpp"
#include "krq/pile_reaction/checks.hpp"
#include "krq/pile_reaction/design.hpp"
#include "krq/pile_reaction/model.hpp"
#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

inline constexpr const char* check_file = "CHWRITE";

// Everything of one load case.
struct case_data {
  std::vector<double> toss;  // kui_toss
  hokai_prt prt;
  tsuriai group;                           // displacement methods
  std::vector<kui_elm> elm_corroded;       // design-standard method
  std::vector<kui_elm> elm_nominal;        // design-standard method
  std::vector<kjn_neire> k_nei, t_nei;
  kui_strs strs, strs_r;                // stresses of the upper and of the lower sections
  std::vector<bearing_record> bearing;  // ru_uckm or ru_nkbr, one per pile
  std::vector<neg_f> negative;
  std::vector<kui_tou> joint;
};

struct pile_run {
  frame::ProgramSwitches switches;
  pile_input in;
  load_file_data loads;
  std::vector<case_data> cases;
  std::vector<row_result> rows;  // per load row
  std::vector<kjn_vi> vi;        // design-standard method, per load row
  std::vector<kjn_hi> hi;
  limit_state_values limit;
};

// The start of the run: CAL_DATA.INF read and stamped with the engine's start time, the
// switch file, ZEPHAL.CAL opened and the check file CHWRITE created (empty), ZEPHAL.CAL
// read, then KAJYUU.DAT. Every failure ends the engine with an error box.
void read_run_inputs(const std::filesystem::path& folder, pile_run& run);

// The pile-group analysis of every case and load row by the calculation method, with the
// pile positions re-referenced to the group centre on the way.
void analyse_pile_group(const std::filesystem::path& folder, pile_run& run);

// The whole job in the current folder: inputs, analysis, checks, ZEPHAL.SIK, ZEPHAL.KEK,
// then CAL_DATA.INF rewritten with the engine's start time. Returns the result of that
// rewrite (0 written).
int run_pile_reaction_calc();
int run_pile_reaction_in(const std::filesystem::path& folder);

// Per case with its total row: the stresses of every pile section, the bearing capacity
// with the negative skin friction, and the pile-footing joint.
void check_piles(pile_run& run);

}  // namespace krq::pile_reaction
