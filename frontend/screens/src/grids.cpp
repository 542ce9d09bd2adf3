#include "krq/screens/grids.hpp"

#include <algorithm>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"

namespace krq::win {

namespace {

QString fmt(double v, const char* pattern) { return QString::fromStdString(core::FormatPattern(v, pattern)); }

// The common first steps of every fill: no painting, an empty grid of the kind's size
// with its fixed header row and "No" column.
void begin_fill(InputGrid& grid, int rows, int columns) {
  grid.set_redraw(false);
  grid.clear();
  grid.set_size(rows, columns);
  grid.set_header_height(800);
}

struct ColumnSpec {
  const char* header;
  int width;
  const char* format;
};

void lay_columns(InputGrid& grid, const ColumnSpec* specs, int count) {
  for (int c = 0; c < count; ++c) {
    grid.set_column_width(c, specs[c].width);
    grid.set_header(c, QString::fromUtf8(specs[c].header));
    grid.set_column_format(c, QString::fromUtf8(specs[c].format));
  }
}

// A text cut to n characters, held without its outer blanks.
std::string cut_text(const QString& text, int n) {
  return core::TrimBlanks(text.left(n).toStdString());
}

}  // namespace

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
  begin_fill(grid, 1 + std::max(3, count), 6);
  lay_columns(grid, kColumns, 6);
  for (int i = 0; i < count; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const double v[] = {table.forceV[k][r], table.forceX[k][r], table.forceH[k][r], table.forceY[k][r]};
    QStringList cells{QString::number(i + 1), QString::fromStdString(table.forceName[k][r])};
    for (double x : v) cells << fmt(x, "#0.000");
    const int row = grid.fixed_rows() + i;
    grid.set_row_text(row, cells.join(QLatin1Char('\t')));
    for (int c = 0; c < 4; ++c) grid.set_cell_value(row, 2 + c, v[c]);
  }
  grid.set_redraw(true);
}

void ReadExtForceGrid(InputGrid& grid, int case_index, core::ExternalForceTable& table) {
  grid.end_edit();
  const auto k = static_cast<std::size_t>(case_index);
  const int rows = std::min(grid.rows() - grid.fixed_rows(), core::kForceRows);
  int count = 0;
  for (int i = 0; i < rows; ++i) {
    const auto s = static_cast<std::size_t>(i);
    table.forceName[k][s].clear();
    table.forceV[k][s] = table.forceX[k][s] = table.forceH[k][s] = table.forceY[k][s] = 0;
    const int row = grid.fixed_rows() + i;
    const double v = grid.cell_number(row, 2);
    const double h = grid.cell_number(row, 4);
    // Uplift and seaward forces count as well as downward and landward ones.
    if (std::fabs(v) < 0.001 && std::fabs(h) < 0.001) continue;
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
  table.forceCount[k] = count;
}

}  // namespace krq::win
