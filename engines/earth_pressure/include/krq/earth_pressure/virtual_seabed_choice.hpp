// The exchange with the choice program GORVANT, which lets the engineer pick one of several
// candidate levels. The engine writes GORVANT.DAT (case index, kind, one level a line),
// starts GORVANT from the program folder, waits for it and reads the chosen zero-based
// index from the first line of the same file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace krq::earth_pressure {

inline constexpr const char* choice_file = "GORVANT.DAT";
inline constexpr const char* choice_program = "GORVANT";

// Kinds of choice: 0 virtual seabed, 1 maximum-moment position, 2 balance depth.
inline constexpr int choice_kind_virtual_seabed = 0;

// The file's bytes for a level list (kinds 0 and 2): "%d", "%d", then "%8.3lf" a line, CR LF.
std::string format_choice_request(int case_index, int kind, const std::vector<double>& levels);

// The index on the first line as "%d" reads it; false when the line holds no integer.
bool parse_choice_answer(const std::string& first_line, int& index);

// What the engine tells GORVANT beside the file: the zero-based index of the candidate an
// engineer takes, on which the dialog starts and which it takes without a display.
inline constexpr const char* choice_start_variable = "KRQ_CHOICE_START";

// Writes GORVANT.DAT into the folder, runs GORVANT from program_dir (told the engineer's
// candidate) and reads the index back. Every failure (file not written, program not started or ended abnormally, no index, an
// index outside the candidates) ends the engine with an error box naming what failed.
int run_choice_program(int case_index, int kind, const std::vector<double>& levels,
                       int engineers_index, const std::filesystem::path& folder,
                       const std::filesystem::path& program_dir);

}  // namespace krq::earth_pressure
