/*
 * Tries the candidate sections in table order and stops at the first whose bending stress holds.
 * The section_decision and rowe_record are overwritten from candidate to candidate, and each step
 * of a pass reads what the earlier steps left in them. trial_lines turns that state into text,
 * gathered in trl_lines for failing and passing sections alike.
 */
#include "krq/embedment/trials.hpp"

#include <cmath>

#include "krq/embedment/corrosion.hpp"
#include "krq/embedment/rowe.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {

std::vector<std::string> trial_lines(const neire_settings& s, const section_decision& d) {
  std::vector<std::string> lines;
  // The name as the section library gives it; the readers keep 64 bytes of it.
  const std::string name = platform::cut_utf8_to_cp932_bytes(d.section_name, section_name_bytes);
  lines.push_back(platform::c_format("ZDNMN,%d,%1.0f,\"%s\"", d.kind_code, d.section_z,
                                     name.c_str()));
  const double* moment = s.rowe == 1 ? d.rowe_moment : d.design_moment;
  // Values of both cases are tested before the first number is formatted below, even when only one
  // case is written, so d must hold finite numbers for the second case as well.
  for (double v : {d.section_z, moment[0], moment[1], d.stress[0], d.stress[1],
                   d.allowable_stress[0], d.allowable_stress[1]}) {
    if (!std::isfinite(v)) {
      frame::fail("(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)の書き出しで数値にならない値がありました.");
    }
  }
  // Sections checked against a moment limit carry it with three decimals.
  const char* format = d.kind_code == 2 ? "ZSGM%d,%1.3f,%1.1f,%1.3f" : "ZSGM%d,%1.3f,%1.1f,%1.1f";
  lines.push_back(platform::c_format(format, 1, moment[0], d.stress[0], d.allowable_stress[0]));
  if (s.case_count == 2) {
    lines.push_back(
        platform::c_format(format, 2, moment[1], d.stress[1], d.allowable_stress[1]));
  }
  return lines;
}

trial_result run_section_trials(const neire_settings& s, std::vector<candidate_section>& table,
                                double e, const trial_inputs& in, section_decision& d,
                                rowe_record& rowe, std::vector<std::string>& trl_lines) {
  trial_result result;
  // Both entries are set whatever case_count is, because trial_lines tests both.
  for (int c = 0; c < 2; ++c) {
    d.design_moment[c] = in.design_moment[c];
    // Without Rowe's reduction the checked moment is the design moment itself.
    d.rowe_moment[c] = in.design_moment[c];
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    candidate_section& candidate = table[i];
    result.last_handled = static_cast<int>(i);
    corrosion_amounts(s, candidate, d);
    allowable_stresses(s, d);
    if (corroded_section(s, candidate, e, d) != 0) {
      // The section is gone after corrosion: skipped, nothing in the trial table.
      result.last_gone = true;
      continue;
    }
    result.last_gone = false;
    ++result.tried;
    // Has to come before the reduction and the stress check, which read section_i0, section_i and
    // section_z from d.
    section_data(s, candidate, d);
    if (in.rowe) {
      // With a single case the loop leaves rowe_moment[1] at the design moment.
      for (int c = 0; c < s.case_count; ++c) {
        d.rowe_moment[c] = rowe_reduction(s, c, rowe, in.design_moment[c], in.tie[c],
                                          in.height[c], d.modulus_e, d.section_i0, d.section_i);
      }
    }
    const bool passed = stress_check(s, d) == 0;
    for (const std::string& line : trial_lines(s, d)) trl_lines.push_back(line);
    result.passed = passed;
    if (passed) {
      // Asked only for the accepted section, after its lines are stored. If the table runs out
      // instead, passed keeps the outcome of the last section actually checked.
      corrosion_question(s, candidate, d);
      break;
    }
  }
  return result;
}

}  // namespace krq::embedment
