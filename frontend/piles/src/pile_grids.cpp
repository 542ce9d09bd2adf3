#include "krq/piles/pile_grids.hpp"

#include <algorithm>

#include "krq/core/number_text.hpp"
#include "krq/piles/rules_piles.hpp"

namespace krq::win {

namespace {

constexpr int kGridZeroDataRows = 7;

QString fmt(double v, const char* pattern) { return QString::fromStdString(core::FormatPattern(v, pattern)); }

const char* const kPatterns[piles::kPileGridColumns] = {
    "", "#0.00", "#0.00", "#0.0", "#0.0", "", "#0.0", "", "#0.00", "#0.0", "", "#0.00", "#0.00",
    "#0.000000", "#0.00", "#0.000000", "#0.0", "#0.0", "#0.00", "#0.0", "#0.0", "#0.0", "#0.0", "#0.00", "#0.0"};

const char* const kMaterials = "SKK400|SKK490";
const char* const kHeadMethods = "従来|ｽﾘｯﾌﾟﾚｲﾔ";

QString material_text(int code) {
  return code == 1 ? QStringLiteral("SKK400") : code == 2 ? QStringLiteral("SKK490") : QString();
}
QString head_method_text(int code) {
  return code == 0 ? QString::fromUtf8("従来") : code == 1 ? QString::fromUtf8("ｽﾘｯﾌﾟﾚｲﾔ") : QString();
}

// The value a numeric column carries, of pile slot s.
double* value_of(core::PileConditions& p, int column, std::size_t s) {
  switch (column) {
    case 1: return &p.pileDistance[s];
    case 2: return &p.pileLength[s];
    case 3: return &p.pileDiameter[s];
    case 4: return &p.pileThickness1[s];
    case 6: return &p.pileThickness2[s];
    case 8: return &p.pileThicknessChange[s];
    case 9: return &p.pileBatter[s];
    case 11: return &p.embedLength[s];
    case 12: return &p.pushEffectiveDepth[s];
    case 13: return &p.pw[s];
    case 14: return &p.pullEffectiveDepth[s];
    case 15: return &p.pw2[s];
    case 16: return &p.bearingN[0][s];
    case 17: return &p.bearingN[1][s];
    case 18: return &p.bearingA[s];
    case 19: return &p.bearingN[2][s];
    case 20: return &p.bearingN[3][s];
    case 21: return &p.bearingN[4][s];
    case 22: return &p.bearingQu[0][s];
    case 23: return &p.bearingEta[s];
    case 24: return &p.bearingN[5][s];
    default: return nullptr;
  }
}

double value_of(const core::PileConditions& p, int column, std::size_t s) {
  return *value_of(const_cast<core::PileConditions&>(p), column, s);
}

bool numeric(int column) { return column != 0 && column != 5 && column != 7 && column != 10; }

// Resets what the grids carry of one slot: the values 0, both materials SKK400, 工法
// 従来 and η 1 (a closed end).
void reset_slot(core::PileConditions& p, std::size_t s) {
  for (int c = 1; c < piles::kPileGridColumns; ++c) {
    if (numeric(c)) *value_of(p, c, s) = 0;
  }
  p.bearingEta[s] = 1;
  p.pileMaterial1[s] = 1;
  p.pileMaterial2[s] = 1;
  p.pileHeadMethod[s] = 0;
}

// What no grid carries moves with its pile: N[6..9] and qu[1..5].
void move_extras(core::PileConditions& to, std::size_t slot, const core::PileConditions& from, int source) {
  for (std::size_t n = 6; n < to.bearingN.size(); ++n) {
    to.bearingN[n][slot] = source < 0 ? 0 : from.bearingN[n][static_cast<std::size_t>(source)];
  }
  for (std::size_t q = 1; q < to.bearingQu.size(); ++q) {
    to.bearingQu[q][slot] = source < 0 ? 0 : from.bearingQu[q][static_cast<std::size_t>(source)];
  }
}

}  // namespace

void FillPileGrid(InputGrid& grid, int grid_index, int calc_method, int installation, int bored_tip,
                  const core::PileConditions& piles, std::vector<int>& row_slot) {
  const int count = std::clamp(piles.pipeCount, 0, core::kPileRows);
  // Grid 0 offers empty rows for new piles; a project with more piles than its seven rows
  // gets a row for each, so that a visit drops none.
  const int data_rows = grid_index == 0 ? std::max(kGridZeroDataRows, count) : count;
  grid.set_redraw(false);
  grid.clear();
  grid.set_size(1 + data_rows, piles::kPileGridColumns);
  // The long bearing headers wrap to four lines in the 1200-twip columns: a little more
  // than the usual 800 twips, so that their last line is not cut.
  grid.set_header_height(1000);
  for (int c = 0; c < piles::kPileGridColumns; ++c) {
    // Pw and Pw' show six decimals: they get the width of the bearing columns.
    const bool ratio = c == 13 || c == 15;
    grid.set_column_width(c, c == 0 ? 500 : c <= 15 && !ratio ? 900 : 1200);
    grid.set_header(c, QString::fromUtf8(piles::pile_grid_header(c, calc_method, grid_index)));
    grid.set_column_format(c, QString::fromUtf8(kPatterns[c]));
  }
  grid.set_dropdown(5, QString::fromUtf8(kMaterials));
  grid.set_dropdown(7, QString::fromUtf8(kMaterials));
  grid.set_dropdown(10, QString::fromUtf8(kHeadMethods));
  grid.setProperty("key", QStringLiteral("TanaKuiKokan"));
  const auto visible = piles::pile_grid_visible(grid_index, calc_method, installation, bored_tip);
  for (int c = 0; c < piles::kPileGridColumns; ++c) grid.set_column_visible(c, visible[static_cast<std::size_t>(c)]);
  grid.set_column_visible(10, false);
  row_slot.assign(static_cast<std::size_t>(data_rows), -1);
  // A row for a new pile has no label until the pile is taken and the grid filled again.
  for (int r = count; r < data_rows; ++r) grid.set_row_text(grid.fixed_rows() + r, QString());
  for (int k = 0; k < count; ++k) {
    const auto s = static_cast<std::size_t>(k);
    QStringList cells;
    for (int c = 0; c < piles::kPileGridColumns; ++c) {
      if (c == 0) {
        cells << QStringLiteral("P%1").arg(k + 1);
      } else if (c == 5) {
        cells << material_text(piles.pileMaterial1[s]);
      } else if (c == 7) {
        cells << material_text(piles.pileMaterial2[s]);
      } else if (c == 10) {
        cells << head_method_text(piles.pileHeadMethod[s]);
      } else {
        cells << fmt(value_of(piles, c, s), kPatterns[c]);
      }
    }
    const int row = grid.fixed_rows() + k;
    grid.set_row_text(row, cells.join(QLatin1Char('\t')));
    // The cells keep the exact values: a visit rounds nothing.
    for (int c = 1; c < piles::kPileGridColumns; ++c) {
      if (numeric(c)) grid.set_cell_value(row, c, value_of(piles, c, s));
    }
    row_slot[s] = k;
  }
  // A pile needs its length, diameter and a wall thinner than its radius.
  grid.set_row_fault([&grid](int row) {
    const double d = grid.cell_number(row, 3), t = grid.cell_number(row, 4);
    return grid.cell_number(row, 2) <= 0 || d <= 0 || t <= 0 || 2 * t >= d;
  });
  grid.set_redraw(true);
}

void ReadPileGrid(InputGrid& grid, std::vector<int>& row_slot, core::PileConditions& piles) {
  grid.end_edit();
  const core::PileConditions before = piles;
  const int data_rows = grid.rows() - grid.fixed_rows();
  row_slot.resize(static_cast<std::size_t>(std::max(0, data_rows)), -1);
  int count = 0;
  for (int r = 0; r < data_rows && count < core::kPileRows; ++r) {
    const int row = grid.fixed_rows() + r;
    // Only a row left wholly empty is dropped: a pile with a value missing or impossible
    // stays, for the check before a run to name. The grids of the embedment and bearing
    // values show the same piles without their dimensions, which keep the pile there.
    bool dimensions_empty = true;
    for (int c = 1; c <= 4; ++c) dimensions_empty = dimensions_empty && grid.cell_text(row, c).trimmed().isEmpty();
    if (grid.row_empty(row) && dimensions_empty) {
      row_slot[static_cast<std::size_t>(r)] = -1;
      continue;
    }
    const auto s = static_cast<std::size_t>(count);
    reset_slot(piles, s);
    for (int c = 1; c < piles::kPileGridColumns; ++c) {
      if (numeric(c)) *value_of(piles, c, s) = grid.cell_number(row, c);
    }
    piles.pileMaterial1[s] = grid.cell_text(row, 5) == QStringLiteral("SKK490") ? 2 : 1;
    piles.pileMaterial2[s] = grid.cell_text(row, 7) == QStringLiteral("SKK490") ? 2 : 1;
    // Read like the materials: a visit keeps a slip-layer pile.
    piles.pileHeadMethod[s] = grid.cell_text(row, 10) == QString::fromUtf8("ｽﾘｯﾌﾟﾚｲﾔ") ? 1 : 0;
    move_extras(piles, s, before, row_slot[static_cast<std::size_t>(r)]);
    row_slot[static_cast<std::size_t>(r)] = count;
    ++count;
  }
  // Slots that held a pile before and hold none now are emptied; slots beyond are left
  // as the project holds them.
  for (int s = count; s < before.pipeCount && s < core::kPileRows; ++s) {
    reset_slot(piles, static_cast<std::size_t>(s));
    move_extras(piles, static_cast<std::size_t>(s), before, -1);
  }
  piles.pipeCount = count;
}

}  // namespace krq::win
