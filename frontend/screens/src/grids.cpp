/*
 * Moves data between the project's input tables and the editable grids for external forces, pipe
 * sheet piles and soil layers. A fill sizes an empty grid, lays its columns and writes the stored
 * rows as text with the exact numbers kept behind them. The matching read closes an open editor,
 * drops empty rows and packs the rest into the first slots of the table, resetting the slots left
 * over. List texts and stored codes are translated through shared arrays, so a fill and its read
 * depend on the same order of entries.
 */
#include "krq/screens/grids.hpp"

#include <algorithm>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/core/value_checks.hpp"

namespace krq::win {

namespace {

// The pattern passed here has to agree with the format of the cell's column: the grid formats
// typed numbers with that one, and a differing pattern would show loaded and typed values in two
// styles.
QString fmt(double v, const char* pattern) { return QString::fromStdString(core::FormatPattern(v, pattern)); }

// The common first steps of every fill: no painting, an empty grid of the kind's size
// with its fixed header row and "No" column.
void begin_fill(InputGrid& grid, int rows, int columns) {
  // Painting stays off after this helper returns; the fill that called it must end with
  // set_redraw(true), or the grid stays frozen.
  grid.set_redraw(false);
  // Ends an open edit and shows hidden columns again. Lists, lock rules and the row fault of the
  // previous fill go with the old layout, so each fill sets its own after this helper.
  grid.clear();
  // The row count includes the header row: 11 rows give 10 rows for data.
  grid.set_size(rows, columns);
  // Heights and widths are in twips, 1440 to the inch: 800 comes to 53 pixels at 96 dpi.
  grid.set_header_height(800);
}

// One column as a fill describes it. A column that has a format takes numbers only and is aligned
// right; a column without one holds text.
struct ColumnSpec {
  const char* header;
  int width;
  const char* format;
};

// The grid must already have its size, because headers and formats for columns outside the layout
// are ignored. The array must hold at least count entries.
void lay_columns(InputGrid& grid, const ColumnSpec* specs, int count) {
  for (int c = 0; c < count; ++c) {
    grid.set_column_width(c, specs[c].width);
    grid.set_header(c, QString::fromUtf8(specs[c].header));
    grid.set_column_format(c, QString::fromUtf8(specs[c].format));
  }
}

// A text cut to n characters, held without its outer blanks.
std::string cut_text(const QString& text, int n) {
  // The cut comes before the trim, so leading blanks use up part of the n characters. The limit
  // counts characters of the QString, not bytes: the UTF-8 result can be longer than n bytes.
  return core::TrimBlanks(text.left(n).toStdString());
}

}  // namespace

// Shows the forces of one load case. The case index must be valid for the table, since it is used
// as the first subscript of its arrays without a check.
void FillExtForceGrid(InputGrid& grid, int case_index, const core::ExternalForceTable& table) {
  static const ColumnSpec kColumns[] = {
      {"No", 500, ""},
      {"外力名称", 3000, ""},
      {"鉛直力Ｖ(kN/m)", 900, "#0.000"},
      {"鉛直力作用位置Ｘ(m)", 900, "#0.000"},
      {"水平力Ｈ(kN/m)", 900, "#0.000"},
      {"水平力作用位置Ｙ(m)", 900, "#0.000"},
  };
  const auto k = static_cast<std::size_t>(case_index);
  // An older table may hold more rows than the grid's three: it gets a row for each.
  const int count = std::clamp(table.forceCount[k], 0, core::kForceRows);
  // One header row plus at least three data rows: a count of 2 gives 4 grid rows, a count of 5
  // gives 6.
  begin_fill(grid, 1 + std::max(3, count), 6);
  lay_columns(grid, kColumns, 6);
  for (int i = 0; i < count; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const double v[] = {table.forceV[k][r], table.forceX[k][r], table.forceH[k][r], table.forceY[k][r]};
    QStringList cells{QString::number(i + 1), QString::fromStdString(table.forceName[k][r])};
    for (double x : v) cells << fmt(x, "#0.000");
    const int row = grid.fixed_rows() + i;
    // The text goes in before the numbers, because set_row_text discards the exact values of the
    // cells it writes. Afterwards a force of 1.23456 shows three decimals but reads back as
    // 1.23456.
    grid.set_row_text(row, cells.join(QLatin1Char('\t')));
    for (int c = 0; c < 4; ++c) grid.set_cell_value(row, 2 + c, v[c]);
  }
  // A force row needs a force: a vertical or a horizontal one.
  grid.set_row_fault([&grid](int row) {
    // Columns 2 and 4 are the vertical and the horizontal force. A row with 0 and 5 passes, a row
    // with a name and two zeros is marked; wholly empty rows are left out by the grid before this
    // is asked.
    return std::fabs(grid.cell_number(row, 2)) < 0.001 && std::fabs(grid.cell_number(row, 4)) < 0.001;
  });
  grid.set_redraw(true);
}

// Stores the grid's rows as the forces of one case, closing the gaps. With rows 1 and 3 filled and
// row 2 empty, they land in slots 0 and 1 and the count becomes 2.
void ReadExtForceGrid(InputGrid& grid, int case_index, core::ExternalForceTable& table) {
  // Commits the text still being typed; otherwise the cell would be read with its old content.
  grid.end_edit();
  const auto k = static_cast<std::size_t>(case_index);
  const int rows = std::min(grid.rows() - grid.fixed_rows(), core::kForceRows);
  int count = 0;
  for (int i = 0; i < rows; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Slot i is cleared before row i is read. The write position never runs ahead of i, so this
    // cannot wipe a row that was already packed.
    table.forceName[k][s].clear();
    table.forceV[k][s] = table.forceX[k][s] = table.forceH[k][s] = table.forceY[k][s] = 0;
    const int row = grid.fixed_rows() + i;
    // Only a wholly empty row is dropped; a row without forces stays for the check
    // before a run to name.
    if (grid.row_empty(row)) continue;
    const double v = grid.cell_number(row, 2);
    const double h = grid.cell_number(row, 4);
    const auto t = static_cast<std::size_t>(count);
    table.forceName[k][t] = cut_text(grid.cell_text(row, 1), 33);
    table.forceV[k][t] = v;
    table.forceX[k][t] = grid.cell_number(row, 3);
    table.forceH[k][t] = h;
    table.forceY[k][t] = grid.cell_number(row, 5);
    ++count;
  }
  // Slots beyond the grid's rows hold nothing any more.
  for (int i = rows; i < core::kForceRows; ++i) {
    const auto s = static_cast<std::size_t>(i);
    table.forceName[k][s].clear();
    table.forceV[k][s] = table.forceX[k][s] = table.forceH[k][s] = table.forceY[k][s] = 0;
  }
  // Set last, from the rows that were kept; slots from this count on are cleared.
  table.forceCount[k] = count;
}

// ---------------------------------------------------------------------------------------

const char* const kJointTexts[6] = {
    "二港湾型(L-T型) [L-65×65×8]",   "二港湾型(L-T型) [L-75×75×9]",
    "二港湾型(L-T型) [L-100×75×10]", "パイプ型(P-T型) [φ165.2×t9.0]",
    "パイプ型(P-P型) [φ165.2×t11.0]", "継手有効間隔入力"};
// Runs parallel to kJointTexts: the text at a position stands for the code at the same position,
// so the second text is stored as 4. The texts follow the order of the list, the codes do not, and
// a change to one array must be made in the other.
const int kJointCodes[6] = {1, 4, 5, 2, 3, 0};
// The position in this array is the stored soil kind: 0 for the first text, 1 for the second.
const char* const kSoilKindTexts[2] = {"砂質土", "粘性土"};
// Stored as the position plus 1, so 支持層 at position 2 is saved as 3.
const char* const kNegativeFrictionTexts[3] = {"作用しない", "作用する", "支持層"};
// Stored as the position plus 1. The soil code also relies on positions 0 and 4, the methods for
// which kh and E0 are typed, so entries cannot be reordered freely.
const char* const kKMethodTexts[6] = {"直接入力", "k=1500N", "N→kh図", "道示 N→k", "道示 E0→k", "粘土 qu→k"};

namespace {

// Builds the form that set_dropdown splits again at the bar, so no entry may contain that
// character.
QString joined(const char* const* texts, int n) {
  QStringList list;
  for (int i = 0; i < n; ++i) list << QString::fromUtf8(texts[i]);
  return list.join(QLatin1Char('|'));
}

// The text of a joint code; a code without one shows the text of code 1, which is what
// the read-back stores for it.
QString joint_text(int code) {
  for (int i = 0; i < 6; ++i) {
    if (kJointCodes[i] == code) return QString::fromUtf8(kJointTexts[i]);
  }
  return QString::fromUtf8(kJointTexts[0]);
}

// The reverse of joint_text, by exact match. An empty cell or a text outside the list gives code
// 1.
int joint_code(const QString& text) {
  for (int i = 0; i < 6; ++i) {
    if (text == QString::fromUtf8(kJointTexts[i])) return kJointCodes[i];
  }
  return 1;
}

// Fills the cells of one row and keeps the exact value behind each number cell.
void put_row(InputGrid& grid, int row, const QStringList& cells, const std::vector<std::pair<int, double>>& exact) {
  // The row text must come first, as writing it drops the exact values that the loop then sets.
  grid.set_row_text(row, cells.join(QLatin1Char('\t')));
  for (const auto& [column, value] : exact) grid.set_cell_value(row, column, value);
}

}  // namespace

void FillPipeSheetPileGrid(InputGrid& grid, const core::FrontSheetPile& pile) {
  static const ColumnSpec kColumns[] = {
      {"No", 500, ""},
      {"外径 (mm)", 900, "#0.0"},
      {"厚さ (mm)", 900, "#0.0"},
      {"矢板の継手", 3000, ""},
      {"継手の有効間隔 (mm)", 900, "#0.0"},
      {"断面二次ﾓｰﾒﾝﾄ(cm4/m)", 1400, "#0"},
      {"断面係数(cm3/m)", 1400, "#0"},
      {"断面積(cm2/m)", 1400, "#0.0"},
  };
  const int count = std::clamp(pile.pipeCount, 0, core::kSheetPipeRows);
  // At least ten data rows are offered, so that new pipes can be typed below the stored ones.
  begin_fill(grid, 1 + std::max(10, count), 8);
  lay_columns(grid, kColumns, 8);
  grid.set_dropdown(3, joined(kJointTexts, 6));
  // The spacing is typed only for "継手有効間隔入力"; the standard joints carry their own.
  for (int i = 0; i < 5; ++i) grid.add_lock_rule(4, 3, QString::fromUtf8(kJointTexts[i]));
  for (int i = 0; i < count; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const QStringList cells{QString::number(i + 1),
                            fmt(pile.pipeDiameter[r], "#0.0"),
                            fmt(pile.pipeThickness[r], "#0.0"),
                            joint_text(pile.pipeJoint[r]),
                            fmt(pile.pipeJointSpacing[r], "#0.0"),
                            fmt(pile.pipeI[r], "#0"),
                            fmt(pile.pipeZ[r], "#0"),
                            fmt(pile.pipeA[r], "#0.0")};
    // Column 3 has no exact value because the joint is a text from the list.
    put_row(grid, grid.fixed_rows() + i, cells,
            {{1, pile.pipeDiameter[r]}, {2, pile.pipeThickness[r]}, {4, pile.pipeJointSpacing[r]},
             {5, pile.pipeI[r]}, {6, pile.pipeZ[r]}, {7, pile.pipeA[r]}});
  }
  grid.set_row_fault([&grid](int row) {
    const double d = grid.cell_number(row, 1), t = grid.cell_number(row, 2);
    // The wall on both sides must leave a hollow: 165.2 with 9.0 passes since 18.0 is smaller,
    // while 20 with 10 is marked because nothing would remain inside.
    return d < 0.001 || t < 0.001 || 2 * t >= d;
  });
  grid.set_redraw(true);
}

// Packs the filled rows as ReadExtForceGrid does. The spacing is stored as its cell holds it even
// where the joint locks that cell.
void ReadPipeSheetPileGrid(InputGrid& grid, core::FrontSheetPile& pile) {
  grid.end_edit();
  const int rows = std::min(grid.rows() - grid.fixed_rows(), core::kSheetPipeRows);
  auto reset = [&pile](std::size_t s) {
    // An unused slot gets joint code 1, the same code that joint_code gives an empty cell; 0 would
    // mean a typed spacing.
    pile.pipeJoint[s] = 1;
    pile.pipeDiameter[s] = pile.pipeThickness[s] = pile.pipeJointSpacing[s] = 0;
    pile.pipeI[s] = pile.pipeZ[s] = pile.pipeA[s] = 0;
  };
  int count = 0;
  for (int i = 0; i < rows; ++i) {
    // Cleared before the row is tested, so an emptied row leaves nothing behind in its slot.
    reset(static_cast<std::size_t>(i));
    const int row = grid.fixed_rows() + i;
    if (grid.row_empty(row)) continue;
    const double d = grid.cell_number(row, 1);
    const double t = grid.cell_number(row, 2);
    const auto k = static_cast<std::size_t>(count++);
    pile.pipeDiameter[k] = d;
    pile.pipeThickness[k] = t;
    pile.pipeJoint[k] = joint_code(grid.cell_text(row, 3));
    pile.pipeJointSpacing[k] = grid.cell_number(row, 4);
    pile.pipeI[k] = grid.cell_number(row, 5);
    pile.pipeZ[k] = grid.cell_number(row, 6);
    pile.pipeA[k] = grid.cell_number(row, 7);
  }
  for (int i = rows; i < core::kSheetPipeRows; ++i) reset(static_cast<std::size_t>(i));
  pile.pipeCount = count;
}

// ---------------------------------------------------------------------------------------

namespace {

// Friction and K method fall back to 1, because their codes start there; the soil kind starts at
// 0.
void reset_soil_slot(core::SoilLayerTable& t, std::size_t s) {
  t.topLevel[s] = t.gammaT[s] = t.gammaSat[s] = t.phi[s] = t.c0[s] = t.cohesionGradient[s] = 0;
  t.nValue[s] = t.kh[s] = t.e0[s] = 0;
  t.soilKind[s] = 0;
  t.negativeFriction[s] = 1;
  t.kMethod[s] = 1;
}

// Gives -1 for a text outside the list, an empty cell included; each caller picks its own
// fallback.
int index_of(const QString& text, const char* const* texts, int n) {
  for (int i = 0; i < n; ++i) {
    if (text == QString::fromUtf8(texts[i])) return i;
  }
  return -1;
}

// One grid row into slot k of a soil table, as the project stores it: the cells that
// its soil kind and K method do not use are stored as 0.
void read_soil_row(InputGrid& grid, int row, core::SoilLayerTable& t, std::size_t k) {
  t.topLevel[k] = grid.cell_number(row, 1);
  // Anything but the second text, an empty cell included, counts as kind 0.
  t.soilKind[k] = index_of(grid.cell_text(row, 2), kSoilKindTexts, 2) == 1 ? 1 : 0;
  t.gammaT[k] = grid.cell_number(row, 3);
  t.gammaSat[k] = grid.cell_number(row, 4);
  // The soil kind was stored just above and decides which strength cells count: cohesion and its
  // gradient for kind 1, the friction angle otherwise.
  if (t.soilKind[k] == 1) {
    t.phi[k] = 0;
    t.c0[k] = grid.cell_number(row, 6);
    t.cohesionGradient[k] = grid.cell_number(row, 7);
  } else {
    t.phi[k] = grid.cell_number(row, 5);
    t.c0[k] = t.cohesionGradient[k] = 0;
  }
  const int nf = index_of(grid.cell_text(row, 8), kNegativeFrictionTexts, 3);
  t.negativeFriction[k] = nf >= 0 ? nf + 1 : 1;
  // A row without a method takes 直接入力, the method its cells are shown under.
  const int km = std::max(0, index_of(grid.cell_text(row, 9), kKMethodTexts, 6));
  t.kMethod[k] = km + 1;
  t.nValue[k] = grid.cell_number(row, 10);
  // The N value above is kept under each method, kh only at position 0 and E0 only at position 4.
  // For 道示 E0→k, km is 4, the stored method 5, kh 0 and E0 the cell's number.
  t.kh[k] = km == 0 ? grid.cell_number(row, 11) : 0;
  t.e0[k] = km == 4 ? grid.cell_number(row, 12) : 0;
}

}  // namespace

// Shows a soil table in 13 columns. The grid index changes only which columns are visible; the
// cells are filled alike.
void FillSoilGrid(InputGrid& grid, const core::SoilLayerTable& t, int grid_index) {
  static const ColumnSpec kColumns[] = {
      {"No", 500, ""},
      {"層上限の標高(m)", 900, "#0.00"},
      {"土質", 700, ""},
      {"単位体積重量[湿潤](kN/m3)", 1200, "#0.000"},
      {"単位体積重量[飽和](kN/m3)", 1200, "#0.000"},
      {"内部摩擦角(度)", 800, "#0.0"},
      {"粘着基準面での粘着力 C0(kN/m2)", 1200, "#0.000"},
      {"粘着勾配　K", 1200, "#0.000"},
      {"負の周面摩擦", 1200, ""},
      {"K値計算方法", 1100, ""},
      {" N値  (回)", 700, "#0.0"},
      {"地盤反力係数 kh(kN/m3)", 1300, "#0.0"},
      {"変形係数 E0(kN/m2)", 1300, "#0.0"},
  };
  const int count = std::clamp(t.layerCount, 0, core::kSoilLayerSlots);
  begin_fill(grid, 1 + std::max(15, count), 13);
  lay_columns(grid, kColumns, 13);
  grid.set_dropdown(2, joined(kSoilKindTexts, 2));
  grid.set_dropdown(8, joined(kNegativeFrictionTexts, 3));
  grid.set_dropdown(9, joined(kKMethodTexts, 6));
  // The friction angle is locked for cohesive soil, the two cohesion columns for sandy soil. Until
  // a soil kind is chosen no rule matches and all three stay open.
  grid.add_lock_rule(5, 2, QString::fromUtf8(kSoilKindTexts[1]));
  grid.add_lock_rule(6, 2, QString::fromUtf8(kSoilKindTexts[0]));
  grid.add_lock_rule(7, 2, QString::fromUtf8(kSoilKindTexts[0]));
  for (int m = 0; m < 6; ++m) {
    const QString method = QString::fromUtf8(kKMethodTexts[m]);
    if (m != 0) grid.add_lock_rule(11, 9, method);  // kh typed only under 直接入力
    if (m != 4) grid.add_lock_rule(12, 9, method);  // E0 typed only under 道示 E0→k
  }
  // Columns 8 to 12 are hidden for grid index 1 but still filled, as ReadSoilGrid reads hidden
  // cells too and would otherwise store defaults over the project's values.
  for (int c = 8; c <= 12; ++c) grid.set_column_visible(c, grid_index != 1);
  for (int i = 0; i < count; ++i) {
    const auto r = static_cast<std::size_t>(i);
    // Both codes are stored from 1 while the texts count from 0: friction code 3 shows the text at
    // position 2.
    const int nf = t.negativeFriction[r];
    const int km = t.kMethod[r];
    // Codes without a list text show the text that the read-back stores for them.
    const QStringList cells{QString::number(i + 1),
                            fmt(t.topLevel[r], "#0.00"),
                            QString::fromUtf8(kSoilKindTexts[t.soilKind[r] != 0 ? 1 : 0]),
                            fmt(t.gammaT[r], "#0.000"),
                            fmt(t.gammaSat[r], "#0.000"),
                            fmt(t.phi[r], "#0.0"),
                            fmt(t.c0[r], "#0.000"),
                            fmt(t.cohesionGradient[r], "#0.000"),
                            QString::fromUtf8(kNegativeFrictionTexts[nf >= 1 && nf <= 3 ? nf - 1 : 0]),
                            QString::fromUtf8(kKMethodTexts[km >= 1 && km <= 6 ? km - 1 : 0]),
                            fmt(t.nValue[r], "#0.0"),
                            fmt(t.kh[r], "#0.0"),
                            fmt(t.e0[r], "#0.0")};
    put_row(grid, grid.fixed_rows() + i, cells,
            {{1, t.topLevel[r]}, {3, t.gammaT[r]}, {4, t.gammaSat[r]}, {5, t.phi[r]}, {6, t.c0[r]},
             {7, t.cohesionGradient[r]}, {10, t.nValue[r]}, {11, t.kh[r]}, {12, t.e0[r]}});
  }
  // A row is marked by the rule the check before a run refuses soil rows by, on the row
  // as it would be stored.
  grid.set_row_fault([&grid](int row) {
    // The grid asks for this while it paints the row's number cell, so the row goes into a local
    // one-slot trial and the project's table stays untouched.
    core::SoilLayerTable one;
    reset_soil_slot(one, 0);
    read_soil_row(grid, row, one, 0);
    return !core::soil_row_refusals(one, 0, "").empty();
  });
  grid.set_redraw(true);
}

// Packs the filled rows into the first slots. In a grid with hidden columns, a row whose visible
// cells are all blank is dropped along with its hidden values.
void ReadSoilGrid(InputGrid& grid, core::SoilLayerTable& t) {
  grid.end_edit();
  const int rows = std::min(grid.rows() - grid.fixed_rows(), core::kSoilLayerSlots);
  int count = 0;
  for (int i = 0; i < rows; ++i) {
    reset_soil_slot(t, static_cast<std::size_t>(i));
    const int row = grid.fixed_rows() + i;
    if (grid.row_empty(row)) continue;
    // The count advances only for a kept row, so it stays at or below i and the row lands in a
    // slot that this loop has already reset.
    read_soil_row(grid, row, t, static_cast<std::size_t>(count++));
  }
  for (int i = rows; i < core::kSoilLayerSlots; ++i) reset_soil_slot(t, static_cast<std::size_t>(i));
  t.layerCount = count;
}

}  // namespace krq::win
