// The chapter files of the report set with their title lines. In byte order of their names
// they stand in the order of the printed report.
#pragma once

#include <string>
#include <string_view>

namespace krq::report {

struct ChapterName {
  const char* file;
  const char* title;
};

// Chapters of fixed name and title.
inline constexpr ChapterName checklist_chapter{"CHECKLST.PDT", "入力データチェックリスト"};
inline constexpr ChapterName results_chapter{"DQBL0000.PDT", "計算結果"};
inline constexpr ChapterName trial_chapter{"DQBL0001.PDT", "トライアル結果"};
inline constexpr ChapterName design_conditions_chapter{"DQBL1000.PDT", "設計条件"};
inline constexpr ChapterName sheet_pile_decision_chapter{"DQBL3000.PDT", "矢板の決定"};
inline constexpr ChapterName wale_chapter{"DQBL3020.PDT", "腹起こしの検討"};
inline constexpr ChapterName pile_conditions_chapter{"ZEPH0000.PDT", "杭条件"};
inline constexpr ChapterName pile_stress_chapter{"ZEPH3000.PDT", "杭の応力"};
inline constexpr ChapterName bearing_chapter{"ZEPH4000.PDT", "支持力の検討"};
inline constexpr ChapterName negative_friction_chapter{"ZEPH5000.PDT", "負の周面摩擦の検討"};
inline constexpr ChapterName pile_joint_chapter{"ZEPH6000.PDT", "杭とﾌｰﾁﾝｸﾞの結合計算"};

// The tie-member chapter: "タイロッドの検討", or "%sの検討" with the member's kind.
inline constexpr const char* tie_member_chapter_file = "DQBL3010.PDT";
std::string tie_member_chapter_title(std::string_view member_kind);  // "タイロッド", "タイブル" ...

// "[常  時]" or "[地震時]" and the rest of the title.
std::string case_title(int case_index, std::string_view rest);

// The per-case chapters of the earth-pressure and embedment reports: "DQBL%d%03d.PDT" with
// the case number (1 normal, 2 seismic) and the chapter's number.
enum class CaseChapter : int {
  earth_pressure = 1,  // "土圧及び残留水圧"
  loads = 2,           // "荷重のまとめ"
  embedment = 3,       // "根入れの計算"
  moments = 4,         // "最大曲げモーメント" / "各深度の曲げモーメント"
};
std::string case_chapter_file(int case_index, CaseChapter chapter);
inline constexpr std::string_view earth_pressure_title = "土圧及び残留水圧";
inline constexpr std::string_view loads_title = "荷重のまとめ";
inline constexpr std::string_view embedment_title = "根入れの計算";
inline constexpr std::string_view max_moment_title = "最大曲げモーメント";
inline constexpr std::string_view moments_by_depth_title = "各深度の曲げモーメント";

// The stability chapters: "GOGN%d%03d.PDT" with the level number (from 1; the whole deck is
// the number of check levels + 1) and the code: 101-108 normal, 201-209 seismic, 110 and 210
// the summary figures, 300 the division figure.
std::string stability_chapter_file(int level_number, int code);
// The words of codes 101-108 (index 0-7) and 201-209 (index 0-8); the whole deck has
// "杭合力" in place of "安定検討".
inline constexpr const char* stability_normal_words[8] = {
    "土圧強度", "土圧", "水圧", "棚", "浮力", "外力", "作用力", "安定検討"};
inline constexpr const char* stability_seismic_words[9] = {
    "土圧強度", "土圧", "水圧", "動水圧", "棚", "浮力", "外力", "作用力", "安定検討"};
inline constexpr const char* whole_deck_last_word = "杭合力";
// "[%s]安定計算(%+7.3lfm)" + word for a check level.
std::string stability_level_title(int case_index, double level, std::string_view word);
// "[%s]外力及び棚重量    " + word for the whole deck.
std::string whole_deck_title(int case_index, std::string_view word);
// "        安定計算(%+7.3lfm)分割図" and "        外力及び棚重量    分割図".
std::string stability_division_title(double level);
std::string whole_deck_division_title();

// The summary figures' chapters of a check level and of the whole deck (code 110 / 210):
// "[%s]安定計算(%+7.3lfm)総括図" and "[%s]外力及び棚重量    総括図".
std::string stability_summary_title(int case_index, double level);
std::string whole_deck_summary_title(int case_index);

// The per-case pile-reaction chapters "ZEPH%d%03d.PDT" (case number 1 or 2, code 000, 001,
// 002, 003, 010, 011).
std::string pile_case_chapter_file(int case_index, int code);
// The rest of their titles after "[%s]"; two of them depend on the pile method and one on
// whether the embedment is for reference.
inline constexpr std::string_view pile_eccentricity_title = "合力の偏心量";             // 000
inline constexpr std::string_view pile_springs_title = "各杭のバネ常数";                // 001
inline constexpr std::string_view pile_mean_beta_title = "平均のβの算出";              // 001
inline constexpr std::string_view pile_forces_title = "各杭に作用する鉛直・水平力";    // 002
inline constexpr std::string_view pile_reactions_title = "杭反力・作用力";             // 002
inline constexpr std::string_view pile_displacement_title = "変位量・根入れ長";        // 003
inline constexpr std::string_view pile_moments_title = "1mおきのモーメント";           // 010
inline constexpr std::string_view pile_embedment_reference_title = "根入れ長の算出(参考値)";  // 011
inline constexpr std::string_view pile_embedment_title = "根入れ長の算出";             // 011

}  // namespace krq::report
