// GOGAN.CAL: the stability engine's whole project input, written by the desktop program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/frame/grammar.hpp"
#include "krq/stability/records.hpp"

namespace krq::stability {

// Data lines of a token file, read whole (never cut at a fixed width); lines that begin
// with "$" are skipped.
class DataLines {
 public:
  DataLines(std::vector<std::string> lines, std::string file_name)
      : lines_(std::move(lines)), name_(std::move(file_name)) {}
  // The next data line; at the end of the file the engine ends with an error naming it.
  frame::TokenLine require();
  // The next line whatever it begins with (a name line may begin with "$"); at the end of the
  // file the engine ends with an error naming it.
  std::string require_raw();
  // The next data line, or false at the end of the file.
  bool next(frame::TokenLine& line);
  const std::string& name() const { return name_; }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
  std::string name_;
};

// Reads GOGAN.CAL from the open lines; sets the run's rounding mode, reference level and
// cohesion reference depth. Ends the engine on any fault of the file.
void read_gogan_cal(DataLines& in, GoganInput& input);
void read_soil_layers(DataLines& in, SoilTable& soil);

// Opens and reads the file; "(ERROR)-護岸計算用ファイル(GOGAN.CAL)がオープンできません." when it
// cannot be opened.
GoganInput read_gogan_cal_file(const std::filesystem::path& path);

// The pile-method code of the pile-conditions screen as the report data carries it.
int recode_pile_method(long code);

}  // namespace krq::stability
