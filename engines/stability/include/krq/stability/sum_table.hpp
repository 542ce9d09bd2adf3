// What the stability engine and the programs that read its report data agree on about the
// sum of the acting forces and the checks made from it.
#pragma once

namespace krq::stability {

// GOGAN.SIK's text for a cell of the sum table that does not apply to its row.
inline constexpr const char* empty_cell_token = "-";

// A total horizontal force or overturning moment drives the structure seaward only when
// it is positive at the three decimals the sum table shows; a zero or landward total
// cannot slide or overturn it seaward, so that check does not govern. One rule for the
// engine that judges and for every program that says why.
inline bool drives_seaward(double total) { return total >= 0.0005; }
// The texts that say why such a check does not govern.
inline constexpr const char* slide_not_seaward = "水平力が海側に作用しません";
inline constexpr const char* over_not_seaward = "転倒モーメントが海側に作用しません";

}  // namespace krq::stability
