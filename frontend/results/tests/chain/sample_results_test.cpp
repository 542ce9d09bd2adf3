// End to end: the calculation programs run as real processes in a copy of the program
// folder on the input files written from the sample project and two variants of it, and
// the real results dialog opens on what they wrote. Each shown stress is checked against
// its own file by the engineering formula, not through the reader. The programs run in
// the order of the chain as far as they exist in the program folder; a result file whose
// program is not there is expected to be reported, and its checks are left out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/win/results_dialog.hpp"
#include "krq/screens/ui_services.hpp"
#include "chain_support.hpp"

namespace krq::win {
namespace {

namespace fs = std::filesystem;
using chain::app;
using chain::data_lines;
using chain::RecordingUi;
using chain::save_shot;

const char* const kCalculations[] = {"BRELUND", "NEIRE", "HIKAE", "GOGAN", "ZEPHAL"};

// A copy of the program folder with the run's input files of a variant of the sample, and
// the calculation programs run in it.
class SampleRun {
 public:
  // The project is the overstressed former sample unless the shipped sample is named.
  SampleRun(const std::string& name, const std::function<void(core::ProjectData&)>& change,
            const std::string& project = "overstressed.kq2") {
    dir_ = fs::temp_directory_path() / ("krq_results_chain_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(KRQ_PROGRAM_DIR, dir_, fs::copy_options::recursive);
    if (project != "sample.kq2") {
      fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / project,
                    dir_ / project, fs::copy_options::overwrite_existing);
    }
    core::BatchProject batch;
    std::string message;
    if (!core::open_batch_project(dir_ / project, dir_, batch, message)) {
      failure_ = message;
      return;
    }
    change(batch.data);
    std::string failed;
    if (!core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                   core::local_run_clock()) ||
        !core::write_calc_inputs(batch.data, dir_, &failed)) {
      failure_ = "input files cannot be written " + failed;
      return;
    }
    for (const char* program : kCalculations) {
      if (!fs::exists(dir_ / program)) break;  // the later ones need its files
      const auto outcome = platform::run_and_wait(dir_ / program, {}, chain::unattended(dir_));
      if (!outcome.success()) {
        failure_ = std::string(program) + " exit " + std::to_string(outcome.exit_code) + ": " +
                   platform::read_bytes(dir_ / "stderr.txt").value_or("");
        return;
      }
      ran_.push_back(program);
    }
  }
  ~SampleRun() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  const std::string& failure() const { return failure_; }
  bool ran(const std::string& p) const {
    for (const auto& r : ran_) if (r == p) return true;
    return false;
  }
  bool all_ran() const { return ran_.size() == 5; }

  // The last line of a result file that begins with the key, split at commas.
  std::vector<std::string> last_line(const char* file, const std::string& key) const {
    std::vector<std::string> items;
    auto lines = platform::read_lines(dir_ / file);
    if (!lines) return items;
    for (const auto& l : *lines) {
      if (l.rfind(key + ",", 0) != 0) continue;
      items.clear();
      std::string item;
      bool quoted = false;
      for (char c : platform::to_utf8(l)) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) {
          items.push_back(item);
          item.clear();
        } else item += c;
      }
      items.push_back(item);
    }
    return items;
  }

 private:
  fs::path dir_;
  std::string failure_;
  std::vector<std::string> ran_;
};

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::string text(const ResultsDialog& d, const std::string& name) {
  QLabel* l = d.label(name);
  return l ? l->text().toStdString() : std::string("<no label " + name + ">");
}

// The first rows of the stability tab, six cells a row: level, case, sliding, mark,
// overturning, mark.
void expect_stability_rows(const ResultsDialog& d, const std::vector<std::vector<std::string>>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_EQ(text(d, "lblAnzen(" + std::to_string(r * 6 + c) + ")"), rows[r][c]) << r << "," << c;
    }
  }
}

// Every value and mark the dialog shows: tab, row, column (0 常時, 1 地震時), label, text.
struct Shown {
  int tab, row, column;
  results::LabelRef label;
  std::string text;
};

std::vector<Shown> everything_shown(ResultsDialog& d) {
  std::vector<Shown> out;
  const auto& tabs = results::ResultTabs();
  const int rows = std::max(1, d.files().pile_row_count());
  for (int k = 0; k < 6; ++k) {
    if (!d.tabKekka()->isTabVisible(d.tab_index(k))) continue;
    for (int row = 0; row < (k < 2 ? 1 : rows); ++row) {
      for (const auto& g : tabs[k].grids)
        for (const auto& r : g.rows)
          for (std::size_t c = 0; c < r.columns.size(); ++c)
            for (const auto& l : r.columns[c])
              out.push_back({k, row, static_cast<int>(c), l, text(d, l.name)});
      if (k >= 2 && d.cmdnext(k - 2)->isEnabled()) d.cmdnext(k - 2)->click();
    }
  }
  return out;
}

// The checks every variant passes: no box when every program ran, the last trials of the
// files, and the shown stresses against their own files.
void check_against_files(const SampleRun& run, ResultsDialog& d, const RecordingUi& ui, int cases) {
  if (run.all_ran()) {
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  } else {
    EXPECT_FALSE(ui.boxes.empty());  // the missing result files are named
  }
  ASSERT_TRUE(run.ran("NEIRE"));
  const auto zdnmn = run.last_line("NEIRE.TRL", "ZDNMN");
  ASSERT_EQ(zdnmn.size(), 4u);
  EXPECT_EQ(text(d, "lblZen(0)"), zdnmn[3]);
  const int kind = std::atoi(zdnmn[1].c_str());
  if (kind != 2 && kind != 4) {
    // Bending stress of the adopted section: 1000·|M|/Z (kN·m/m over cm3/m in N/mm2).
    const double z = number(zdnmn[2]);
    for (int c = 0; c < cases; ++c) {
      const auto zsgm = run.last_line("NEIRE.TRL", c == 0 ? "ZSGM1" : "ZSGM2");
      ASSERT_EQ(zsgm.size(), 4u);
      const double expected = 1000.0 * std::fabs(number(zsgm[1])) / z;
      EXPECT_NEAR(number(text(d, c == 0 ? "lblZen(1)" : "lblZen(4)")), expected, 0.2) << c;
    }
  }
  if (!run.ran("HIKAE")) return;
  const auto elm = run.last_line("HIKAE.TRL", "T_ELM");
  const auto tizai = run.last_line("HIKAE.TRL", "TIZAI");
  ASSERT_EQ(tizai.size(), 4u);
  if (tizai[1] == "1") {
    ASSERT_EQ(elm.size(), 3u);
    EXPECT_NE(text(d, "lblTai(0)").find(" 径：" + elm[1] + " mm"), std::string::npos)
        << text(d, "lblTai(0)");
    // Rod stress: 1000·T/A (kN over mm2 in N/mm2).
    for (int c = 0; c < cases; ++c) {
      const auto ta = run.last_line("HIKAE.TRL", c == 0 ? "T_TA1" : "T_TA2");
      ASSERT_GE(ta.size(), 2u);
      EXPECT_NEAR(number(text(d, c == 0 ? "lblTai(1)" : "lblTai(4)")),
                  1000.0 * number(ta[1]) / number(elm[2]), 1.0) << c;
    }
  }
  // Wale stress: 1000·M/(2Z), two channels (kN·m over cm3 in N/mm2).
  const auto hroks = run.last_line("HIKAE.TRL", "HROKS");
  ASSERT_EQ(hroks.size(), 3u);
  EXPECT_EQ(text(d, "lblHra(0)"), hroks[2]);
  for (int c = 0; c < cases; ++c) {
    const auto rsgm = run.last_line("HIKAE.TRL", c == 0 ? "RSGM1" : "RSGM2");
    ASSERT_EQ(rsgm.size(), 4u);
    EXPECT_NEAR(number(text(d, c == 0 ? "lblHra(1)" : "lblHra(3)")),
                1000.0 * number(rsgm[1]) / (2.0 * number(hroks[1])), 0.1) << c;
  }
}

TEST(SampleResults, TheSampleShowsItsAdoptedMembersWithinTheirLimits) {
  app();
  SampleRun run("sample", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  check_against_files(run, d, ui, 2);
  d.show();
  QApplication::processEvents();
  save_shot(d, "krq_win_results_sample.png");
  // The sheet pile, the tie and the wale of the sample hold in both cases.
  for (const auto& s : everything_shown(d)) {
    if (s.tab > 1) continue;
    if (s.label.kind == results::LabelKind::mark) {
      EXPECT_EQ(s.text, "○") << s.label.name;
    }
    EXPECT_NE(s.text, "─") << s.label.name;
  }
  if (run.ran("ZEPHAL")) {
    EXPECT_TRUE(d.tabKekka()->isTabVisible(d.tab_index(4)));  // the sample checks the joint by allowable stress
  }
}

// Coulomb's coefficient (seismic: Mononobe-Okabe with the seismic angle θk) for a vertical
// wall under level ground; active s = +1, passive s = −1 with the wall friction angle
// taken negative on the passive side. Angles in degrees.
double earth_pressure_coefficient(int s, double phi, double delta, double theta_k) {
  const double r = M_PI / 180.0;
  phi *= r;
  delta *= r;
  theta_k *= r;
  const double c = std::cos(delta + s * theta_k);
  const double root = std::sqrt(std::sin(phi + s * delta) * std::sin(phi - theta_k) / c);
  return std::pow(std::cos(phi - theta_k), 2) /
         (std::cos(theta_k) * c * std::pow(1.0 + s * root, 2));
}

// Seismic angle of a seismic coefficient, to 0.1° as the design tables take it.
double seismic_angle(double k) { return std::round(std::atan(k) * 180.0 / M_PI * 10.0) / 10.0; }

// Forces on the superstructure above a check level, per metre of quay: V, H (towards the
// sea), Mr (of V) and Mo (of H) about the level's check point. A level takes its blocks
// (rectangles), the surcharge from its start to the back face, the earth pressure on the
// back face from the apron down to the check level (and, at the whole deck, below the deck
// bottom down to the balance depth of active and passive pressure), the residual water
// pressure where the check level lies below the residual water level, the tie reaction,
// the bollard pull (normal case) and the seismic inertia of the blocks (seismic case).
struct DeckLoads {
  double V, H, Mr, Mo;
};

struct Rect {
  double x0, x1, y0, y1, in_air, under_water, saturated;
};

struct Level {
  std::vector<Rect> blocks;
  double face;          // x of the back face, the first earth-pressure action point
  double surcharge_x;   // where the apron surcharge starts
  double x_check, y_check;
  bool whole_deck;
  double pull = 23.3;  // the bollard pull of the normal case, kN/m, at Y 3.2
};

// A force entered on the screen to 0.1 kN/m.
double round_to_tenth(double v) { return std::round(v * 10.0) / 10.0; }

DeckLoads hand_loads(int c, const Level& lv, double tie_reaction) {
  const double gamma_w = 10.1, kh = 0.15;
  const double ground = 3.0, rwl = 1.33, lwl = 0.0, y_c = lv.y_check;
  DeckLoads d{0, 0, 0, 0};
  // Self weight above the residual water level in air, below it saturated; buoyancy with
  // the difference of saturated and under-water weights; seismic inertia kh·W.
  double inertia = 0, inertia_moment = 0;
  for (const auto& b : lv.blocks) {
    const double arm = (b.x0 + b.x1) / 2 - lv.x_check;
    const double above = (b.x1 - b.x0) * std::max(0.0, b.y1 - std::max(b.y0, rwl));
    const double below = (b.x1 - b.x0) * std::max(0.0, std::min(b.y1, rwl) - b.y0);
    const double w_above = above * b.in_air, w_below = below * b.saturated;
    const double buoyancy = below * (b.saturated - b.under_water);
    d.V += w_above + w_below - buoyancy;
    d.Mr += (w_above + w_below - buoyancy) * arm;
    inertia += kh * (w_above + w_below);
    if (above > 0) inertia_moment += kh * w_above * ((std::max(b.y0, rwl) + b.y1) / 2 - y_c);
    if (below > 0) inertia_moment += kh * w_below * ((b.y0 + std::min(b.y1, rwl)) / 2 - y_c);
  }
  const double q = c == 0 ? 20.0 : 10.0;
  if (lv.surcharge_x < lv.face) {
    const double w = lv.face - lv.surcharge_x;
    d.V += q * w;
    d.Mr += q * w * (lv.surcharge_x + w / 2 - lv.x_check);
  }
  // Earth pressure on the back face (sand φ 30°, γt 18, γ' 10, δ 15°) down to the check
  // level, then at the whole deck the net of active and passive pressure down to their
  // balance depth.
  const double delta = 15.0, cos_d = std::cos(delta * M_PI / 180.0);
  const double k_apparent = 20.0 / (20.0 - 10.0) * kh;  // below the residual water level
  const double theta_up = c ? seismic_angle(kh) : 0, theta_dn = c ? seismic_angle(k_apparent) : 0;
  const double ka_up = earth_pressure_coefficient(1, 30, delta, theta_up) * cos_d;
  const double ka_dn = earth_pressure_coefficient(1, 30, delta, theta_dn) * cos_d;
  const double kp = earth_pressure_coefficient(-1, 30, -delta, theta_dn) * cos_d;
  double ph = 0, ph_moment = 0;
  auto trapezoid = [&](double p_top, double p_bottom, double y_top, double y_bottom) {
    const double h = y_top - y_bottom, f = (p_top + p_bottom) / 2 * h;
    ph += f;
    ph_moment += f * (y_bottom - y_c + h * (2 * p_top + p_bottom) / (3 * (p_top + p_bottom)));
  };
  const double y_dry = std::max(rwl, y_c);
  const double sv_dry = q + 18.0 * (ground - y_dry);
  trapezoid(ka_up * q, ka_up * sv_dry, ground, y_dry);
  double sv_bottom = sv_dry;
  if (y_c < rwl) {
    sv_bottom = sv_dry + 10.0 * (rwl - y_c);
    trapezoid(ka_dn * sv_dry, ka_dn * sv_bottom, rwl, y_c);
  }
  if (lv.whole_deck) {
    const double p0 = ka_dn * sv_bottom, z0 = p0 / ((kp - ka_dn) * 10.0);
    ph += p0 * z0 / 2;
    ph_moment -= p0 * z0 / 2 * z0 / 3;
  }
  const double pv = ph * std::tan(delta * M_PI / 180.0);  // acts on the back face
  d.V += pv;
  d.Mr += pv * (lv.face - lv.x_check);
  d.H += ph;
  d.Mo += ph_moment;
  // Residual water pressure: a triangle from the residual to the low water level, then
  // constant down to the check level.
  if (y_c < rwl) {
    const double foot = std::max(lwl, y_c), pw = (rwl - foot) * gamma_w;
    d.H += pw * (rwl - foot) / 2 + pw * (foot - y_c);
    d.Mo += pw * (rwl - foot) / 2 * (foot - y_c + (rwl - foot) / 3) + pw * (foot - y_c) * (foot - y_c) / 2;
  }
  // The front sheet pile's tie reaction pulls the deck towards the sea.
  d.H += tie_reaction;
  if (c == 0) {
    d.H += lv.pull;  // the normal case's other external force 牽引力, at Y 3.2
    d.Mo += lv.pull * (3.2 - y_c);
  } else {
    d.H += inertia;
    d.Mo += inertia_moment;
  }
  return d;
}

// The former sample: the front toe block 前趾 (X 0 to 2.5 m, Y −1 to +3 m), the fill 裏込土
// on the slab and the slab 床版 (X 2.5 to 12 m) behind it.
const std::vector<Rect> kFormerBlocks = {{0.0, 2.5, -1.0, 3.0, 24.5, 14.4, 24.5},
                                         {2.5, 12.0, 0.0, 3.0, 18.0, 10.0, 20.0},
                                         {2.5, 12.0, -1.0, 0.0, 24.5, 14.4, 24.5}};

DeckLoads hand_level_loads(int c, bool whole_deck, double x_check, double tie_reaction) {
  Level lv;
  lv.blocks = whole_deck ? kFormerBlocks : std::vector<Rect>{kFormerBlocks[0]};
  lv.face = whole_deck ? 12.0 : 2.5;
  lv.surcharge_x = 0.0;
  lv.x_check = x_check;
  lv.y_check = -1.0;
  lv.whole_deck = whole_deck;
  return hand_loads(c, lv, tie_reaction);
}

// The whole deck's loads per pile spacing (3 m), about its check point X 12 m, Y −1 m.
DeckLoads hand_deck_loads(int c, double tie_reaction) {
  const DeckLoads d = hand_level_loads(c, true, 12.0, tie_reaction);
  return {3.0 * d.V, 3.0 * d.H, 3.0 * d.Mr, 3.0 * d.Mo};
}

// One pile by the virtual-fixed-point method (horizontal load shared by the stiffness
// 12EI/(h + 1/β)³ of fixed-head piles, head moment H(h + 1/β)/2), checked for
// σc/σca + σb/σba and for the horizontal bearing stress of its head in the deck.
struct PileByHand {
  double ratio, horizontal_bearing;
  double P, H, M;  // axial force, horizontal force and head moment (kN, kN·m)
};

// Vertical steel-pipe piles SKK400 at X from the deck front, nominal diameter D0 and wall
// t0 (m), heads embedded l in the deck; the whole deck's loads per pile spacing about the
// deck's back face at x_back.
std::vector<PileByHand> hand_pile_rows(int c, const DeckLoads& load, const std::vector<double>& X,
                                       double D0, double t0, double l, double x_back) {
  const double E = 2.0e8;                            // kN/m2
  const double corrosion = 0.1 * 50 / 1000.0;        // 0.1 mm a year for 50 years, outer face
  const double D = D0 - 2 * corrosion, t = t0 - corrosion;
  const double d_in = D - 2 * t;
  const double A = M_PI * (D * D - d_in * d_in) / 4;
  const double I = M_PI * (std::pow(D, 4) - std::pow(d_in, 4)) / 64;
  const double Z = 2 * I / D, radius = std::sqrt(I / A);
  const std::size_t n = X.size();
  // Ground below the deck bottom (depths): N 8 to the seabed at 9 m, N 15 to 17 m, then N 40;
  // kh = 1500·N.
  const double layer_bottom[] = {9.0, 17.0, 1e9}, layer_n[] = {8, 15, 40};
  auto beta_of = [&](double nv) { return std::pow(1500.0 * nv * D / (4 * E * I), 0.25); };
  // The free length ends at the sheet pile's failure line, which rises from the design seabed
  // at the sheet pile (0.5 m behind the deck front) at the failure angle (normal: Coulomb's
  // active angle for φ 30°, δ 15°; seismic: the angle of the tie-member calculation).
  const double zeta = c == 0 ? 56.9 : 37.8;
  std::vector<double> h(n), beta(n), K(n);
  double K_sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    h[i] = std::max(0.0, 9.0 - (X[i] - 0.5) * std::tan(zeta * M_PI / 180.0));
    // Mean β down to 1/β below the ground: ∫ β ds = 1 over that length.
    double acc = 0, s = h[i];
    for (int j = 0; j < 3; ++j) {
      if (layer_bottom[j] <= s) continue;
      const double b = beta_of(layer_n[j]);
      if (acc + b * (layer_bottom[j] - s) >= 1.0) {
        beta[i] = 1.0 / (s - h[i] + (1.0 - acc) / b);
        break;
      }
      acc += b * (layer_bottom[j] - s);
      s = layer_bottom[j];
    }
    K[i] = 12 * E * I / std::pow(h[i] + 1 / beta[i], 3);
    K_sum += K[i];
  }
  // Axial forces of a rigid cap: the resultant lies X_r from the deck front, the check point
  // being the back face.
  const double x_r = x_back + (load.Mr - load.Mo) / load.V;
  double x_g = 0;
  for (double x : X) x_g += x / static_cast<double>(n);
  double d2 = 0;
  for (double x : X) d2 += (x_g - x) * (x_g - x);
  const double raise = c == 0 ? 1.0 : 1.5;  // seismic allowables
  std::vector<PileByHand> out;
  for (std::size_t i = 0; i < n; ++i) {
    const double P = load.V / static_cast<double>(n) + load.V * (x_g - x_r) * (x_g - X[i]) / d2;
    const double H = load.H * K[i] / K_sum, M = H * (h[i] + 1 / beta[i]) / 2;
    const double lambda = (h[i] + 1 / beta[i]) / radius;
    const double sigma_ca = (lambda <= 18 ? 140.0 : 140.0 - 0.82 * (lambda - 18)) * raise;
    const double ratio = P / A / 1000 / sigma_ca + M / Z / 1000 / (140.0 * raise);
    out.push_back({ratio, (H / D0 / l + 6 * M / D0 / l / l) / 1000, P, H, M});
  }
  return out;
}

// The former sample's three rows φ700 t12 at 2, 6 and 10 m, embedded 0.2 m.
std::vector<PileByHand> hand_piles(int c, const DeckLoads& load) {
  return hand_pile_rows(c, load, {2.0, 6.0, 10.0}, 0.700, 0.012, 0.2, 12.0);
}

// The sample's deck and piles worked by hand from the project's own inputs, against what
// the programs hand on and what the dialog shows. The sample carries its deck on three
// vertical piles φ700 t12 under a horizontal load (tie reaction, earth and water pressure,
// seismic inertia) that vertical piles with long free lengths cannot carry: the piles fail
// in bending and the pile heads, embedded 0.2 m in the deck, fail in horizontal bearing.
// Bearing capacity, vertical bearing and punching of the heads hold.
TEST(SampleResults, ThePilesOfTheSampleFailInBendingAndAtTheirHeadsAsWorkedByHand) {
  app();
  // The normal case's failure angle that fixes the free lengths is Coulomb's.
  {
    const double tp = std::tan(30 * M_PI / 180), cp = 1 / tp, td = std::tan(15 * M_PI / 180);
    const double zeta = 30 + std::atan((-tp + std::sqrt(tp * (tp + cp) * (1 + td * cp))) /
                                       (1 + td * (tp + cp))) * 180 / M_PI;
    EXPECT_NEAR(zeta, 56.9, 0.05);
  }
  SampleRun run("sample_piles", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.all_ran());
  // The tie reaction of both cases is the tie-member calculation's (kN/m).
  const auto ties = data_lines(run.dir() / "YIT_HAN.DAT");
  ASSERT_EQ(ties.size(), 2u);
  const auto kajyuu = data_lines(run.dir() / "KAJYUU.DAT");
  ASSERT_EQ(kajyuu.size(), 6u);  // the case count, the two cases, the row count, the two rows
  DeckLoads loads[2];
  for (int c = 0; c < 2; ++c) {
    ASSERT_FALSE(ties[c].empty());
    loads[c] = hand_deck_loads(c, ties[c][0]);
    const auto& row = kajyuu[4 + c];
    ASSERT_EQ(row.size(), 5u);
    const double hand[] = {loads[c].V, loads[c].H, loads[c].Mr, loads[c].Mo};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(row[1 + k], hand[k], 1e-3 * std::fabs(hand[k]) + 0.1)
          << "case " << c << " item " << k;
  }
  // Normal: V 2976 kN, H 664 kN, Mr −18143 kN·m, Mo 643 kN·m;
  // seismic: 2646, 1588, −15983, 1265.
  EXPECT_NEAR(loads[1].H, 1587.6, 0.5);

  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  EXPECT_TRUE(ui.boxes.empty());
  std::map<std::string, std::string> pile_tab[3], joint_tab[3];
  for (const auto& s : everything_shown(d)) {
    if (s.tab == 2) pile_tab[s.row][s.label.name] = s.text;
    if (s.tab == 4) joint_tab[s.row][s.label.name] = s.text;
    // Bearing capacity, vertical bearing, punching and horizontal punching hold.
    if (s.label.kind != results::LabelKind::mark || s.text == "─") continue;
    const bool horizontal_bearing =
        s.label.name == "lblKetsuK(7)" || s.label.name == "lblKetsuK(17)";
    if (s.tab == 3 || (s.tab == 4 && !horizontal_bearing)) {
      EXPECT_EQ(s.text, "○") << "tab " << s.tab << " row " << s.row + 1 << " " << s.label.name;
    }
  }
  // Hand results, pile rows 1 to 3 from the deck front:
  //   σc/σca + σb/σba  normal 0.78, 1.71, 2.15; seismic 1.43, 2.23, 5.56 (limit 1.0)
  //   σh (N/mm2)       normal 13.2, 95.8, 135.1 (7.2); seismic 118.8, 221.7, 618.2 (10.8)
  const double sigma_ca_joint = 0.3 * 24.0;  // σck 24 N/mm2
  for (int c = 0; c < 2; ++c) {
    const auto piles = hand_piles(c, loads[c]);
    for (int i = 0; i < 3; ++i) {
      const std::string ratio = c == 0 ? "lblKui(1)" : "lblKui(8)";
      const std::string ratio_mark = c == 0 ? "lblKui(2)" : "lblKui(9)";
      const std::string sh = c == 0 ? "lblKetsuK(6)" : "lblKetsuK(16)";
      const std::string sh_mark = c == 0 ? "lblKetsuK(7)" : "lblKetsuK(17)";
      const double limit = sigma_ca_joint * (c == 0 ? 1.0 : 1.5);
      EXPECT_NEAR(number(pile_tab[i][ratio]), piles[i].ratio, 0.01 + 0.005 * piles[i].ratio)
          << "case " << c << " pile " << i + 1;
      EXPECT_EQ(pile_tab[i][ratio_mark], piles[i].ratio > 1.0 ? "×" : "○")
          << "case " << c << " pile " << i + 1;
      EXPECT_NEAR(number(joint_tab[i][sh]), piles[i].horizontal_bearing,
                  0.005 * piles[i].horizontal_bearing)
          << "case " << c << " pile " << i + 1;
      EXPECT_EQ(joint_tab[i][sh_mark], piles[i].horizontal_bearing > limit ? "×" : "○")
          << "case " << c << " pile " << i + 1;
    }
  }
  // Only the front pile holds, and only in the normal case.
  EXPECT_EQ(pile_tab[0]["lblKui(2)"], "○");
  EXPECT_EQ(pile_tab[2]["lblKui(9)"], "×");
  EXPECT_EQ(joint_tab[0]["lblKetsuK(7)"], "×");
}

// The first check level of the sample, the front toe block (前趾) alone, is checked about
// the sample's own check point of that level, point 6 at X 2.5 m, Y −1 m: the heel of the
// block, not its sea-side toe (X 0). About the heel the block's weight has a negative lever
// arm, so ΣMr and the overturning ratio ΣMr/ΣMo are negative and fail; about the toe the
// same forces give 1.556 (normal) and 1.497 (seismic). Sliding does not depend on the point:
// 1.445 and 0.991 against 1.2 and 1.0.
// The two lines of numbers under each "$katu_tn.h" of GOGAN.SIK: per ordinary level, the
// normal and the seismic case's μ, ΣV, ΣH, Fs, required, verdict; ΣMr, ΣMo, Fs, required,
// verdict.
std::vector<std::vector<double>> stability_factor_rows(const fs::path& dir) {
  std::vector<std::vector<double>> factors;
  auto lines = platform::read_lines(dir / "GOGAN.SIK");
  EXPECT_TRUE(lines.has_value());
  if (!lines) return factors;
  for (std::size_t i = 0; i + 2 < lines->size(); ++i) {
    if ((*lines)[i].rfind("$katu_tn.h", 0) != 0) continue;
    for (std::size_t k = i + 1; k <= i + 2; ++k) factors.push_back(chain::numbers_of((*lines)[k]));
  }
  return factors;
}

TEST(SampleResults, TheFirstCheckLevelOfTheSampleIsTakenAboutItsOwnCheckPoint) {
  double x_check = -1, y_check = 0;
  SampleRun run("sample_level", [&](core::ProjectData& p) {
    const auto& g = p.structure;
    x_check = g.points[g.checks[0].checkPoint].pointX;
    y_check = g.points[g.checks[0].checkPoint].pointY;
  });
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.ran("GOGAN"));
  EXPECT_EQ(x_check, 2.5);
  EXPECT_EQ(y_check, -1.0);
  // The safety factors of the first level in GOGAN.SIK, normal then seismic: μ, ΣV, ΣH, Fs,
  // required, verdict; ΣMr, ΣMo, Fs, required, verdict.
  const std::vector<std::vector<double>> factors = stability_factor_rows(run.dir());
  ASSERT_EQ(factors.size(), 4u);
  auto truncated = [](double x) { return std::floor(x * 1000 + 1e-9) / 1000; };
  for (int c = 0; c < 2; ++c) {
    const DeckLoads f = hand_level_loads(c, false, x_check, 0.0);
    const auto& slide = factors[2 * c];
    const auto& turn = factors[2 * c + 1];
    ASSERT_EQ(slide.size(), 6u);
    ASSERT_EQ(turn.size(), 5u);
    EXPECT_NEAR(slide[1], f.V, 1e-3 * f.V) << c;
    EXPECT_NEAR(slide[2], f.H, 1e-3 * f.H) << c;
    EXPECT_NEAR(slide[3], truncated(0.6 * f.V / f.H), 0.002) << c;
    EXPECT_NEAR(turn[0], f.Mr, 1e-3 * std::fabs(f.Mr)) << c;
    EXPECT_NEAR(turn[1], f.Mo, 1e-3 * f.Mo) << c;
    EXPECT_NEAR(turn[2], truncated(f.Mr / f.Mo), 0.002) << c;
    EXPECT_LT(turn[2], 0.0) << c;
    EXPECT_EQ(turn[4], 2.0) << c;  // not satisfied
    // About the toe the block would stand.
    const DeckLoads toe = hand_level_loads(c, false, 0.0, 0.0);
    EXPECT_GT(toe.Mr / toe.Mo, c == 0 ? 1.2 : 1.1) << c;
  }
  EXPECT_EQ(factors[2][5], 2.0);  // seismic sliding 0.991 < 1.0
}

TEST(SampleResults, LimitStateJointVariant) {
  app();
  SampleRun run("limit_state", [](core::ProjectData& p) { p.basic.jointDesignMethod = 2; });
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  check_against_files(run, d, ui, 2);
  if (run.ran("ZEPHAL")) {
    EXPECT_FALSE(d.tabKekka()->isTabVisible(d.tab_index(4)));
    EXPECT_TRUE(d.tabKekka()->isTabVisible(d.tab_index(5)));
    d.tabKekka()->setCurrentIndex(d.tab_index(5));
    d.show();
    QApplication::processEvents();
    save_shot(d, "krq_win_results_sample_limit_state.png");
  }
}

TEST(SampleResults, NormalCaseOnlyVariantHasNoSeismicValue) {
  app();
  SampleRun run("normal_only", [](core::ProjectData& p) { p.basic.caseSelection = 1; });
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  check_against_files(run, d, ui, 1);
  int seismic = 0;
  for (const auto& s : everything_shown(d)) {
    if (s.column != 1) continue;
    ++seismic;
    EXPECT_EQ(s.text, "─") << "tab " << s.tab << " row " << s.row + 1 << " " << s.label.name;
  }
  EXPECT_GT(seismic, 0);
}

}  // namespace
}  // namespace krq::win

namespace krq::win {
namespace {

// ---------------------------------------------------------------------------------
// The summary report GASKOR and the results dialog read one folder: each verdict of the
// report's summary chapter is the dialog's mark for the same value ("OK " "○", "OUT" "×",
// the report's rule where the dialog shows "─").

struct PdtForm {
  std::string name;
  std::map<int, std::string> fields;
};

std::vector<PdtForm> pdt_forms(const fs::path& file) {
  std::vector<PdtForm> out;
  auto lines = platform::read_lines(file);
  if (!lines) return out;
  for (std::size_t i = 2; i < lines->size(); ++i) {
    const std::string l = platform::to_utf8((*lines)[i]);
    if (l.size() > 4 && l[0] == '$') out.push_back({l.substr(4), {}});
    else if (!out.empty() && l.size() >= 4) out.back().fields[std::stoi(l.substr(0, 2))] = l.substr(4);
  }
  return out;
}

// The mark a report text stands for: a verdict word, or the rule of a check not made.
std::string mark_of(const PdtForm& f, int field) {
  auto it = f.fields.find(field);
  if (it == f.fields.end()) return "─";
  const std::string& t = it->second;
  if (t == "OK " || t.find(" OK ") != std::string::npos || t.ends_with("OK ") ||
      t.find("OK $S$Z") != std::string::npos) {
    return "○";
  }
  if (t.find("OUT") != std::string::npos) return "×";
  if (t.rfind("─", 0) == 0) return "─";
  return "? " + t;
}

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Label → expected mark for the two member tabs (row -1) and each pile row.
using Expected = std::map<int, std::map<std::string, std::string>>;

Expected marks_of_the_report(const fs::path& dir, int pile_rows) {
  Expected e;
  for (int row = 0; row < pile_rows; ++row) {
    // Pages the report writes only for rows with the check stand for the dialog's "─".
    e[row]["lblSiji(13)"] = e[row]["lblSiji(15)"] = "─";
  }
  int row = -1;
  for (const auto& f : pdt_forms(dir / "DQBL0000.PDT")) {
    auto set = [&](int r, const std::string& label, int field) { e[r][label] = mark_of(f, field); };
    if (f.fields.count(99) && starts(f.name, "KKEKKA") && f.name != "KKEKKA18.PFM" &&
        f.name != "KKEKKA28.PFM") {
      row = std::atoi(f.fields.at(99).c_str()) - 1;
    }
    if (starts(f.name, "YKEKKA")) {
      set(-1, "lblZen(2)", 21);
      set(-1, "lblZen(5)", 31);
    } else if (starts(f.name, "TKEKKA")) {
      set(-1, "lblTai(2)", 21);
      set(-1, "lblTai(5)", 31);
    } else if (starts(f.name, "HKEKKA")) {
      set(-1, "lblHra(2)", 21);
      set(-1, "lblHra(4)", 31);
    } else if (f.name == "KKEKKA11.PFM" || f.name == "KKEKKA21.PFM") {
      set(row, "lblKui(2)", 0);
      set(row, "lblKui(4)", 2);
      set(row, "lblKui(9)", 1);
      set(row, "lblKui(11)", 3);
    } else if (f.name == "KKEKKA13.PFM" || f.name == "KKEKKA23.PFM") {
      set(row, "lblSiji(2)", 0);
      set(row, "lblSiji(5)", 2);
      set(row, "lblSiji(8)", 1);
      set(row, "lblSiji(11)", 3);
    } else if (f.name == "KKEKKA14.PFM" || f.name == "KKEKKA24.PFM") {
      set(row, "lblSiji(13)", 3);
      set(row, "lblSiji(15)", 7);
    } else if (f.name == "KKEKKA16.PFM" || f.name == "KKEKKA26.PFM") {
      for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 5; ++k)
          set(row, "lblKetsuK(" + std::to_string(c * 10 + 2 * k + 1) + ")", c + 2 * k);
    } else if (f.name == "KKEKKA17.PFM" || f.name == "KKEKKA27.PFM") {
      // A check the project leaves out has no block: the dialog shows "─" for it.
      for (int k = 0; k < 16; k += 2) e[row]["lblKetsuG(" + std::to_string(k + 1) + ")"] = "─";
    } else if (f.name == "KKEKKA18.PFM" || f.name == "KKEKKA28.PFM") {
      const std::string& caption = f.fields.at(99);
      const int check = starts(caption, "押し抜き") ? 0 : starts(caption, "押し込み") ? 1
                        : starts(caption, "曲げ")   ? 2 : 3;
      for (int c = 0; c < 2; ++c) {
        set(row, "lblKetsuG(" + std::to_string(c * 8 + 2 * check + 1) + ")", c);
      }
    }
  }
  return e;
}

TEST(SampleResults, EveryVerdictOfTheSummaryReportIsTheDialogsMark) {
  const std::pair<const char*, std::function<void(core::ProjectData&)>> variants[] = {
      {"agree_sample", [](core::ProjectData&) {}},
      {"agree_limit_state", [](core::ProjectData& p) { p.basic.jointDesignMethod = 2; }},
      {"agree_one_case", [](core::ProjectData& p) { p.basic.caseSelection = 1; }},
      {"agree_tie_bull", [](core::ProjectData& p) { p.tie.kind = 2; }},
  };
  for (const auto& [name, change] : variants) {
    SCOPED_TRACE(name);
    SampleRun run(name, change);
    ASSERT_TRUE(run.failure().empty()) << run.failure();
    ASSERT_TRUE(run.all_ran());
    platform::ProcessOptions o;
    o.working_dir = run.dir();
    o.null_stdin = true;
    o.stderr_file = run.dir() / "gaskor.txt";
    ASSERT_TRUE(platform::run_and_wait(run.dir() / "GASKOR", {}, o).success())
        << platform::read_bytes(run.dir() / "gaskor.txt").value_or("");
    const results::ResultFiles files = results::read_result_files(run.dir());
    ASSERT_TRUE(files.errors.empty()) << files.errors.front();
    const int rows = files.pile_row_count();
    ASSERT_GT(rows, 0);
    const Expected expected = marks_of_the_report(run.dir(), rows);
    std::size_t compared = 0;
    for (const auto& [row, marks] : expected) {
      results::Labels shown;
      if (row < 0) {
        shown = results::Disp_Zen(files);
        for (const auto& [k, v] : results::Disp_Tai(files)) shown[k] = v;
      } else {
        for (int tab : {2, 3, files.allowable_joint() ? 4 : 5})
          for (const auto& [k, v] : results::DispPileTab(files, tab, row)) shown[k] = v;
      }
      for (const auto& [label, mark] : marks) {
        auto it = shown.find(label);
        ASSERT_NE(it, shown.end()) << label;
        EXPECT_EQ(it->second, mark) << "row " << row + 1 << " " << label;
        ++compared;
      }
    }
    EXPECT_GT(compared, 20u);
    // The stability block: each check level's sliding and overturning verdicts, case by case,
    // in the order of the dialog's rows.
    const auto stability = results::StabilityRows(files);
    std::size_t r = 0;
    for (const auto& f : pdt_forms(run.dir() / "DQBL0000.PDT")) {
      if (f.name != "ANKEKK11.PFM" && f.name != "ANKEKK21.PFM") continue;
      for (int c = 0; c < (f.name == "ANKEKK11.PFM" ? 2 : 1); ++c, ++r) {
        ASSERT_LT(r, stability.size());
        EXPECT_EQ(mark_of(f, c), stability[r].slide_mark) << "stability row " << r;
        EXPECT_EQ(mark_of(f, c + 2), stability[r].over_mark) << "stability row " << r;
      }
    }
    EXPECT_GT(r, 0u);
  }
}

// The stability tab of the overstressed former sample: the first check level fails in
// sliding in the seismic case (0.991 < 1.000, worked by hand above), and its check point
// lies at the heel of its block, so the overturning rows say so and are marked "×"
// instead of showing a negative factor; the whole deck shows what it hands to the piles.
TEST(SampleResults, TheStabilityTabMarksTheFailuresOfTheFirstCheckLevel) {
  app();
  SampleRun run("stability_over", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.ran("GOGAN"));
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  ASSERT_EQ(d.stability_tab_index(), 2);
  EXPECT_EQ(d.tabKekka()->tabText(2).toStdString(), "安定計算 ×3");  // its three marks below
  // Six cells a row: level, case, sliding, mark, overturning, mark.
  const std::vector<std::vector<std::string>> rows = {
      {"検討点 -1.000 m", "常時", "1.445 ≧ 1.200", "○", "検討点が前趾にありません", "×"},
      {"検討点 -1.000 m", "地震時", "0.991 ＜ 1.000", "×", "検討点が前趾にありません", "×"},
  };
  expect_stability_rows(d, rows);
  for (int c = 0; c < 2; ++c) {
    const int base = (2 + c) * 6;
    EXPECT_EQ(text(d, "lblAnzen(" + std::to_string(base) + ")"), "棚全体 -1.000 m");
    EXPECT_EQ(text(d, "lblAnzen(" + std::to_string(base + 2) + ")").rfind("ΣH=", 0), 0u);
    EXPECT_EQ(text(d, "lblAnzen(" + std::to_string(base + 3) + ")"), "─");
  }
  // krq_run's text counts them with the eleven pile and joint marks: 11 + 3.
  const std::string text = results::ResultsText(d.files());
  std::size_t crosses = 0;
  for (auto p = text.find("×"); p != std::string::npos; p = text.find("×", p + 1)) ++crosses;
  EXPECT_EQ(crosses, 14u) << text;
  EXPECT_NE(text.find("0.991 ＜ 1.000 ×"), std::string::npos);
  d.tabKekka()->setCurrentIndex(2);
  d.show();
  QApplication::processEvents();
  save_shot(d, "krq_win_results_stability_overstressed.png");
}

// A landward bitt row of 20 kN/m (a berthing force) on the reference project's coping: in
// the normal case the joint at +1.5 carries 14.628 − 20 = −5.372 kN/m and a moment of
// 9.497 − 20 × 1.7 = −24.503 kN·m/m, neither acting seaward, so neither check governs: each
// says why in place of its factor, satisfied; the seismic case, without the bitt row,
// keeps its factors.
TEST(SampleResults, AStabilityCheckWithoutASeawardForceSaysWhy) {
  app();
  SampleRun run("stability_landward", [](core::ProjectData& p) { p.forces.forceH[0][0] = -20.0; },
                "sample.kq2");
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.ran("GOGAN"));
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  const std::vector<std::vector<std::string>> rows = {
      {"検討点 1.500 m", "常時", "海側への水平力なし", "○", "海側への転倒モーメントなし", "○"},
      {"検討点 1.500 m", "地震時", "2.186 ≧ 1.000", "○", "14.397 ≧ 1.100", "○"},
  };
  expect_stability_rows(d, rows);
  d.show();
  d.tabKekka()->setCurrentIndex(d.stability_tab_index());
  QApplication::processEvents();
  save_shot(d, "krq_win_results_stability_landward.png");
  // krq_run's text keeps each reason apart from the mark before it.
  const std::string text = results::ResultsText(d.files());
  EXPECT_NE(text.find("海側への水平力なし ○ 海側への転倒モーメントなし ○"), std::string::npos) << text;
}

// The overstressed former sample as the engineer first sees its results: the dialog says
// how many × there are, as krq_run does (its 14), names on each tab's caption how many it
// holds, counting every pile row, and opens on the first tab that holds one, not on an
// all-○ 前面矢板. Every value is shown whole within its box.
TEST(SampleResults, TheDialogCountsTheCrossesAndOpensOnTheFirstTabWithOne) {
  app();
  SampleRun run("verdict", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.all_ran());
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  const int opened = d.tabKekka()->currentIndex();
  // The marks as shown, tab by tab and row by row, and the stability tab's marks.
  std::map<int, int> crosses;  // tab control index → ×
  for (const Shown& s : everything_shown(d)) {
    if (s.label.kind == results::LabelKind::mark && s.text == "×") ++crosses[d.tab_index(s.tab)];
  }
  for (QLabel* l : d.tabKekka()->widget(d.stability_tab_index())->findChildren<QLabel*>()) {
    if (l->text() == QStringLiteral("×")) ++crosses[d.stability_tab_index()];
  }
  int total = 0;
  int first = -1;
  for (int i = 0; i < d.tabKekka()->count(); ++i) {
    if (!d.tabKekka()->isTabVisible(i)) continue;
    total += crosses[i];
    if (crosses[i] > 0 && first < 0) first = i;
    const std::string caption = d.tabKekka()->tabText(i).toStdString();
    if (crosses[i] > 0) {
      EXPECT_NE(caption.find(" ×" + std::to_string(crosses[i])), std::string::npos) << caption;
    } else {
      EXPECT_EQ(caption.find("×"), std::string::npos) << caption;
    }
  }
  EXPECT_EQ(total, 14);  // krq_run: ×が14箇所あります
  EXPECT_EQ(crosses[d.tab_index(0)], 0);
  EXPECT_EQ(opened, first);
  EXPECT_EQ(opened, d.stability_tab_index());
  const std::string verdict = d.lblVerdict()->text().toStdString();
  EXPECT_EQ(verdict.rfind("×が14箇所あります：安定計算 3", 0), 0u) << verdict;
  d.tabKekka()->setCurrentIndex(opened);
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.lblVerdict()->isVisible());
  EXPECT_GE(d.lblVerdict()->width(), d.lblVerdict()->fontMetrics().horizontalAdvance(d.lblVerdict()->text()) / 3);
  save_shot(d, "krq_win_results_verdict.png");
  // Every value of every tab whole inside its box, clear of its edges ("979.529 ≦ Ra =
  // 6353.3" once touched its left edge).
  for (int i = 0; i < d.tabKekka()->count(); ++i) {
    if (!d.tabKekka()->isTabVisible(i)) continue;
    d.tabKekka()->setCurrentIndex(i);
    QApplication::processEvents();
    for (QLabel* l : d.tabKekka()->widget(i)->findChildren<QLabel*>()) {
      if (!l->isVisible() || l->frameStyle() != (QFrame::Panel | QFrame::Sunken)) continue;
      if (!(l->alignment() & Qt::AlignRight)) continue;  // the marks, centred
      const int room = l->contentsRect().width() - 2 * l->margin();
      EXPECT_GT(l->margin(), 0) << l->objectName().toStdString();
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), room)
          << l->objectName().toStdString() << " " << l->text().toStdString();
    }
    if (i == d.tab_index(3)) save_shot(d, "krq_win_results_bearing_whole.png");
  }
}

// The reference project worked by hand from its own inputs. Its deck: a 2.5 m slab from
// −1.0 to +1.5 over the whole 12.5 m width, the coping 4.5 m wide cast on its front edge up
// to the apron at +3.0, the fill on the slab behind the coping. Its bitts hold ships of
// 5,000 to 10,000 GT: 700 kN every 15 m, 46.7 kN/m on the coping 0.2 m above the apron. The first check level is
// the construction joint at +1.5 under the coping, about the coping's toe (0, +1.5), with
// concrete on concrete, μ 0.5: the coping's weight, the earth pressure of the fill on its
// back face (above the residual water level, so no residual water pressure), the bollard
// pull and, in the seismic case, the coping's inertia. The whole deck's loads add the
// slab, the fill, the surcharge behind the coping, the earth and residual water pressure on
// the back face at 12.5 m and the tie reaction; the tie reaction is the one value taken
// from a program (the tie-member calculation's YIT_HAN.DAT), every other force is formed
// here. The four rows φ1200 t22 at 2.1, 5.1, 8.1 and 11.1 m, embedded 1.4 m, share the
// deck's loads as fixed-head piles on virtual fixed points (their section corroded 5 mm on
// the outer face), and the governing pile's σc/σca + σb/σba is formed from its own N and M.
TEST(SampleResults, TheReferenceProjectAsWorkedByHand) {
  app();
  SampleRun run("reference_hand", [](core::ProjectData&) {}, "sample.kq2");
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.all_ran());
  const double pull = 700.0 / 15.0;
  const Rect coping{0.0, 4.5, 1.5, 3.0, 24.5, 14.4, 24.5};
  const Rect fill{4.5, 12.5, 1.5, 3.0, 18.0, 10.0, 20.0};
  const Rect slab{0.0, 12.5, -1.0, 1.5, 24.5, 14.4, 24.5};
  const Level joint{{coping}, 4.5, 4.5, 0.0, 1.5, false, round_to_tenth(pull)};
  const Level deck{{coping, fill, slab}, 12.5, 4.5, 12.5, -1.0, true, round_to_tenth(pull)};

  // The safety factors of the joint in GOGAN.SIK, normal then seismic: μ, ΣV, ΣH, Fs,
  // required, verdict; ΣMr, ΣMo, Fs, required, verdict.
  const std::vector<std::vector<double>> factors = stability_factor_rows(run.dir());
  ASSERT_EQ(factors.size(), 4u);  // one ordinary level, two cases
  // Normal (q 20, K cos δ 0.291): W = 24.5 · 4.5 · 1.5 = 165.4 kN/m, Ph 14.6 and Pv 3.9
  // on the back face, so ΣV 169.3 and ΣH 14.6 + 46.7 = 61.3 kN/m, sliding
  // 0.5 · 169.3 / 61.3 = 1.38; ΣMr 372.1 + 17.6 = 389.7, ΣMo 9.5 + 46.7 · 1.7 = 88.9 kN·m/m,
  // overturning 4.38. Seismic (q 10, θk 8.5°, K cos δ 0.393): Ph 13.9, Pv 3.7, inertia
  // 0.15 · 165.4 = 24.8 at 0.75 m: ΣV 169.1, ΣH 38.7, sliding 2.19; ΣMr 388.8, ΣMo
  // 27.0, overturning 14.4. The coping of 3.0 m that carried the pull of small ships
  // would slide under this one: 0.5 · 114.2 / 61.3 = 0.93.
  const double slide_hand[] = {1.38, 2.19}, turn_hand[] = {4.38, 14.4};
  {
    Level narrow = joint;
    narrow.blocks = {Rect{0.0, 3.0, 1.5, 3.0, 24.5, 14.4, 24.5}};
    narrow.face = narrow.surcharge_x = 3.0;
    const DeckLoads f = hand_loads(0, narrow, 0.0);
    EXPECT_NEAR(0.5 * f.V / f.H, 0.93, 0.01);
  }
  for (int c = 0; c < 2; ++c) {
    const DeckLoads f = hand_loads(c, joint, 0.0);
    const auto& slide = factors[2 * c];
    const auto& turn = factors[2 * c + 1];
    ASSERT_EQ(slide.size(), 6u);
    ASSERT_EQ(turn.size(), 5u);
    EXPECT_EQ(slide[0], 0.5);
    EXPECT_NEAR(slide[1], f.V, 0.01 * f.V) << c;
    EXPECT_NEAR(slide[2], f.H, 0.01 * f.H) << c;
    EXPECT_NEAR(turn[0], f.Mr, 0.01 * f.Mr) << c;
    EXPECT_NEAR(turn[1], f.Mo, 0.01 * f.Mo) << c;
    const double fs_slide = 0.5 * f.V / f.H, fs_turn = f.Mr / f.Mo;
    EXPECT_NEAR(slide[3], fs_slide, 0.01 * fs_slide) << c;
    EXPECT_NEAR(turn[2], fs_turn, 0.01 * fs_turn) << c;
    EXPECT_NEAR(fs_slide, slide_hand[c], 0.01 * slide_hand[c]) << c;
    EXPECT_NEAR(fs_turn, turn_hand[c], 0.01 * turn_hand[c]) << c;
    // With room: at most 0.95 of the required factor.
    EXPECT_LE(slide[4] / fs_slide, 0.95) << c;
    EXPECT_LE(turn[3] / fs_turn, 0.95) << c;
  }

  // The whole deck per pile spacing (3 m), against what the stability calculation hands
  // to the piles.
  const auto ties = data_lines(run.dir() / "YIT_HAN.DAT");
  ASSERT_EQ(ties.size(), 2u);
  const auto kajyuu = data_lines(run.dir() / "KAJYUU.DAT");
  ASSERT_EQ(kajyuu.size(), 6u);
  DeckLoads loads[2];
  for (int c = 0; c < 2; ++c) {
    ASSERT_FALSE(ties[c].empty());
    const DeckLoads d = hand_loads(c, deck, ties[c][0]);
    loads[c] = {3.0 * d.V, 3.0 * d.H, 3.0 * d.Mr, 3.0 * d.Mo};
    const auto& row = kajyuu[4 + c];
    ASSERT_EQ(row.size(), 5u);
    const double hand[] = {loads[c].V, loads[c].H, loads[c].Mr, loads[c].Mo};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(row[1 + k], hand[k], 0.01 * std::fabs(hand[k])) << "case " << c << " item " << k;
  }

  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  EXPECT_TRUE(ui.boxes.empty());
  std::map<std::string, std::string> pile_tab[4], joint_tab[4];
  for (const auto& s : everything_shown(d)) {
    if (s.tab == 2 && s.row < 4) pile_tab[s.row][s.label.name] = s.text;
    if (s.tab == 4 && s.row < 4) joint_tab[s.row][s.label.name] = s.text;
  }
  ASSERT_EQ(d.files().pile_row_count(), 4);
  double governing = 0, governing_shown = 0;
  int governing_row = -1, governing_case = -1;
  for (int c = 0; c < 2; ++c) {
    const auto piles = hand_pile_rows(c, loads[c], {2.1, 5.1, 8.1, 11.1}, 1.2, 0.022, 1.4, 12.5);
    for (int i = 0; i < 4; ++i) {
      // The design sheet states σc, σb and σca in whole N/mm2: at these small stresses that
      // rounding moves the ratio by up to 0.5/σca + 0.5/σba beyond the 1 %.
      const double shown = number(pile_tab[i][c == 0 ? "lblKui(1)" : "lblKui(8)"]);
      const double whole = (0.5 / 125.0 + 0.5 / 140.0) / (c == 0 ? 1.0 : 1.5);
      EXPECT_NEAR(shown, piles[static_cast<std::size_t>(i)].ratio,
                  0.01 * piles[static_cast<std::size_t>(i)].ratio + whole)
          << "case " << c << " pile " << i + 1;
      const double sh = number(joint_tab[i][c == 0 ? "lblKetsuK(6)" : "lblKetsuK(16)"]);
      EXPECT_NEAR(sh, piles[static_cast<std::size_t>(i)].horizontal_bearing,
                  0.01 * piles[static_cast<std::size_t>(i)].horizontal_bearing + 0.01)
          << "case " << c << " pile " << i + 1;
      if (piles[static_cast<std::size_t>(i)].ratio > governing) {
        governing = piles[static_cast<std::size_t>(i)].ratio;
        governing_shown = shown;
        governing_row = i;
        governing_case = c;
      }
    }
  }
  // The rear row, which stands in the ground from the deck bottom down and so is the
  // stiffest, takes the largest share of the seismic horizontal load: about 0.79.
  EXPECT_EQ(governing_row, 3);
  EXPECT_EQ(governing_case, 1);
  EXPECT_NEAR(governing, 0.79, 0.01);
  EXPECT_NEAR(governing_shown, governing, 0.01 * governing);
  EXPECT_LE(governing, 0.95);

  // The governing pile's own N and M as the pile calculation states them in ZEPHAL.SIK
  // (per row, normal then seismic: the row, N kN, M kN·m, l, i, λ, σba, σca; then A cm2
  // and Z cm3), against the hand values, and its ratio formed from them on the corroded
  // section worked here: D 1.190 m, t 0.017 m.
  struct Stated {
    double N, M, A, Z;
  };
  std::vector<Stated> stated;
  {
    auto sik = platform::read_lines(run.dir() / "ZEPHAL.SIK");
    ASSERT_TRUE(sik.has_value());
    bool in_stresses = false;
    for (std::size_t i = 0; i + 1 < sik->size(); ++i) {
      const std::string line = platform::to_utf8((*sik)[i]);
      if (line.rfind("$", 0) == 0) {
        in_stresses = line.find("杭の応力を求める") != std::string::npos;
        continue;
      }
      if (!in_stresses) continue;
      std::vector<double> v;
      const char* q = line.c_str();
      char* end = nullptr;
      for (double x = std::strtod(q, &end); end != q; x = std::strtod(q, &end)) {
        v.push_back(x);
        q = end;
      }
      if (v.size() != 8 || line[0] == ' ') continue;
      std::vector<double> section;
      const std::string next = platform::to_utf8((*sik)[i + 1]);
      q = next.c_str();
      for (double x = std::strtod(q, &end); end != q; x = std::strtod(q, &end)) {
        section.push_back(x);
        q = end;
      }
      ASSERT_GE(section.size(), 2u);
      stated.push_back({v[1], v[2], section[0], section[1]});
    }
  }
  ASSERT_EQ(stated.size(), 8u);  // four rows, two cases each
  const Stated& g = stated[static_cast<std::size_t>(2 * governing_row + governing_case)];
  const auto piles = hand_pile_rows(governing_case, loads[governing_case], {2.1, 5.1, 8.1, 11.1},
                                    1.2, 0.022, 1.4, 12.5);
  const PileByHand& hand = piles[static_cast<std::size_t>(governing_row)];
  EXPECT_NEAR(g.N, hand.P, 0.01 * hand.P);
  EXPECT_NEAR(g.M, hand.M, 0.01 * hand.M);
  const double D = 1.190, d_in = D - 2 * 0.017;
  const double A = M_PI * (D * D - d_in * d_in) / 4;                           // m2
  const double Z = M_PI * (std::pow(D, 4) - std::pow(d_in, 4)) / 64 / (D / 2);  // m3
  EXPECT_NEAR(g.A, A * 1e4, 0.01 * A * 1e4);
  EXPECT_NEAR(g.Z, Z * 1e6, 0.01 * Z * 1e6);
  // Seismic allowables 1.5 · 140 N/mm2; the rear row stands in the ground from its head,
  // so its buckling length (1/β) keeps λ under 18 and σca at its full value.
  const double ratio = g.N / A / 1000 / 210.0 + g.M / Z / 1000 / 210.0;
  EXPECT_NEAR(ratio, 0.79, 0.01);
  EXPECT_NEAR(governing_shown, ratio, 0.01 * ratio);
}

// The shipped sample is the reference design: every check of every tab holds, every pile
// ratio is at most 0.95, every safety factor stands at or above its requirement.
TEST(SampleResults, TheReferenceProjectPassesEveryCheckWithRoom) {
  app();
  SampleRun run("reference", [](core::ProjectData&) {}, "sample.kq2");
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.all_ran());
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  EXPECT_TRUE(ui.boxes.empty());
  for (const auto& s : everything_shown(d)) {
    if (s.label.kind == results::LabelKind::mark && s.text != "─") {
      EXPECT_EQ(s.text, "○") << s.label.name << " row " << s.row;
    }
  }
  for (int row = 0; row < d.files().pile_row_count(); ++row) {
    for (int c = 0; c < 2; ++c) {
      const auto& k = d.files().piles->rows[static_cast<std::size_t>(row)].cases[static_cast<std::size_t>(c)];
      if (k.axial_force > 0) {
        EXPECT_LE(k.compression, 0.95) << row << "," << c;
      }
    }
  }
  ASSERT_TRUE(d.files().stability.has_value());
  for (const auto& level : d.files().stability->levels) {
    ASSERT_EQ(level.cases.size(), 2u);
    if (level.whole_deck) continue;
    for (const auto& k : level.cases) {
      EXPECT_TRUE(k.check_point_at_toe());
      EXPECT_GE(k.slide_fs, k.slide_required);
      EXPECT_GE(k.over_fs, k.over_required);
    }
  }
  for (int n = 0; d.label("lblAnzen(" + std::to_string(n) + ")"); ++n) {
    if (n % 6 == 3 || n % 6 == 5) {
      const std::string mark = text(d, "lblAnzen(" + std::to_string(n) + ")");
      EXPECT_TRUE(mark == "○" || mark == "─") << n << " " << mark;
    }
  }
  d.show();
  d.tabKekka()->setCurrentIndex(d.stability_tab_index());
  QApplication::processEvents();
  save_shot(d, "krq_win_results_stability.png");
  d.tabKekka()->setCurrentIndex(d.tab_index(2));
  QApplication::processEvents();
  save_shot(d, "krq_win_results_reference_piles.png");
}

}  // namespace
}  // namespace krq::win
