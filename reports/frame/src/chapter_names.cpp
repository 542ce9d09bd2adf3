/*
 * Composes the titles and file names of the chapters from a case, a level or a code. The results
 * are UTF-8, as the Chapter constructor expects for its title, which it converts to CP932 itself.
 */
#include "krq/report/chapter_names.hpp"

#include "krq/platform/cp932.hpp"
#include "krq/report/format.hpp"
#include "krq/report/texts.hpp"

namespace krq::report {

namespace {
// The formatter returns CP932, so its result is turned back; otherwise a title would be converted
// twice on its way into the chapter.
std::string utf8f(std::string_view fmt, std::initializer_list<FormatArg> args) {
  return platform::to_utf8(format_cp932(fmt, args));
}
}  // namespace

std::string tie_member_chapter_title(std::string_view member_kind) {
  return std::string(member_kind) + "の検討";
}

std::string case_title(int case_index, std::string_view rest) {
  return "[" + std::string(case_word(case_index)) + "]" + std::string(rest);
}

// Cases count from 0 but file names from 1: case 0 with chapter value 1 gives "DQBL1001.PDT".
std::string case_chapter_file(int case_index, CaseChapter chapter) {
  return utf8f("DQBL%d%03d.PDT", {case_index + 1, static_cast<int>(chapter)});
}

// Unlike the case index above, level_number goes into the name as it is, with nothing added.
std::string stability_chapter_file(int level_number, int code) {
  return utf8f("GOGN%d%03d.PDT", {level_number, code});
}

// The level always shows its sign and three decimals in at least seven columns: -3.5 becomes "
// -3.500" and 2 becomes " +2.000".
std::string stability_level_title(int case_index, double level, std::string_view word) {
  return utf8f("[%s]安定計算(%+7.3lfm)%s", {case_word(case_index), level, word});
}

std::string whole_deck_title(int case_index, std::string_view word) {
  return case_title(case_index, "外力及び棚重量    ") + std::string(word);
}

std::string stability_division_title(double level) {
  return utf8f("        安定計算(%+7.3lfm)分割図", {level});
}

std::string whole_deck_division_title() { return "        外力及び棚重量    分割図"; }

std::string stability_summary_title(int case_index, double level) {
  return utf8f("[%s]安定計算(%+7.3lfm)総括図", {case_word(case_index), level});
}

std::string whole_deck_summary_title(int case_index) {
  return case_title(case_index, "外力及び棚重量    総括図");
}

std::string pile_case_chapter_file(int case_index, int code) {
  return utf8f("ZEPH%d%03d.PDT", {case_index + 1, code});
}

}  // namespace krq::report
