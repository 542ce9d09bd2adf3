// The rows of the H-section (Ｈ形鋼杭) and arbitrary (任意杭) pile lists, without windows: a
// fixed-width text of code-page-932 bytes, the label "Pn" left-aligned in 2 bytes and
// every value right-aligned in 14.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace krq::piles {

inline constexpr int kHValues = 7;    // 距離, 杭長, H, B, t1, t2, 傾斜角
inline constexpr int kAnyValues = 4;  // 距離, 杭長, I, 傾斜角

// The shown text of value k of a row (the list's column formats).
std::string h_value_text(int k, double value);
std::string any_value_text(int k, double value);

std::string Make_TanaKui_H_List(int row_number, const std::array<double, kHValues>& values);
std::array<std::string, kHValues> Make_TanaKui_H_Text(std::string_view row);
std::string Make_TanaKui_Nini_List(int row_number, const std::array<double, kAnyValues>& values);
std::array<std::string, kAnyValues> Make_TanaKui_Nini_Text(std::string_view row);

}  // namespace krq::piles
