/*
 * Turns points into fixed-width list rows and back, and finds points by displayed ordinal and
 * blocks by name. Both lookups pass over entries with an id below 1, stop at the smaller of count
 * and vector size, and return -1 when nothing matches.
 */
#include "krq/figures/point_list.hpp"

#include <algorithm>
#include <cctype>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"

namespace krq::figures {

std::string Make_Xy_List(int number, double x, double y) {
  return core::AddSpace(std::to_string(number), 3, 2) +
         core::AddSpace(core::FormatPattern(x, "0.00"), 12, 2) +
         core::AddSpace(core::FormatPattern(y, "0.00"), 12, 2);
}

void Split_Xy_List(std::string_view row, std::string& x, std::string& y) {
  // Columns 4 and 16 follow from the widths 3 and 12 in Make_Xy_List (3 + 1, 3 + 12 + 1), so the
  // two functions must change together.
  core::LstToTxt(row, x, 4, 12);
  core::LstToTxt(row, y, 16, 12);
}

int LivePointSlot(const core::SuperstructureGeometry& g, int ordinal) {
  int n = 0;
  const int slots = std::min(g.pointCount, static_cast<int>(g.points.size()));
  for (int i = 0; i < slots; ++i) {
    // Ordinals start at 1: with ids 1, -999, 2, ordinal 2 gives slot 2 and ordinal 0 gives -1.
    if (g.points[i].pointId >= 1 && ++n == ordinal) return i;
  }
  return -1;
}

std::string BlockNameOf(std::string_view text) { return core::TrimBlanks(text); }

namespace {

// Letter case ignored for the ASCII letters; other characters compare as they are.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

}  // namespace

int DuplicateBlockName(const core::SuperstructureGeometry& g, std::string_view name, int except) {
  const std::string wanted = BlockNameOf(name);
  const int slots = std::min(g.blockCount, static_cast<int>(g.blocks.size()));
  for (int i = 0; i < slots; ++i) {
    // Skipping except keeps a block from clashing with itself; -1 excludes none.
    if (i == except || g.blocks[i].blockId < 1) continue;
    if (same_name(BlockNameOf(g.blocks[i].blockName), wanted)) return i;
  }
  return -1;
}

}  // namespace krq::figures
