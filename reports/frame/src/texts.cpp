/*
 * Supplies the fixed words and dash runs of report fields.
 */
#include "krq/report/texts.hpp"

namespace krq::report {

std::string_view case_word(int case_index) {
  return case_index == 0 ? normal_case_word : seismic_case_word;
}

std::string_view verdict(bool ok) { return ok ? verdict_ok : verdict_out; }

std::string dash_run(int columns) {
  std::string s;
  // One dash fills two columns, so 7 columns give three dashes.
  for (int i = 0; i + 2 <= columns; i += 2) s += "─";
  return s;
}

}  // namespace krq::report
