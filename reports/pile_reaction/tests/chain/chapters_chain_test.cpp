// The bearing, negative-friction and joint chapters and the pile figures of MOLVIT, on
// variants of the sample project run through the real calculations: verdicts agree with
// the engine's own in ZEPHAL.KEK, printed values with ZEPHAL.SIK, forms with the
// installation method, tip treatment and switches, chapter numbers run on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kek.hpp"
#include "pile_chain.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::pile_reaction_report {
namespace {

using test::count_of;
using test::form_names;
using test::forms;
using test::num;
using test::PileChain;

const std::string ok_full = "ＯＫ  ";

// The verdict forms of the bearing chapter, in order (every case, every pile row).
std::vector<std::vector<std::string>> bearing_verdicts(const report::ChapterRecord& c) {
  std::vector<std::vector<std::string>> out;
  bool in = false;
  for (const auto& e : c.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      in = e.form == "QV_SIJ10.PFM" || e.form == "QV_SIJ24.PFM";
      if (in) {
        out.emplace_back(100);
        out.back()[99] = e.form;
      }
    } else if (in && e.number >= 0 && e.number < 99) {
      out.back()[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  return out;
}

// The bearing verdicts of every case and pile row against the engine's.
void expect_bearing_agrees(const PileChain& chain, int cases, bool weight_on_push) {
  const test::Kek kek = test::read_kek(chain);
  const auto verdicts = bearing_verdicts(chain.chapter("ZEPH4000.PDT"));
  ASSERT_EQ(verdicts.size(), static_cast<std::size_t>(cases * kek.piles));
  for (int c = 0; c < cases; ++c) {
    for (int p = 0; p < kek.piles; ++p) {
      const auto& v = verdicts[static_cast<std::size_t>(c * kek.piles + p)];
      const auto& b = kek.bearing[static_cast<std::size_t>(p)];
      const bool pull = b.pull[static_cast<std::size_t>(c)] != 0;
      if (v[99] == "QV_SIJ10.PFM") {
        // The force alone: pull-out rows, and every embedded row.
        EXPECT_TRUE(pull || !weight_on_push) << c << " " << p;
        const bool ok = num(v[1]) <= num(v[0]);
        EXPECT_EQ(v[3] == ok_full, ok) << c << " " << p;
        if (pull || weight_on_push) {
          EXPECT_EQ(v[3] == ok_full, b.ok(c)) << c << " " << p;
        }
      } else {
        EXPECT_FALSE(pull) << c << " " << p;
        EXPECT_NEAR(num(v[3]), num(v[1]) + num(v[2]), 0.0015);
        EXPECT_EQ(v[5] == ok_full, b.ok(c)) << c << " " << p;
        EXPECT_NEAR(num(v[3]), b.push[static_cast<std::size_t>(2 * c)], 0.0015);
        EXPECT_NEAR(num(v[0]), b.push[static_cast<std::size_t>(2 * c + 1)], 0.05);
      }
    }
  }
}

std::string heading(const report::ChapterRecord& c, const std::string& form, int field) {
  const auto f = forms(c, form);
  return f.empty() ? "" : f[0][static_cast<std::size_t>(field)];
}

class MolvitChain : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    chain = new PileChain("chapters");
    // The calculations before ZEPHAL once; the variants change only the pile inputs.
    const std::string err = chain->run_sample(nullptr);
    ASSERT_EQ(err, "") << err;
  }
  static void TearDownTestSuite() {
    delete chain;
    chain = nullptr;
  }
  static PileChain* chain;
};
PileChain* MolvitChain::chain = nullptr;

// A settling layer at the top of the soil column: negative skin friction is checked.
void settling_top_layer(core::ProjectData& d) { d.soil.soil1.negativeFriction[0] = 2; }

TEST_F(MolvitChain, SampleBearingAndJointVerdictsAgreeWithTheEngine) {
  const std::string err = chain->run_sample([](core::ProjectData& d) {
    d.basic.jointDesignMethod = 1;
  }, false);
  ASSERT_EQ(err, "") << err;
  // PRT_NO.DAT 5: pile conditions 6, stresses 7, bearing 8; no negative friction, so the
  // joint chapter takes 9.
  const auto bearing = chain->chapter("ZEPH4000.PDT");
  EXPECT_EQ(bearing.title, "支持力の検討");
  EXPECT_TRUE(bearing.findings.empty());
  EXPECT_EQ(heading(bearing, "QV_SIJ00.PFM", 99), "8.支持力の検討");
  EXPECT_EQ(heading(bearing, "QV_SIJ02.PFM", 99), "8-3.各杭毎の支持力の検討");
  expect_bearing_agrees(*chain, 2, true);
  EXPECT_FALSE(chain->exists("ZEPH5000.PDT"));

  const auto joint = chain->chapter("ZEPH6000.PDT");
  EXPECT_EQ(joint.title, "杭とﾌｰﾁﾝｸﾞの結合計算");
  EXPECT_EQ(heading(joint, "QV_KFK00.PFM", 99), "9.杭とフーチングの結合計算");
  ASSERT_FALSE(joint.entries.empty());
  EXPECT_EQ(joint.entries.back().code, 'E');
  const auto figures = joint.figures();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0], "KFK_ZU.PZK");
  EXPECT_TRUE(chain->exists("KFK_ZU.PZK"));

  // Each check against the engine's values and its judgement in ZEPHAL.KEK.
  const test::Kek kek = test::read_kek(*chain);
  const auto push = forms(joint, "QV_KFK02.PFM");
  const auto pull = forms(joint, "QV_KFK03.PFM");
  const auto horizontal = forms(joint, "QV_KFK04.PFM");
  const auto edge = forms(joint, "QV_KFK05.PFM");
  ASSERT_EQ(push.size() + pull.size(), static_cast<std::size_t>(2 * kek.piles));
  ASSERT_EQ(horizontal.size(), static_cast<std::size_t>(2 * kek.piles));
  std::size_t ip = 0, it = 0, ie = 0;
  for (int c = 0; c < 2; ++c) {
    for (int p = 0; p < kek.piles; ++p) {
      const auto& k = kek.joint[static_cast<std::size_t>(p)];
      const std::size_t a = static_cast<std::size_t>(2 * c);
      if (k[0][a] == 1) {
        const auto& f = push[ip++];
        EXPECT_NEAR(num(f[3]), k[1][a], 0.005);
        EXPECT_EQ(f[6] == "OK ", k[1][a] <= k[1][a + 1]);
        EXPECT_EQ(f[11] == "OK ", k[2][a] <= k[2][a + 1]);
      } else {
        const auto& f = pull[it++];
        EXPECT_EQ(f[7] == "OK ", k[2][a] <= k[2][a + 1]);
      }
      const auto& h = horizontal[static_cast<std::size_t>(c * kek.piles + p)];
      EXPECT_NEAR(num(h[4]), k[3][a], 0.005);
      EXPECT_EQ(h[7] == "OK ", k[3][a] <= k[3][a + 1]);
      if (k[0][a + 1] == 1) {
        ASSERT_LT(ie, edge.size());
        EXPECT_EQ(edge[ie++][7] == "OK ", k[4][a] <= k[4][a + 1]);
      }
    }
  }
  EXPECT_EQ(ie, edge.size());
  // Every chapter, figure and form name of the run is sound for the viewer.
  for (const auto& f : report::check_folder(chain->dir())) ADD_FAILURE() << report::to_string(f);
}

TEST_F(MolvitChain, NormalCaseOnlyShowsNoSeismicJointCase) {
  const std::string err = chain->run_sample([](core::ProjectData& d) {
    d.basic.jointDesignMethod = 1;
    d.basic.caseSelection = 1;
  });
  ASSERT_EQ(err, "") << err;
  // The engine writes both load cases into the joint section; the chapter shows the
  // header's one.
  const auto joint = chain->chapter("ZEPH6000.PDT");
  EXPECT_EQ(count_of(form_names(joint), "KFK_GAI1.PFM"), 1);
  for (const auto& e : joint.entries) {
    EXPECT_EQ(e.text.find("地震時"), std::string::npos) << e.text;
  }
  expect_bearing_agrees(*chain, 1, true);
  // The next run of the suite starts from the two-case upstream again.
  ASSERT_EQ(chain->run_sample(nullptr), "");
}

struct FrictionVariant {
  int standard;  // 1 港湾 (ψ), 2 漁港 (Ｕ)
  bool coated;   // slip layer on pile row 1
};

class NegativeFriction : public ::testing::TestWithParam<FrictionVariant> {};

TEST_P(NegativeFriction, DrivenPilesCheckedAgainstTheEngine) {
  const FrictionVariant v = GetParam();
  PileChain own("friction");
  const std::string err = own.run_sample([&](core::ProjectData& d) {
    d.basic.jointDesignMethod = 1;
    d.basic.designStandard = v.standard;
    settling_top_layer(d);
    if (v.coated) {
      d.piles.pileHeadMethod[0] = 1;
      d.piles.negFrictionTau = 10;
    }
  });
  ASSERT_EQ(err, "") << err;
  const auto c = own.chapter("ZEPH5000.PDT");
  EXPECT_EQ(c.title, "負の周面摩擦の検討");
  EXPECT_TRUE(c.findings.empty());
  const auto names = form_names(c);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], v.coated ? "QV_SYM50.PFM" : "QV_SYM00.PFM");
  const auto head = forms(c, names[0]);
  EXPECT_EQ(head[0][99], "9.負の周面摩擦の検討");
  EXPECT_EQ(head[0][0], v.standard == 1 ? "ψ" : "Ｕ");
  // The joint chapter numbers on after it.
  EXPECT_EQ(heading(own.chapter("ZEPH6000.PDT"), "QV_KFK00.PFM", 99), "10.杭とフーチングの結合計算");

  const test::Kek kek = test::read_kek(own);
  const auto checks = forms(c, "QV_SYM24.PFM");
  ASSERT_EQ(checks.size(), static_cast<std::size_t>(kek.piles));
  EXPECT_EQ(count_of(names, "QV_SYM55.PFM"), v.coated ? 1 : 0);
  EXPECT_EQ(count_of(names, "QV_SYM05.PFM"), kek.piles - (v.coated ? 1 : 0));
  for (int p = 0; p < kek.piles; ++p) {
    const auto& f = checks[static_cast<std::size_t>(p)];
    const auto& k = kek.negative[static_cast<std::size_t>(p)];
    EXPECT_NEAR(num(f[0]), k[0], 0.05);
    EXPECT_NEAR(num(f[3]), k[1], 0.05);
    EXPECT_NEAR(num(f[10]), k[3], 0.05);
    EXPECT_EQ(f[12] == "OK ", k[0] <= k[1]) << p;
    EXPECT_EQ(f[14] == "OK ", k[2] <= k[3]) << p;
    EXPECT_EQ(f[11], k[0] <= k[1] ? "≦ " : "＞ ");
  }
  // The settling layer's friction comes out of the engine's record: row 1 of pile row 1.
  const auto sik = own.lines_after("ZEPHAL.SIK", "$ 負の周辺摩擦の検討");
  ASSERT_GE(sik.size(), 2u);
  const auto rows = forms(c, "QV_SYM08.PFM");
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR(num(rows[0][1]), num(sik[1][0]), 0.0005);
  EXPECT_NEAR(num(rows[0][3]), num(sik[1][2]), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Variants, NegativeFriction,
                         ::testing::Values(FrictionVariant{1, false}, FrictionVariant{1, true},
                                           FrictionVariant{2, false}, FrictionVariant{2, true}));

// Inner-excavation piles: every tip treatment under both skin-friction rules, through the
// bearing and the negative-friction chapters.
TEST_F(MolvitChain, InnerExcavationTipTreatmentsChooseTheirForms) {
  const char* tip_forms[7] = {"", "QV_SIJ14.PFM", "QV_SIJ15.PFM", "QV_SIJ15.PFM",
                              "QV_SIJ16.PFM", "QV_SIJ17.PFM", "QV_SIJ72.PFM"};
  const char* friction_tip_forms[7] = {"", "QV_SYM16.PFM", "QV_SYM17.PFM", "QV_SYM17.PFM",
                                       "QV_SYM18.PFM", "QV_SYM19.PFM", "QV_SYM63.PFM"};
  for (int rule = 0; rule <= 1; ++rule) {
    for (int code = 1; code <= 6; ++code) {
      SCOPED_TRACE("rule " + std::to_string(rule) + " code " + std::to_string(code));
      const std::string err = chain->run_sample([&](core::ProjectData& d) {
        d.basic.jointDesignMethod = 1;
        settling_top_layer(d);
        test::inner_excavation(d, code, rule);
      }, false);
      ASSERT_EQ(err, "") << err;
      const auto b = chain->chapter("ZEPH4000.PDT");
      const auto names = form_names(b);
      EXPECT_EQ(names[0], rule == 0 ? "QV_SIJ11.PFM" : "QV_SIJ70.PFM");
      EXPECT_EQ(count_of(names, rule == 0 ? "QV_SIJ19.PFM" : "QV_SIJ71.PFM"), 6);
      expect_bearing_agrees(*chain, 2, true);
      // Push-in rows print the tip treatment, its values from the engine's tip line.
      const auto tips = forms(b, tip_forms[code]);
      const auto blocks = forms(b, rule == 0 ? "QV_SIJ12.PFM" : "QV_SIJ73.PFM");
      EXPECT_EQ(tips.size(), blocks.size());
      ASSERT_FALSE(tips.empty());
      const auto sik = chain->lines_after("ZEPHAL.SIK", "$  支持力に対する検討");
      ASSERT_FALSE(sik.empty());
      const std::size_t layers = static_cast<std::size_t>(std::stoi(sik[0][2]));
      const auto& tip = sik[layers + 2];  // pile row 1 of the normal case, pushed
      const double qd = num(tip[1]);
      switch (code) {
        case 1:
          EXPECT_NEAR(num(tips[0][0]), num(tip[3]), 0.05);
          EXPECT_NEAR(num(tips[0][1]), num(tip[2]), 0.005);
          EXPECT_NEAR(num(tips[0][2]), qd, 0.05);
          break;
        case 2:
        case 3:
          EXPECT_EQ(tips[0][0], code == 2 ? "（先端砂層）" : "（先端砂礫層）");
          EXPECT_EQ(tips[0][1], code == 2 ? "150" : "200");
          EXPECT_NEAR(num(tips[0][2]), num(tip[2]), 0.05);
          EXPECT_NEAR(num(tips[0][3]), qd, 0.05);
          // qd = 150 N or 200 N, worked by hand from N = 30.
          EXPECT_NEAR(qd, (code == 2 ? 150.0 : 200.0) * 30, 1e-6);
          break;
        case 4: EXPECT_NEAR(num(tips[0][0]), 3000.0, 0.05); break;
        case 5:
          EXPECT_NEAR(num(tips[0][0]), 300.0, 0.05);
          EXPECT_NEAR(num(tips[0][1]), 900.0, 0.05);
          break;
        default: EXPECT_NEAR(num(tips[0][0]), 5000.0, 0.05); break;
      }
      const auto f = chain->chapter("ZEPH5000.PDT");
      const auto fnames = form_names(f);
      EXPECT_EQ(fnames[0], rule == 0 ? "QV_SYM03.PFM" : "QV_SYM60.PFM");
      EXPECT_EQ(count_of(fnames, rule == 0 ? "QV_SYM06.PFM" : "QV_SYM61.PFM"), 3);
      EXPECT_EQ(count_of(fnames, friction_tip_forms[code]), 3);
      EXPECT_EQ(count_of(fnames, "QV_SYM20.PFM"), 3);
    }
  }
}

TEST_F(MolvitChain, EmbeddedPilesPrintNAndEta) {
  const std::string err = chain->run_sample([](core::ProjectData& d) {
    d.basic.jointDesignMethod = 1;
    settling_top_layer(d);
    d.piles.installation = 3;
    for (int i = 0; i < core::kPileRows; ++i) {
      d.piles.bearingEta[i] = 0.75;
      d.piles.bearingN[5][i] = 40;
    }
  }, false);
  ASSERT_EQ(err, "") << err;
  const auto b = chain->chapter("ZEPH4000.PDT");
  const auto names = form_names(b);
  EXPECT_EQ(names[0], "QV_SIJ20.PFM");
  expect_bearing_agrees(*chain, 2, false);
  const auto psi = forms(b, "QV_SIJ53.PFM");
  ASSERT_FALSE(psi.empty());
  EXPECT_EQ(psi[0][9], " 40.0");
  EXPECT_EQ(psi[0][10], "0.750");
  const auto f = chain->chapter("ZEPH5000.PDT");
  EXPECT_EQ(form_names(f)[0], "QV_SYM04.PFM");
  const auto tip = forms(f, "QV_SYM22.PFM");
  ASSERT_EQ(tip.size(), 3u);
  EXPECT_EQ(tip[0][2], " 40.0");
  EXPECT_EQ(tip[0][3], "0.750");
}

TEST_F(MolvitChain, LimitStateChecksFollowTheirSwitches) {
  struct row {
    std::array<int, 4> checks;
  };
  for (const row& r : {row{{1, 1, 1, 1}}, row{{1, 0, 1, 0}}, row{{0, 0, 0, 0}}}) {
    SCOPED_TRACE(std::to_string(r.checks[0]) + std::to_string(r.checks[1]) +
                 std::to_string(r.checks[2]) + std::to_string(r.checks[3]));
    // The stability engine writes the load rows of the limit-state method.
    const std::string err = chain->run_sample([&](core::ProjectData& d) {
      d.basic.jointDesignMethod = 2;
      for (int k = 0; k < 4; ++k) d.piles.limitChecks[k] = r.checks[static_cast<std::size_t>(k)];
    });
    ASSERT_EQ(err, "") << err;
    if (r.checks == std::array<int, 4>{0, 0, 0, 0}) {
      EXPECT_FALSE(chain->exists("ZEPH6000.PDT"));
      EXPECT_FALSE(chain->exists("GKT_ZU.PZK"));
      continue;
    }
    const auto joint = chain->chapter("ZEPH6000.PDT");
    EXPECT_TRUE(joint.findings.empty());
    EXPECT_TRUE(chain->exists("GKT_ZU.PZK"));
    const test::Kek kek = test::read_kek(*chain);
    const auto names = form_names(joint);
    const int n = kek.piles;
    EXPECT_EQ(count_of(names, "QV_GKT03.PFM"), r.checks[0] ? 2 * n : 0);
    EXPECT_EQ(count_of(names, "QV_GKT04.PFM"), r.checks[1] ? 2 * n : 0);
    EXPECT_EQ(count_of(names, "QV_GKT05.PFM"), r.checks[2] ? 2 * n : 0);
    // Block 5): four lines a pile row and 14 with two cases.
    bool seen = false;
    for (std::size_t i = 0; i + 2 < joint.entries.size(); ++i) {
      const auto& e = joint.entries[i];
      if (e.code == 'R' && joint.entries[i + 2].text == "  5) 設計用値のまとめ") {
        EXPECT_EQ(e.count, 4 * n + 14);
        seen = true;
      }
    }
    EXPECT_TRUE(seen);
    const auto punching = forms(joint, "QV_GKT03.PFM");
    const auto moment = forms(joint, "QV_GKT05.PFM");
    for (int c = 0; c < 2; ++c) {
      for (int p = 0; p < n; ++p) {
        const auto& k = kek.joint[static_cast<std::size_t>(p)];
        const std::size_t a = static_cast<std::size_t>(2 * c);
        const std::size_t i = static_cast<std::size_t>(c * n + p);
        if (r.checks[0]) {
          EXPECT_NEAR(num(punching[i][17]), k[1][a], 0.005);
          EXPECT_EQ(punching[i][21] == "OK ", k[1][a] <= 1.0);
        }
        if (r.checks[2]) {
          EXPECT_NEAR(num(moment[i][7]), k[3][a], 0.0005);
          EXPECT_EQ(moment[i][21] == "OK ", k[3][a] <= k[3][a + 1]);
        }
      }
    }
  }
  ASSERT_EQ(chain->run_sample(nullptr), "");
}

// The displacement method draws a moment diagram per pile and case; its maxima are labelled
// in kN·m with the engine's values.
TEST_F(MolvitChain, DisplacementMethodDrawsEveryMomentDiagram) {
  PileChain own("moments");
  const std::string err = own.run_sample([](core::ProjectData& d) {
    d.basic.jointDesignMethod = 1;
    d.piles.method = 2;
  });
  ASSERT_EQ(err, "") << err;
  const auto sik = own.lines_after("ZEPHAL.SIK", "$最大モーメントと１ｍおきのＭ，Ｓ");
  ASSERT_FALSE(sik.empty());
  const int rows = std::stoi(sik[0][1]);
  const auto& maxima = sik[static_cast<std::size_t>(rows + 1)];
  const auto fig = own.figure("ZM_MT000.PZK");
  EXPECT_TRUE(fig.findings.empty());
  std::vector<std::string> labels;
  for (const auto& c : fig.commands) {
    if (c.letter == 'K' && c.text.rfind("Max=", 0) == 0) labels.push_back(c.text);
  }
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0], platform::c_format("Max=%+7.3f(kN･m)", num(maxima[1])));
  EXPECT_EQ(labels[1], platform::c_format("Max=%+7.3f(kN･m)", num(maxima[3])));
  int curves = 0;
  for (const auto& c : fig.commands) curves += c.letter == '#' ? 1 : 0;
  EXPECT_EQ(curves, 3);
  for (const auto& f : report::check_folder(own.dir())) ADD_FAILURE() << report::to_string(f);
}

// The tip forms of an embedment chapter, one a pile row.
std::vector<std::vector<std::string>> tip_forms(const PileChain& chain, int method, int c) {
  const std::string file = "ZEPH" + std::to_string(c + 1) + (method == 1 ? "003" : "011") + ".PDT";
  return forms(chain.chapter(file), "KU_NEI5.PFM");
}

// Each pile's embedment page ends with its length, the true level of its tip and the tip
// beside the point of its embedment, both from the head along the axis, with the mark;
// the page and the summary of the engine judge alike, by every method.
TEST_F(MolvitChain, EachPileTipIsPrintedBesideItsEmbedmentPointWithItsMark) {
  struct Case {
    int method;     // the project's: 1 design standard, 2 semi-infinite, 3 finite piles
    double batter;  // of the first row, degrees (the design standard takes piles upright)
  };
  for (const Case k : {Case{1, 0.0}, Case{2, 12.0}, Case{3, -8.0}}) {
    SCOPED_TRACE(k.method);
    double head = 0;
    std::vector<double> length;
    const std::string err = chain->run_sample([&](core::ProjectData& d) {
      d.piles.method = k.method;
      d.piles.pileBatter[0] = k.batter;
      // The first row's tip kept in the bearing layer along its batter.
      d.piles.pileLength[0] /= std::cos(k.batter * std::numbers::pi / 180.0);
      head = d.basic.deckBottomLevel;
      for (int i = 0; i < d.piles.pipeCount; ++i) length.push_back(d.piles.pileLength[static_cast<std::size_t>(i)]);
    }, false);
    ASSERT_EQ(err, "") << err;
    const auto kek = chain->lines_after("ZEPHAL.KEK", "$地表面変位・根入れ長[参考値]");
    for (int c = 0; c < 2; ++c) {
      const auto tips = tip_forms(*chain, k.method == 1 ? 1 : 3, c);
      const auto points = forms(chain->chapter("ZEPH" + std::to_string(c + 1) + (k.method == 1 ? "003" : "011") + ".PDT"),
                                "KU_NEI4.PFM");
      ASSERT_EQ(tips.size(), length.size());
      ASSERT_EQ(points.size(), length.size());
      for (std::size_t p = 0; p < length.size(); ++p) {
        const auto& f = tips[p];
        const double L = length[p];
        const double theta = (p == 0 ? k.batter : 0.0) * std::numbers::pi / 180.0;
        EXPECT_NEAR(num(f[0]), L, 0.0005);
        // The tip stands at the head level less L cos θ: below the head by less than L.
        EXPECT_NEAR(num(f[1]), head - L * std::cos(theta), 0.0005);
        EXPECT_NEAR(num(f[3]), head - L, 0.0005);
        EXPECT_EQ(f[5], points[p][5]);
        const bool reaches = !(head - L > num(f[5]) + 0.0005);
        EXPECT_EQ(f[4], reaches ? " ≦ " : " ＞ ");
        EXPECT_EQ(f[6], reaches ? "OK" : "OUT");
        // The engine's summary holds the same two levels, the X/β point of each case and
        // the tip, that the results judge (four lines a row).
        ASSERT_GT(kek.size(), p * 4);
        const auto& line = kek[p * 4];
        ASSERT_EQ(line.size(), 5u);
        EXPECT_NEAR(num(line[2 + static_cast<std::size_t>(c)]), num(f[5]), 0.0005);
        EXPECT_NEAR(num(line[4]), num(f[3]), 0.0005);
      }
    }
  }
}

}  // namespace
}  // namespace krq::pile_reaction_report

namespace krq::pile_reaction_report {
namespace {

namespace fs = std::filesystem;

// The viewer's PDF of MOLVIT's chapters, for an engineer to look at: every chapter and
// figure lays out with nothing missing.
void write_pdf(const PileChain& chain, const std::string& pdf_name) {
  const fs::path viewer = fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV";
  if (!fs::exists(viewer)) GTEST_SKIP() << "the viewer is not part of this build";
  const fs::path shots = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path pdf = shots / pdf_name;
  fs::remove(pdf);
  std::string err;
  const int code = test::run_viewer(chain.dir(), {"--pdf", pdf.string(), chain.dir().string()}, err);
  EXPECT_EQ(code, 0) << err;
  EXPECT_TRUE(fs::exists(pdf)) << err;
  EXPECT_EQ(err.find("ファイルがありません"), std::string::npos) << err;
}

TEST(MolvitPdf, DisplacementMethodWithNegativeFrictionAndAllowableJoint) {
  PileChain chain("pdf_displacement");
  const std::string err = chain.run_sample([](core::ProjectData& d) {
    d.basic.jointDesignMethod = 1;
    d.piles.method = 3;
    settling_top_layer(d);
  });
  ASSERT_EQ(err, "") << err;
  write_pdf(chain, "molvit_displacement.pdf");
}

TEST(MolvitPdf, InnerExcavationWithLimitStateJoint) {
  PileChain chain("pdf_limit_state");
  const std::string err = chain.run_sample([](core::ProjectData& d) {
    d.basic.jointDesignMethod = 2;
    for (int k = 0; k < 4; ++k) d.piles.limitChecks[k] = 1;
    settling_top_layer(d);
    d.piles.installation = 2;
    d.piles.boredTipMethod = 1;
    for (int i = 0; i < core::kPileRows; ++i) {
      d.piles.bearingA[i] = 4;
      d.piles.bearingN[2][i] = 30;
    }
  });
  ASSERT_EQ(err, "") << err;
  write_pdf(chain, "molvit_limit_state.pdf");
}

}  // namespace
}  // namespace krq::pile_reaction_report
