/*
 * Packs a pile's values into one text row and cuts such a row back into its texts. Both directions
 * take their field positions from the same label and field widths, so a row builder and its cutter
 * must change together. Numbers are rounded to display precision on the way in, so the texts cut
 * out carry no more digits than the row shows.
 */
#include "krq/piles/pile_lists.hpp"

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"

namespace krq::piles {

namespace {

constexpr int kLabelBytes = 2;
constexpr int kFieldBytes = 14;

std::string label(int row_number) {
  return core::AddSpace("P" + core::FormatGeneral(row_number), kLabelBytes, 1);
}

template <std::size_t N>
std::array<std::string, N> cut(std::string_view row) {
  std::array<std::string, N> out;
  for (std::size_t k = 0; k < N; ++k) {
    // Field k starts at 3 + 14k: 3, 17, 31 and so on, the first one right behind the two-byte
    // label when bytes are counted from 1.
    core::LstToTxt(row, out[k], kLabelBytes + 1 + kFieldBytes * static_cast<int>(k), kFieldBytes);
  }
  return out;
}

}  // namespace

std::string h_value_text(int k, double value) {
  return core::FormatPattern(value, k == kHValues - 1 ? "0.0" : "0.00");
}

std::string any_value_text(int k, double value) {
  if (k == 2) return core::FormatGeneral(value);
  return core::FormatPattern(value, k == 3 ? "0.0" : "0.00");
}

std::string Make_TanaKui_H_List(int row_number, const std::array<double, kHValues>& values) {
  std::string row = label(row_number);
  for (int k = 0; k < kHValues; ++k) row += core::AddSpace(h_value_text(k, values[static_cast<std::size_t>(k)]), kFieldBytes, 2);
  return row;
}

std::array<std::string, kHValues> Make_TanaKui_H_Text(std::string_view row) { return cut<kHValues>(row); }

std::string Make_TanaKui_Nini_List(int row_number, const std::array<double, kAnyValues>& values) {
  std::string row = label(row_number);
  for (int k = 0; k < kAnyValues; ++k) {
    row += core::AddSpace(any_value_text(k, values[static_cast<std::size_t>(k)]), kFieldBytes, 2);
  }
  return row;
}

std::array<std::string, kAnyValues> Make_TanaKui_Nini_Text(std::string_view row) { return cut<kAnyValues>(row); }

}  // namespace krq::piles
