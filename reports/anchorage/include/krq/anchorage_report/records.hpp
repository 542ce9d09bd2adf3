// HIKAE.SIK as the anchorage-work report takes it: the five-line header, then the tie
// section (tie rods, or the other tie kinds) and the wale section, each under its "$"
// caption. Values are kept as the tie-member engine wrote them; the report prints them by
// its own formats and rounds nothing.
#pragma once

#include <string>

namespace krq::anchorage_report {

inline constexpr const char* hikae_sik_file = "HIKAE.SIK";

struct hikae_header {
  int case_count = 0;  // 1 normal case only, 2 normal and seismic
  int tie_kind = 0;    // 1 tie rod, 2 タイブル, 3 タイケーブル, 4 タイロープ
  int rod_grade = 0;   // 1-6, tie rods only
  bool two_cases() const { return case_count == 2; }
};

// Index 0 is the normal case, 1 the seismic case.
struct tie_rod_result {
  int years = 0;             // corrosion period
  double rate = 0;           // mm/year
  double allowance = 0;      // mm on the diameter (2 × years × rate)
  double reaction[2] = {};   // kN/m, sheet pile at tie level
  double spacing = 0;        // m per tie
  double inclination = 0;    // degrees
  double tension[2] = {};    // kN per tie
  double allowable[2] = {};  // N/mm2
  double required[2] = {};   // mm
  double diameter = 0;       // mm, chosen
  double area = 0;           // mm2 after corrosion
  double stress[2] = {};     // N/mm2
};

struct other_tie_result {
  double reaction[2] = {};
  double spacing = 0;
  double inclination = 0;
  double tension[2] = {};
  double unused[3] = {};     // written by the engine, not printed
  double allowable[2] = {};  // kN
  std::string name;          // CP932 bytes, the token as it stands
};

struct wale_result {
  int years = 0;
  double spacing = 0;
  double rate = 0;
  double allowance = 0;      // mm
  double tension[2] = {};    // kN on one tie
  double moment[2] = {};     // kN·m
  double governing_moment = 0;
  double allowable[2] = {};  // N/mm2
  double governing_allowable = 0;
  double h = 0, b = 0, t1 = 0, t2 = 0;  // mm, the chosen channel
  double table_z = 0;        // cm3 of the table entry
  double z = 0;              // cm3 used in the check
  double stress[2] = {};     // N/mm2
};

// The kind name of a tie kind 1-4 ("タイロッド" ...); the rod grade name of 1-6.
const char* tie_kind_name(int tie_kind);
const char* rod_grade_name(int rod_grade);

}  // namespace krq::anchorage_report
