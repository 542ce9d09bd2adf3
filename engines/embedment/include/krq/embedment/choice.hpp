// The outside choice program GORVANT: the engineer picks one of several candidates. The
// engine writes GORVANT.DAT (case index, kind, one line per candidate), starts GORVANT
// from the program folder, waits for it and reads the chosen zero-based index back.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace krq::embedment {

enum class choice_kind { virtual_seabed = 0, max_moment = 1, balance_depth = 2 };

// Asks for one of the candidate lines (already formatted, e.g. "%8.3lf"). Returns the
// chosen index; a program that cannot be started, an answer that is no number and an
// index outside the candidates end the engine with an error box.
int ask_choice(int case_index, choice_kind kind, const std::vector<std::string>& candidate_lines);

// Tests answer the question themselves; an empty handler restores the program.
using choice_handler = std::function<int(int case_index, choice_kind kind,
                                         const std::vector<std::string>& candidate_lines)>;
void set_choice_handler(choice_handler handler);

}  // namespace krq::embedment
