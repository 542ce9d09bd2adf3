// The virtual seabed taken without anyone to ask, end to end: the reference project with
// the natural layer at the design seabed made a clay (φ 0) on both sides. With a cohesion
// of 35 kN/m2 the passive 2c = 70 just exceeds the active at the clay top, the active
// dominates again below it, and the passive holds for good only in the dense sand below
// -18: three balance levels a case. krq_run must name them and take the one an engineer
// takes, worked here from the pressures the earth-pressure program hands on; and one
// kN/m2 of cohesion must not turn the wall's verdict around.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chain_support.hpp"

namespace krq::win {
namespace {

namespace fs = std::filesystem;
using chain::app;
using chain::ChainRun;
using chain::data_lines;

struct Row {
  double top, bottom, p_top, p_bottom;
};
struct CaseTables {
  std::vector<Row> active, passive;
  double virtual_seabed = 0;
};

// GAIRYOK.DAT of the free-earth-support method: a switch line, then per case the other
// forces, the active and passive rows, the two reaction tables, the moment rows (two
// lines each), their totals and the virtual-seabed line (its level last).
std::vector<CaseTables> read_tables(const fs::path& file, int cases) {
  const auto lines = data_lines(file);
  std::size_t i = 1;
  auto rows = [&](std::vector<Row>* into) {
    const int n = static_cast<int>(lines.at(i++).at(0));
    for (int k = 0; k < n; ++k) {
      const auto& l = lines.at(i++);
      if (into) into->push_back({l.at(0), l.at(1), l.at(2), l.at(3)});
    }
  };
  std::vector<CaseTables> out(static_cast<std::size_t>(cases));
  for (auto& c : out) {
    const int forces = static_cast<int>(lines.at(i++).at(0));
    i += static_cast<std::size_t>(forces);
    rows(&c.active);
    rows(&c.passive);
    rows(nullptr);
    rows(nullptr);
    const int n = static_cast<int>(lines.at(i++).at(0));
    i += 2 * static_cast<std::size_t>(n) + 1;
    c.virtual_seabed = lines.at(i++).back();
  }
  return out;
}

// The active row that shares the passive row's levels (below the seabed they run row for
// row).
const Row& active_at(const CaseTables& c, const Row& p) {
  for (const Row& a : c.active) {
    if (std::fabs(a.top - p.top) < 1e-6) return a;
  }
  ADD_FAILURE() << "no active row at " << p.top;
  return c.active.front();
}

// Every level where passive − active changes sign, from the seabed down: at a boundary
// (above the seabed nothing resists) and inside a row, on the straight lines.
std::vector<double> balance_levels(const CaseTables& c) {
  std::vector<double> out;
  double above = -1;  // sign of passive − active at the end above
  for (const Row& p : c.passive) {
    const Row& a = active_at(c, p);
    const double top = p.p_top - a.p_top, bottom = p.p_bottom - a.p_bottom;
    if ((above < 0) != (top < 0)) out.push_back(p.top);
    if ((top < 0) != (bottom < 0)) out.push_back(p.top - (p.top - p.bottom) * top / (top - bottom));
    above = bottom;
  }
  return out;
}

// The engineer's support, found from the foot upward: the rows where the passive holds at
// least the active at both ends are climbed until one falls short; it falls short at its
// bottom (the support is the boundary below it) or at its top (the crossing inside).
double engineers_level(const CaseTables& c) {
  for (std::size_t j = c.passive.size(); j-- > 0;) {
    const Row& p = c.passive[j];
    const Row& a = active_at(c, p);
    const double top = p.p_top - a.p_top, bottom = p.p_bottom - a.p_bottom;
    if (bottom < 0) return p.bottom;
    if (top < 0) return p.top - (p.top - p.bottom) * top / (top - bottom);
  }
  return c.passive.front().top;  // it holds from the seabed itself
}

std::string fixed3(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// The numbers of the line of krq_run's text that starts with the caption.
std::vector<double> numbers_after(const std::string& text, const std::string& caption) {
  const auto at = text.find("  " + caption);
  if (at == std::string::npos) return {};
  const auto end = text.find('\n', at);
  std::string line = text.substr(at + 2 + caption.size(), end - at - 2 - caption.size());
  std::vector<double> out;
  const char* s = line.c_str();
  while (*s) {
    char* e = nullptr;
    const double v = std::strtod(s, &e);
    if (e != s) {
      out.push_back(v);
      s = e;
    } else {
      ++s;
    }
  }
  return out;
}

void clay_at_the_seabed(core::ProjectData& p, double c) {
  // Land side: the layer from -10 (the second); sea side: the first, from the seabed.
  for (auto* t : {&p.soil.soil1, &p.soil.soil2}) {
    const int k = t == &p.soil.soil1 ? 1 : 0;
    ASSERT_DOUBLE_EQ(t->topLevel[k], -10.0);
    t->soilKind[k] = 1;
    t->phi[k] = 0;
    t->c0[k] = c;
  }
}

TEST(VirtualSeabedChoice, KrqRunNamesTheCandidatesAndTakesTheEngineersOne) {
  app();
  ChainRun r35("clay35", [](core::ProjectData& p) { clay_at_the_seabed(p, 35); });
  ASSERT_EQ(r35.exit_code(), 0) << r35.err();
  const auto tables = read_tables(r35.dir() / "GAIRYOK.DAT", 2);
  const char* case_names[] = {"常時", "地震時"};
  for (int ci = 0; ci < 2; ++ci) {
    SCOPED_TRACE(case_names[ci]);
    const CaseTables& c = tables[static_cast<std::size_t>(ci)];
    const std::vector<double> levels = balance_levels(c);
    ASSERT_EQ(levels.size(), 3u);
    // The clay top balances first: 2c = 70 against the active there.
    EXPECT_NEAR(levels[0], -10.0, 1e-6);
    const double hand = engineers_level(c);
    EXPECT_NEAR(hand, -18.0, 1e-6) << "the passive of the clay stays below the active to -18";
    EXPECT_NEAR(c.virtual_seabed, hand, 0.0005);
    std::string line = std::string("GORVANT: ") + case_names[ci] + " 仮想海底面: candidates ";
    for (std::size_t k = 0; k < levels.size(); ++k) line += (k ? ", " : "") + fixed3(levels[k]);
    line += "; taken " + fixed3(hand) + " (no display; the deepest below which the passive "
                                        "pressure stays at least the active)\n";
    EXPECT_NE(r35.out().find(line), std::string::npos) << "expected in krq_run's output:\n"
                                                       << line << "got:\n" << r35.out();
  }
  const auto normal_line = r35.out().find("GORVANT: 常時");
  const auto seismic_line = r35.out().find("GORVANT: 地震時");
  EXPECT_LT(normal_line, seismic_line) << "one line a case, the normal case first";
  EXPECT_EQ(r35.out().find("GORVANT", normal_line + 1), seismic_line);
  EXPECT_EQ(r35.out().find("GORVANT", seismic_line + 1), std::string::npos);

  // One kN/m2 less: the seismic case balances once only, at -18. The wall's stresses are
  // those of nearly the same ground, not of a support at the clay top.
  ChainRun r34("clay34", [](core::ProjectData& p) { clay_at_the_seabed(p, 34); });
  ASSERT_EQ(r34.exit_code(), 0) << r34.err();
  const auto tables34 = read_tables(r34.dir() / "GAIRYOK.DAT", 2);
  EXPECT_EQ(balance_levels(tables34[1]).size(), 1u);
  EXPECT_NEAR(tables34[1].virtual_seabed, -18.0, 1e-6);
  const auto s35 = numbers_after(r35.out(), "発生応力(N/mm2)");
  const auto s34 = numbers_after(r34.out(), "発生応力(N/mm2)");
  ASSERT_EQ(s35.size(), 4u) << r35.out();
  ASSERT_EQ(s34.size(), 4u) << r34.out();
  // A cohesion 3 % higher lowers the clay's active and raises its passive by 2 kN/m2 each
  // over 8 m: the wall's stress moves by a few per cent (a support at the clay top took it
  // to under a third).
  for (std::size_t k : {0u, 2u}) {
    SCOPED_TRACE(k == 0 ? "normal" : "seismic");
    EXPECT_NEAR(s35[k], s34[k], 0.05 * s34[k]);
  }
}

}  // namespace
}  // namespace krq::win
