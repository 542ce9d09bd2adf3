// GORVANT.DAT as the engines write it: the case index, the kind of choice, then one
// candidate a line ("%8.3lf" level, or "%8.3lf,%10.3lf" level and bending moment for the
// maximum-moment position). The answer replaces the file: the chosen zero-based index.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace krq::gorvant {

struct ChoiceRequest {
  int case_index = 0;  // 0 normal case, 1 seismic case
  int kind = 0;        // 0 virtual seabed, 1 maximum-moment position, 2 balance depth
  std::vector<std::string> candidates;  // each line as written, blanks trimmed
};

// nullopt with the reason in error when the file cannot be read or is not in the layout.
std::optional<ChoiceRequest> read_request(const std::filesystem::path& file, std::string& error);

// Writes the index as the whole file ("%d", CR LF).
bool write_answer(const std::filesystem::path& file, int index);

// "常時" / "地震時" and the name of what is chosen, for the dialog and the console.
std::string case_name(int case_index);
std::string kind_name(int kind);

// The environment variable in which the calling engine names the candidate an engineer
// takes (a zero-based index), from what it knows beyond the file.
inline constexpr const char* start_variable = "KRQ_CHOICE_START";

// The candidate an engineer takes, and why in a few words. The calling engine's index when
// it gave one within the list; otherwise from the file: the largest bending moment for the
// maximum-moment position, the deepest level for the other kinds (the longer span and
// embedment are on the safe side).
struct Proposal {
  enum class Reason { passive_holds_below, engine, largest_moment, deepest, first };
  int index = 0;
  Reason reason = Reason::first;
};
Proposal engineers_choice(const ChoiceRequest& request, const std::string& engine_start);

// Why the proposal was made: for the console (a few English words) and for the dialog.
std::string reason_text(Proposal::Reason reason);
std::string reason_text_ja(Proposal::Reason reason);

// The line that says what was offered and what was taken, for the run's output:
// "GORVANT: 地震時 仮想海底面: candidates -10.000, -12.500; taken -12.500 (how)".
std::string taken_line(const ChoiceRequest& request, int index, const std::string& how);

}  // namespace krq::gorvant
