// The checks before a calculation run: the superstructure check of the deck bottom, and
// the checks that keep the five calculation input files and CAL_DATA.INF readable by the
// engines (the capacities of their tables, names they read as one token, references
// that must lead to live entries, section numbers that must exist in the library).
#pragma once

#include <string>
#include <vector>

#include "krq/core/checks_message.hpp"
#include "krq/core/project_data.hpp"

namespace krq::core {

inline constexpr const char* check_caption = "エラー";
inline constexpr const char* slab_bottom_text = "棚版底面高と上部工座標が一致しません.";

// Capacities of what the engines and the reports hold.
inline constexpr std::size_t block_name_limit = 9;      // stability and pile engines, bytes
inline constexpr std::size_t force_name_limit = 19;     // stability engine, bytes
inline constexpr int block_limit = 20;
// GOGAN.SIK's header holds the check points of five levels, the whole deck's among them.
inline constexpr int check_point_limit = 5;
inline constexpr int related_block_limit = 20;
inline constexpr int action_point_limit = 20;
inline constexpr int force_limit = 5;               // per case: earth-pressure engine, reports
inline constexpr int pile_row_limit = 10;           // steel-pipe pile rows: checklist, per-pile soil
inline constexpr int stability_layer_limit = 20;        // GOGAN.CAL soil table
inline constexpr int pile_column_layer_limit = 19;      // ZEPHAL.CAL soil column per pile
inline constexpr int sheet_pipe_row_limit = 16;         // NEIRE.CAL steel-pipe rows
inline constexpr std::size_t engine_line_limit = 253;   // bytes before CR LF of one line

// 0 when a point in use lies at the deck-bottom level within 0.001 m, or when no point
// is in use (none entered, or all deleted); otherwise shows slab_bottom_text and
// returns 1.
int CheckSlabBottom(const ProjectData& p, MessageSink& sink);

// Every reason the project cannot be run, each naming the screen, the row and the field
// (or the item and the limit), in the order found (empty when the run may go on): the
// values no structure can have, the capacities and references of the input files and
// the design refusals. title is the project title of the run.
std::vector<std::string> run_refusals(const ProjectData& p, const std::string& title);

// Shows every refusal at once (MessageSink::show_refusals) and returns false when there is
// one; otherwise shows the design warnings at once and returns whether to go on.
bool check_before_run(const ProjectData& p, const std::string& title, MessageSink& sink);

}  // namespace krq::core
