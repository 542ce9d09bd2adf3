// The embedment of the front wall and of the deck piles in the verdict, end to end: the
// reference project and variants of it run through the whole chain by krq_run, and the
// mark of each check is read where the engineer reads it: krq_run's text and verdict,
// the results dialog's tabs and the summary page (DQBL0000.PDT). The mark each variant must
// get is worked here from the earth pressures the earth-pressure program hands on: the
// moment balance of the free-earth-support method about the tie, the zero of the
// deflection angle of the deflection-curve method, and the depth 3/β of each pile row.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "krq/core/project_file.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/results/result_tabs.hpp"
#include "krq/screens/ui_services.hpp"
#include "krq/win/results_dialog.hpp"
#include "chain_support.hpp"

namespace krq::win {
namespace {

namespace fs = std::filesystem;
using chain::app;
using chain::ChainRun;
using chain::data_lines;
using chain::RecordingUi;
using chain::save_shot;

// A pressure row between two levels, intensity linear between them (kN/m2).
struct Row {
  double top, bottom, p_top, p_bottom;
};

// The loads of one case as the earth-pressure program hands them on: the active and the
// passive rows, and under the deflection-curve method the net rows of the wall.
struct CaseLoads {
  std::vector<Row> active, passive, net;
};

// GAIRYOK.DAT read by its layout: a switch line, then per case the other forces, the
// active and the passive rows, then the block of the method.
std::vector<CaseLoads> read_loads(const fs::path& file, int cases, bool fes) {
  const auto lines = data_lines(file);
  std::size_t i = 1;
  auto rows = [&](std::vector<Row>* into, std::size_t width) {
    const int n = static_cast<int>(lines.at(i++).at(0));
    for (int k = 0; k < n; ++k) {
      const auto& l = lines.at(i++);
      EXPECT_GE(l.size(), width);
      if (into) into->push_back({l[0], l[1], l[2], l[3]});
    }
  };
  std::vector<CaseLoads> out(static_cast<std::size_t>(cases));
  for (auto& c : out) {
    const int forces = static_cast<int>(lines.at(i++).at(0));
    EXPECT_EQ(forces, 0);
    rows(&c.active, 6);
    rows(&c.passive, 6);
    if (fes) {
      rows(nullptr, 6);
      rows(nullptr, 6);
      const int n = static_cast<int>(lines.at(i++).at(0));
      i += 2 * static_cast<std::size_t>(n) + 2;  // the rows, the totals, the virtual seabed
    } else {
      rows(&c.net, 4);
    }
  }
  return out;
}

// ∫ p(z)·z·w(z) dz over the rows down to the depth d below the tie at the reference level,
// by Simpson's rule on fine strips (the integrands are polynomials of low degree, so the
// rule is exact up to rounding).
double integral(const std::vector<Row>& rows, double reference, double d,
                const std::function<double(double z)>& weight) {
  double sum = 0;
  for (const Row& r : rows) {
    const double a = reference - r.top, b = std::min(reference - r.bottom, d);
    if (b <= a || r.top > 900) continue;  // the lead-in row of level 999.9 carries nothing
    const double h = (reference - r.bottom) - a;
    auto p = [&](double z) { return r.p_top + (r.p_bottom - r.p_top) * (z - a) / h; };
    const int n = 64;
    const double s = (b - a) / n;
    for (int k = 0; k < n; ++k) {
      const double z0 = a + k * s, z1 = z0 + s / 2, z2 = z0 + s;
      sum += s / 6 * (p(z0) * weight(z0) + 4 * p(z1) * weight(z1) + p(z2) * weight(z2));
    }
  }
  return sum;
}

// The free-earth-support balance about the tie (the deck bottom): Fs = Mp / Ma down to the
// tip depth d, the passive side from the seabed, the active side from its top.
double fes_factor_at(const CaseLoads& c, double reference, double d) {
  auto lever = [](double z) { return z; };
  return integral(c.passive, reference, d, lever) / integral(c.active, reference, d, lever);
}

// The depth at which Mp = F·Ma, below the seabed depth.
double fes_balance_depth(const CaseLoads& c, double reference, double seabed_depth, double F) {
  double lo = seabed_depth + 0.01, hi = seabed_depth + 40;
  for (int k = 0; k < 80; ++k) {
    const double mid = (lo + hi) / 2;
    (fes_factor_at(c, reference, mid) < F ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The deflection angle at the lower support of the beam on the tie and a support at depth
// l under the net pressure of the wall, times EI and 6l: ∫ p(t)·t·(l² − t²) dt.
double deflection_angle(const CaseLoads& c, double reference, double l) {
  return integral(c.net, reference, l, [l](double t) { return t * (l * l - t * t); });
}

// The zero of the angle below the seabed, the last change of sign on the way down (as the
// calculation walks it in metres), refined by halving.
double deflection_zero_depth(const CaseLoads& c, double reference, double seabed_depth) {
  const double step = 0.05;
  double found = -1;
  double prev = deflection_angle(c, reference, seabed_depth + step);
  for (double l = seabed_depth + 2 * step; l < seabed_depth + 40; l += step) {
    const double a = deflection_angle(c, reference, l);
    if (a * prev < 0) found = l;
    prev = a;
  }
  EXPECT_GT(found, 0) << "no zero of the deflection angle";
  double lo = found - step, hi = found;
  const double sign_lo = deflection_angle(c, reference, lo);
  for (int k = 0; k < 60; ++k) {
    const double mid = (lo + hi) / 2;
    (deflection_angle(c, reference, mid) * sign_lo > 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

double round_to(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The line of krq_run's text that starts with the caption (after its indent).
std::string text_line(const std::string& text, const std::string& caption) {
  const auto at = text.find("\n  " + caption);
  if (at == std::string::npos) return "<no line " + caption + ">";
  const auto end = text.find('\n', at + 1);
  return text.substr(at + 1, end - at - 1);
}

// A field line of the summary chapter ("03  ..."), the first after the form named.
std::string summary_field(const std::string& pdt, const std::string& form, int field) {
  const auto at = pdt.find("$0  " + form);
  if (at == std::string::npos) return "<no form " + form + ">";
  char key[8];
  std::snprintf(key, sizeof key, "\n%02d  ", field);
  const auto f = pdt.find(key, at);
  const auto next_form = pdt.find("\n$0", at + 1);
  if (f == std::string::npos || (next_form != std::string::npos && f > next_form)) return "<no field>";
  const auto end = pdt.find('\n', f + 1);
  return pdt.substr(f + 5, end - f - 5);
}

// The given tip of the front wall, above, at and below the level its embedment needs,
// under both methods. The reference wall needs, by the free-earth-support method, its tip
// at about -17.8 for the seismic case (F 1.2) and at about -14.0 for the normal case (F
// 1.5); given at -15.0 the seismic balance holds only about 0.7 of its F.
TEST(EmbedmentVerdict, AGivenTipAboveTheNeededLevelIsACrossEverywhereAndBelowItPasses) {
  app();
  const double reference = -1.0, seabed = -10.0, seabed_depth = reference - seabed;
  struct Variant {
    const char* name;
    int method;         // 1 free earth support, 2 deflection curve
    const char* where;  // "above", "at" or "below" the governing required level
  };
  const Variant variants[] = {
      {"fes_above", 1, "above"},  {"fes_at", 1, "at"},  {"fes_below", 1, "below"},
      {"curve_above", 2, "above"}, {"curve_at", 2, "at"}, {"curve_below", 2, "below"},
  };
  // The required levels of each method, from a run without a given tip.
  std::map<int, std::vector<CaseLoads>> loads;
  std::map<int, std::array<double, 2>> required;  // tip level per case
  for (int method : {1, 2}) {
    ChainRun base(method == 1 ? "fes_base" : "curve_base",
                  [method](core::ProjectData& p) { p.sheetPile.method = method; });
    ASSERT_EQ(base.exit_code(), 0) << base.err();
    EXPECT_NE(base.out().find("--- ×はありません"), std::string::npos) << base.out();
    loads[method] = read_loads(base.dir() / "GAIRYOK.DAT", 2, method == 1);
    for (int c = 0; c < 2; ++c) {
      const CaseLoads& l = loads[method][static_cast<std::size_t>(c)];
      if (method == 1) {
        const double F = c == 0 ? 1.5 : 1.2;
        required[method][static_cast<std::size_t>(c)] =
            round_to(reference - fes_balance_depth(l, reference, seabed_depth, F), 3);
      } else {
        // The zero of the angle, its embedment below the seabed times F (1.2 when none is
        // given), each rounded to the millimetre as the design sheet states them.
        const double zero_level = round_to(reference - deflection_zero_depth(l, reference, seabed_depth), 3);
        required[method][static_cast<std::size_t>(c)] = seabed - round_to((seabed - zero_level) * 1.2, 3);
      }
    }
    // The programs state the same levels (ZNEIR of the trial table, shown as 根入れ深度).
    const auto shown = results::Disp_Zen(results::read_result_files(base.dir()));
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(std::strtod(shown.at(c == 0 ? "lblZen(3)" : "lblZen(6)").c_str(), nullptr),
                  required[method][static_cast<std::size_t>(c)], 0.0015)
          << "method " << method << " case " << c;
    }
    if (method == 1) {
      // The reference wall itself: 18 m from its head at -0.5, its tip at -18.5, and the
      // safety factor its own balance gives there in each case.
      const double design_tip = -18.5;
      EXPECT_EQ(shown.at("lblZen(7)"), "-18.500");
      for (int c = 0; c < 2; ++c) {
        const double hand =
            round_to(fes_factor_at(loads[1][static_cast<std::size_t>(c)], reference, reference - design_tip), 2);
        EXPECT_NEAR(std::strtod(shown.at(c == 0 ? "lblZen(8)" : "lblZen(10)").c_str(), nullptr), hand, 0.011)
            << "case " << c;
        EXPECT_EQ(shown.at(c == 0 ? "lblZen(9)" : "lblZen(11)"), "○");
      }
    }
  }
  // The free-earth-support wall needs -17.835 in the seismic case.
  EXPECT_NEAR(required[1][1], -17.835, 0.01);

  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const auto& need = required[v.method];
    const double governing = std::min(need[0], need[1]);
    const double tip = std::string(v.where) == "above" ? -15.0
                       : std::string(v.where) == "at" ? governing
                                                      : governing - 1.5;
    ChainRun run(v.name, [&](core::ProjectData& p) {
      p.sheetPile.method = v.method;
      p.sheetPile.embedDepthGiven = 1;
      p.sheetPile.embedDepth = tip;
    });
    ASSERT_EQ(run.exit_code(), 0) << run.err();
    // The marks the embedment's own balance gives the given tip, per case.
    bool ok[2];
    double fs[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
      const CaseLoads& l = loads[v.method][static_cast<std::size_t>(c)];
      if (v.method == 1) {
        fs[c] = round_to(fes_factor_at(l, reference, reference - tip), 2);
        ok[c] = fs[c] >= (c == 0 ? 1.5 : 1.2);
      } else {
        ok[c] = tip <= need[static_cast<std::size_t>(c)] + 1e-9;
      }
    }
    if (std::string(v.where) == "above") {
      EXPECT_FALSE(ok[1]);  // the seismic case governs both walls
    } else {
      EXPECT_TRUE(ok[0] && ok[1]);
    }
    if (v.method == 1 && std::string(v.where) == "above") {
      EXPECT_NEAR(fs[1], 0.70, 0.02);
    }
    const int crosses = (ok[0] ? 0 : 1) + (ok[1] ? 0 : 1);

    // krq_run: the check's line on the sheet-pile tab, with its marks and the verdict.
    const std::string caption = v.method == 1 ? results::kEmbedmentFactor : results::kEmbedmentLevels;
    const std::string line = text_line(run.out(), caption);
    EXPECT_EQ(count_of(line, "×"), static_cast<std::size_t>(crosses)) << line;
    EXPECT_EQ(count_of(line, "○"), static_cast<std::size_t>(2 - crosses)) << line;
    if (crosses == 0) {
      EXPECT_NE(run.out().find("--- ×はありません"), std::string::npos) << run.out();
    } else {
      EXPECT_NE(run.out().find("--- ×が" + std::to_string(crosses) + "箇所あります"), std::string::npos)
          << run.out();
    }

    // The results dialog: the check's row of tab 前面矢板.
    RecordingUi ui;
    ResultsDialog d(run.dir(), ui, nullptr);
    d.Form_Load();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(d.label("lblTitle(44)")->text().toStdString(), caption);
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(d.label(c == 0 ? "lblZen(9)" : "lblZen(11)")->text().toStdString(), ok[c] ? "○" : "×")
          << "case " << c;
      const std::string value = d.label(c == 0 ? "lblZen(8)" : "lblZen(10)")->text().toStdString();
      if (v.method == 1) {
        EXPECT_NEAR(std::strtod(value.c_str(), nullptr), fs[c], 0.011) << value;
      } else {
        EXPECT_EQ(value.rfind(results::FormatPattern(tip, "###0.000"), 0), 0u) << value;
      }
    }
    if (std::string(v.name) == "fes_above") {
      d.show();
      QApplication::processEvents();
      save_shot(d, "krq_win_results_embedment_given_tip_above.png");
    }

    // The summary page: the check named as the embedment chapter names it, with its
    // numbers and OK or OUT per case.
    const std::string pdt = run.summary();
    EXPECT_NE(pdt.find(v.method == 1 ? "97  根入れの安全率 Ｆs" : "97  施工根入れ深度の照査(m)"),
              std::string::npos);
    for (int c = 0; c < 2; ++c) {
      const std::string field = summary_field(pdt, "YKEKKA10.PFM", c == 0 ? 3 : 13);
      EXPECT_NE(field.find(ok[c] ? "OK" : "OUT"), std::string::npos) << field;
      if (v.method == 1) {
        EXPECT_NE(field.find(platform::c_format("Ｆs＝%5.2lf", fs[c])), std::string::npos) << field;
        EXPECT_NE(field.find(c == 0 ? "Ｆ＝1.50" : "Ｆ＝1.20"), std::string::npos) << field;
      } else {
        EXPECT_NE(field.find(platform::c_format("%8.3lf", tip)), std::string::npos) << field;
        EXPECT_NE(field.find(platform::c_format("%8.3lf", need[static_cast<std::size_t>(c)])),
                  std::string::npos)
            << field;
      }
    }
    // The embedment chapter says the same of the free-earth-support wall.
    if (v.method == 1) {
      const std::string detail =
          platform::to_utf8(platform::read_bytes(run.dir() / "DQBL3000.PDT").value_or(""));
      EXPECT_EQ(count_of(detail, "06  OUT"), static_cast<std::size_t>(crosses)) << v.name;
    }
  }
}

// The given tip is a level below the design seabed: at or above it the run is refused
// before any program starts, naming the screen and the field; a real tip runs.
TEST(EmbedmentVerdict, AGivenTipAtOrAboveTheSeabedIsRefusedBeforeAnyProgramStarts) {
  for (double tip : {-10.0, -8.0, 5.0}) {
    ChainRun run("refused", [tip](core::ProjectData& p) {
      p.sheetPile.embedDepthGiven = 1;
      p.sheetPile.embedDepth = tip;
    });
    EXPECT_EQ(run.exit_code(), 1) << tip;
    EXPECT_NE(run.err().find("前面矢板: 根入れ深度(m) (矢板先端の標高) が " + platform::c_format("%g", tip) +
                             " m です. 設計海底面高 -10 m より低い標高を入力してください."),
              std::string::npos)
        << run.err();
    EXPECT_NE(run.err().find("no program was started"), std::string::npos) << run.err();
    EXPECT_FALSE(fs::exists(run.dir() / "NEIRE.CAL")) << tip;
    EXPECT_FALSE(fs::exists(run.dir() / "CAL_FILE.DAT")) << tip;
  }
  // Not ticked, the box's value plays no part.
  ChainRun unticked("unticked", [](core::ProjectData& p) {
    p.sheetPile.embedDepthGiven = 0;
    p.sheetPile.embedDepth = 5.0;
  });
  EXPECT_EQ(unticked.exit_code(), 0) << unticked.err();
}

// The depth 3/β below the ground of each pile row, walked down the soil layers with β of
// the nominal section (kh = 1500·N): the long-pile solution of the pile calculation needs
// the pile's tip at or below it. Free lengths and layers as in the reference project.
double hand_xbeta_level(int c, double x) {
  const double E = 2.0e8, D = 1.2, t = 0.022;
  const double I = M_PI * (std::pow(D, 4) - std::pow(D - 2 * t, 4)) / 64;
  const double zeta = c == 0 ? 56.9 : 37.8;  // the failure angles of the wall, as in the pile test
  const double h = std::max(0.0, 9.0 - (x - 0.5) * std::tan(zeta * M_PI / 180.0));
  const double layer_bottom[] = {9.0, 17.0, 1e9}, layer_n[] = {8, 15, 40};
  double acc = 0, s = h;
  for (int j = 0; j < 3; ++j) {
    if (layer_bottom[j] <= s) continue;
    const double b = std::pow(1500.0 * layer_n[j] * D / (4 * E * I), 0.25);
    if (acc + b * (layer_bottom[j] - s) >= 3.0) return -1.0 - (s + (3.0 - acc) / b);
    acc += b * (layer_bottom[j] - s);
    s = layer_bottom[j];
  }
  return 0;
}

// Piles of 18 m, their tips at -19.0, stand in the bearing layer, but the front rows, with
// the shortest free lengths, need the depth 3/β below it: the first row in both cases
// (about -20.7 and -21.5) and the second in the seismic case (about -20.0). Each such row
// and case is a cross, in krq_run, in the dialog's tab 棚杭 and on the summary's pile page,
// with both levels shown; the rear rows reach their points. The reference project's piles
// of 22 m (tips at -23.0) reach every one.
TEST(EmbedmentVerdict, APileRowTooShortForItsXBetaDepthIsACross) {
  app();
  const double rows_x[4] = {2.1, 5.1, 8.1, 11.1};
  for (double length : {22.0, 18.0}) {
    SCOPED_TRACE(length);
    ChainRun run(length == 22.0 ? "piles_reference" : "piles_short", [length](core::ProjectData& p) {
      for (int i = 0; i < 4; ++i) p.piles.pileLength[static_cast<std::size_t>(i)] = length;
    });
    ASSERT_EQ(run.exit_code(), 0) << run.err();
    const double tip = -1.0 - length;
    const auto files = results::read_result_files(run.dir());
    ASSERT_TRUE(files.errors.empty()) << files.errors.front();
    ASSERT_EQ(files.pile_row_count(), 4);
    int crosses = 0;
    const std::string pdt = run.summary();
    std::size_t page = 0;
    for (int i = 0; i < 4; ++i) {
      const auto& row = files.piles->rows[static_cast<std::size_t>(i)];
      EXPECT_DOUBLE_EQ(row.tip_level, tip) << i;
      const auto tab = results::Disp_Kui(files, i);
      page = pdt.find("$0  KKEKKA11.PFM", page + 1);
      ASSERT_NE(page, std::string::npos);
      for (int c = 0; c < 2; ++c) {
        const double xb = hand_xbeta_level(c, rows_x[i]);
        // The walk states the levels to the millimetre; its β are rounded to six digits.
        EXPECT_NEAR(row.cases[static_cast<std::size_t>(c)].depth_point, xb, 0.05) << i << " " << c;
        ASSERT_GT(std::fabs(xb - tip), 0.1) << "the hand level decides the mark";
        const bool ok = tip <= xb;
        crosses += ok ? 0 : 1;
        EXPECT_EQ(tab.at(c == 0 ? "lblKui(14)" : "lblKui(15)"), ok ? "○" : "×") << i << " " << c;
        EXPECT_EQ(tab.at(c == 0 ? "lblKui(6)" : "lblKui(13)").rfind(results::FormatPattern(tip, "###0.000"), 0),
                  0u);
        const auto f = pdt.find(c == 0 ? "\n06  " : "\n07  ", page);
        const std::string field = pdt.substr(f + 5, pdt.find('\n', f + 1) - f - 5);
        EXPECT_NE(field.find(platform::c_format("%8.3lf", tip)), std::string::npos) << field;
        EXPECT_NE(field.find(ok ? "OK" : "OUT"), std::string::npos) << field;
      }
    }
    if (length == 22.0) {
      EXPECT_EQ(crosses, 0);
      EXPECT_NE(run.out().find("--- ×はありません"), std::string::npos) << run.out();
    } else {
      EXPECT_EQ(crosses, 3);
      EXPECT_NE(run.out().find("--- ×が3箇所あります"), std::string::npos) << run.out();
      RecordingUi ui;
      ResultsDialog d(run.dir(), ui, nullptr);
      d.Form_Load();
      // The only crosses stand on 棚杭: the dialog opens there and says so.
      EXPECT_EQ(d.tabKekka()->currentIndex(), d.tab_index(2));
      EXPECT_EQ(d.tabKekka()->tabText(d.tab_index(2)).toStdString(), "棚杭 ×3");
      EXPECT_EQ(d.lblVerdict()->text().toStdString(), "×が3箇所あります：棚杭 3 (第1列, 第2列)");
      EXPECT_NE(run.out().find("    棚杭 3 (第1列, 第2列)"), std::string::npos) << run.out();
      d.show();
      QApplication::processEvents();
      save_shot(d, "krq_win_results_piles_too_short.png");
    }
  }
}

}  // namespace
}  // namespace krq::win
