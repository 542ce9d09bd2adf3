// The pile chapters as the viewer lays them out, on the sample and on variants of it that
// together reach every form and sketch of the chapters: each pile method; driven,
// inner-excavation and embedded piles with their tip treatments and both friction rules;
// negative skin friction with and without a slip layer; both joint methods; one and two
// cases. The viewer's check notes no form without its template, no sketch not shipped, no
// field wider than its slot and no text past the right edge; no label of the pile figures
// covers another; a page image of each kind of chapter goes to build/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "krq/pile_reaction_report/neg_friction.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/viewzov/layout.hpp"
#include "pile_chain.hpp"

namespace krq::pile_reaction_report {
namespace {

namespace fs = std::filesystem;
using test::PileChain;
using test::inner_excavation;

struct Layout {
  int code = -1;
  std::string notices;  // the viewer's "(注意)" lines
  std::string errors;
};

// VIEWZOV --check on a folder: its exit code and what it notes.
Layout viewer_check(const fs::path& folder) {
  Layout out;
  std::string text;
  out.code = test::run_viewer(folder, {"--check", folder.string()}, text);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find("(注意)") != std::string::npos) out.notices += line + "\n";
    else if (!line.empty()) out.errors += line + "\n";
    start = end + 1;
  }
  return out;
}

struct Box {
  long long x1, y1, x2, y2;
};

// The labels of a figure (every "K" but the caption), each as the box its characters cover:
// a byte of CP932 is half a character box wide; turned a quarter, the text runs upward.
std::vector<std::pair<Box, std::string>> label_boxes(const report::FigureRecord& fig) {
  std::vector<std::pair<Box, std::string>> out;
  for (const auto& c : fig.commands) {
    if (c.letter != 'K' || c.fields.size() < 6 || c.fields[5] == 3) continue;
    const long long x = c.fields[0], y = c.fields[1], w = c.fields[2], h = c.fields[3];
    const long long length = static_cast<long long>(c.text_cp932.size()) * w / 2;
    if (c.fields[4] == 90) out.push_back({{x - h, y - length, x, y}, c.text});
    else out.push_back({{x, y - h, x + length, y}, c.text});
  }
  return out;
}

void expect_no_overlapping_labels(const PileChain& chain, const std::string& name) {
  const auto fig = chain.figure(name);
  const auto boxes = label_boxes(fig);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i].first;
      const Box& b = boxes[j].first;
      const bool overlap = a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
      EXPECT_FALSE(overlap) << name << ": \"" << boxes[i].second << "\" covers \""
                            << boxes[j].second << "\"";
    }
  }
}

// The pile chapters as laid out: no page holds a heading alone (one line of text and no
// figure), and no fixed text of a form prints without its value ("の目安" with no factor).
void expect_no_orphan_text(const fs::path& folder) {
  const viewzov::Document doc = viewzov::lay_out_folder({folder, folder / "forms"});
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    const auto& page = doc.pages[p];
    const std::string& file = doc.chapters[static_cast<std::size_t>(page.chapter)].file;
    if (file.rfind("ZEPH", 0) != 0) continue;
    std::map<int, std::string> lines;
    for (const auto& t : page.texts) lines[t.line] += platform::to_utf8(t.cp932);
    int printed = 0;
    for (const auto& [n, l] : lines) {
      if (l.find_first_not_of(' ') != std::string::npos) ++printed;
      if (l.find("の目安") != std::string::npos && l.find("根入れ長の目安 =") == std::string::npos) {
        EXPECT_NE(l.find_first_of("0123456789"), std::string::npos)
            << file << " page " << p + 1 << ": \"" << l << "\"";
      }
    }
    EXPECT_TRUE(printed > 1 || !page.figures.empty())
        << file << " page " << p + 1 << " holds only \"" << lines.begin()->second << "\"";
  }
}

void settling_top_layer(core::ProjectData& d) { d.soil.soil1.negativeFriction[0] = 2; }

// The bearing layer made cohesive (no N value, its strength from the cohesion), with a
// sandy layer under the pile tips so that the soil column still ends in sand.
void cohesive_bearing_layer(core::ProjectData& d) {
  auto& s = d.soil.soil1;
  const auto last = static_cast<std::size_t>(s.layerCount - 1);
  const auto below = last + 1;
  s.topLevel[below] = -32.0;
  s.gammaT[below] = s.gammaT[last];
  s.gammaSat[below] = s.gammaSat[last];
  s.soilKind[below] = 0;
  s.phi[below] = 35;
  s.negativeFriction[below] = 1;
  s.kMethod[below] = s.kMethod[last];
  s.nValue[below] = 50;
  s.kh[below] = s.kh[last];
  s.e0[below] = s.e0[last];
  s.layerCount += 1;
  s.soilKind[last] = 1;
  s.nValue[last] = 0;
  s.phi[last] = 0;
  s.c0[last] = 150;
}

void embedded(core::ProjectData& d) {
  d.piles.installation = 3;
  for (int i = 0; i < core::kPileRows; ++i) {
    d.piles.bearingEta[i] = 0.75;
    d.piles.bearingN[5][i] = 40;
  }
}

void slip_layer_on_row_1(core::ProjectData& d) {
  d.piles.pileHeadMethod[0] = 1;
  d.piles.negFrictionTau = 10;
}

struct Variant {
  const char* name;
  std::function<void(core::ProjectData&)> change;
  bool upstream;  // the calculations before the piles run again
};

std::vector<Variant> variants() {
  return {
      {"sample", nullptr, true},
      {"standard_driven_allowable",
       [](core::ProjectData& d) {
         d.piles.method = 1;
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
       },
       false},
      {"standard_driven_slip_layer",
       [](core::ProjectData& d) {
         d.piles.method = 1;
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         slip_layer_on_row_1(d);
       },
       false},
      {"finite_inner_limit_state",
       [](core::ProjectData& d) {
         d.piles.method = 2;
         d.basic.jointDesignMethod = 2;
         for (int k = 0; k < 4; ++k) d.piles.limitChecks[k] = 1;
         settling_top_layer(d);
         inner_excavation(d, 1, 0);
       },
       true},
      {"infinite_inner_rule_2",
       [](core::ProjectData& d) {
         d.piles.method = 3;
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         inner_excavation(d, 2, 1);
       },
       true},
      {"inner_sand_gravel", [](core::ProjectData& d) { d.basic.jointDesignMethod = 1; settling_top_layer(d); inner_excavation(d, 3, 0); }, false},
      {"inner_concrete_sand", [](core::ProjectData& d) { d.basic.jointDesignMethod = 1; settling_top_layer(d); inner_excavation(d, 4, 0); }, false},
      {"inner_concrete_clay", [](core::ProjectData& d) { d.basic.jointDesignMethod = 1; settling_top_layer(d); inner_excavation(d, 5, 1); }, false},
      {"inner_concrete_gravel", [](core::ProjectData& d) { d.basic.jointDesignMethod = 1; settling_top_layer(d); inner_excavation(d, 6, 1); }, false},
      {"inner_slip_layer",
       [](core::ProjectData& d) {
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         inner_excavation(d, 1, 0);
         slip_layer_on_row_1(d);
       },
       false},
      {"inner_cohesive_tip",
       [](core::ProjectData& d) {
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         cohesive_bearing_layer(d);
         inner_excavation(d, 1, 0);
       },
       true},
      {"inner_cohesive_tip_rule_2",
       [](core::ProjectData& d) {
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         cohesive_bearing_layer(d);
         inner_excavation(d, 1, 1);
       },
       false},
      {"embedded",
       [](core::ProjectData& d) {
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         embedded(d);
       },
       true},
      {"embedded_cohesive_tip_slip_layer",
       [](core::ProjectData& d) {
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         cohesive_bearing_layer(d);
         embedded(d);
         slip_layer_on_row_1(d);
       },
       true},
      {"driven_cohesive_tip",
       [](core::ProjectData& d) {
         d.basic.jointDesignMethod = 1;
         settling_top_layer(d);
         cohesive_bearing_layer(d);
       },
       true},
      {"one_case_limit_state",
       [](core::ProjectData& d) {
         d.basic.caseSelection = 1;
         d.basic.jointDesignMethod = 2;
         for (int k = 0; k < 4; ++k) d.piles.limitChecks[k] = 1;
         settling_top_layer(d);
       },
       true},
  };
}

// One page image of each chapter: the chapter alone with the figures, through the viewer's
// PDF, one page rendered (0: the last, where a figure stands alone).
void chapter_image(const PileChain& chain, const std::string& chapter, const std::string& shot,
                   int page_number = 1) {
  const fs::path dir = chain.dir() / ("shot_" + chapter.substr(0, 8));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(chain.dir() / chapter, dir / chapter, fs::copy_options::overwrite_existing);
  for (const auto& e : fs::directory_iterator(chain.dir())) {
    if (e.path().extension() == ".PZK") {
      fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  const fs::path shots = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path pdf = dir / "chapter.pdf";
  std::string err;
  ASSERT_EQ(test::run_viewer(dir, {"--pdf", pdf.string(), dir.string()}, err), 0) << err;
  const std::string page = page_number == 0 ? "$(pdfinfo '" + pdf.string() + "' | awk '/^Pages:/{print $2}')"
                                             : std::to_string(page_number);
  const std::string command = "pdftoppm -r 60 -png -f " + page + " -l " + page + " -singlefile '" +
                              pdf.string() + "' '" + (shots / shot).string() + "'";
  if (std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0) return;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(MolvitPrintLayout, EveryFormAndSketchLaysOutWithoutNotice) {
  const fs::path viewer = fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV";
  if (!fs::exists(viewer)) GTEST_SKIP() << "the viewer is not part of this build";
  PileChain chain("layout");
  std::set<std::string> forms, figures;
  for (const Variant& v : variants()) {
    SCOPED_TRACE(v.name);
    const std::string err = chain.run_sample(v.change, v.upstream);
    ASSERT_EQ(err, "") << err;
    const Layout l = viewer_check(chain.dir());
    EXPECT_EQ(l.code, 0) << l.errors;
    EXPECT_EQ(l.notices, "");
    expect_no_orphan_text(chain.dir());
    std::vector<std::string> chapters;
    for (const auto& e : fs::directory_iterator(chain.dir())) {
      const std::string n = e.path().filename().string();
      if (n.rfind("ZEPH", 0) == 0 && e.path().extension() == ".PDT") chapters.push_back(n);
    }
    std::sort(chapters.begin(), chapters.end());
    for (const auto& n : chapters) {
      const auto c = chain.chapter(n);
      for (const auto& f : c.forms()) forms.insert(f);
      for (const auto& f : c.figures()) figures.insert(f);
    }
    for (const auto& e : fs::directory_iterator(chain.dir())) {
      const std::string n = e.path().filename().string();
      if (n.rfind("KU_ZIT", 0) == 0 || n.rfind("KU_KGR", 0) == 0 || n.rfind("ZM_MT", 0) == 0 ||
          n == "KUITEI.PZK") {
        expect_no_overlapping_labels(chain, n);
      }
    }
    // One image of each kind of chapter: the sample's own, then what it does not reach.
    const std::string name = v.name;
    for (const auto& n : chapters) {
      const std::string kind = n.substr(0, 8);
      const bool take = name == "sample"
                            ? kind.substr(4, 1) != "2"
                            : (name == "standard_driven_allowable" && kind == "ZEPH5000") ||
                                  (name == "finite_inner_limit_state" &&
                                   (kind == "ZEPH1001" || kind == "ZEPH1002" || kind == "ZEPH1010" ||
                                    kind == "ZEPH1011" || kind == "ZEPH5000" || kind == "ZEPH6000")) ||
                                  (name == "embedded" && (kind == "ZEPH4000" || kind == "ZEPH5000"));
      if (take) chapter_image(chain, n, "molvit_" + name + "_" + kind);
      // The pages of a pile row after the chapter's head, and the condition figure.
      if (take && (kind == "ZEPH5000" || kind == "ZEPH3000")) {
        chapter_image(chain, n, "molvit_" + name + "_" + kind + "_page2", 2);
      }
      if (take && kind == "ZEPH4000") chapter_image(chain, n, "molvit_" + name + "_" + kind + "_page3", 3);
      if (name == "sample" && kind == "ZEPH0000") chapter_image(chain, n, "molvit_sample_KU_ZIT", 0);
    }
  }
  // Every form and sketch of the chapters that a run of the desktop program can reach.
  for (const char* f :
       {"QV_SYM03.PFM", "QV_SYM04.PFM", "QV_SYM15.PFM", "QV_SYM16.PFM", "QV_SYM17.PFM",
        "QV_SYM18.PFM", "QV_SYM19.PFM", "QV_SYM20.PFM", "QV_SYM21.PFM", "QV_SYM22.PFM", "QV_SYM23.PFM",
        "QV_SYM53.PFM", "QV_SYM54.PFM", "QV_SYM60.PFM", "QV_SYM63.PFM", "QV_SYM64.PFM", "QV_SYM65.PFM",
        "KU_VI1.PFM", "KU_NEI.PFM", "QV_KORK6.PFM"}) {
    EXPECT_TRUE(forms.count(f)) << f << " not reached";
  }
  for (const char* f : {"KU_BETA.PZK", "KU_BETA4.PZK", "KU_NEI.PZK", "QV_GKT00.PZK", "QV_GKT05.PZK",
                        "QV_SIJ00.PZK", "QV_SIJ07.PZK", "QV_SIJ20.PZK", "QV_SIJ60.PZK", "QV_SIJ65.PZK",
                        "QV_SYM00.PZK", "QV_SYM04.PZK", "QV_SYM05.PZK", "QV_SYM22.PZK", "QV_SYM23.PZK",
                        "QV_SYM54.PZK"}) {
    EXPECT_TRUE(figures.count(f)) << f << " not reached";
  }
}


// The negative-friction pages that only a stored data file reaches (other construction
// methods under either standard, H-section and specified piles), written by the real page
// writer with values as wide as their formats allow: no notice either.
TEST(MolvitPrintLayout, FrictionPagesOfOtherMethodsAndPileKindsFitTheirForms) {
  const fs::path viewer = fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV";
  if (!fs::exists(viewer)) GTEST_SKIP() << "the viewer is not part of this build";
  neg_f_pile p;
  p.pile_number = 12;
  p.nf_layers = 1;
  p.layers = {{12.345, 45.6, 9999.9, 88.8, 9999.9}, {1.5, 0.0, 0.0, 0.0, 0.0}};
  p.bearing_layer = {13.345, 50.0, 9999.9, 99.9, 99999.9};
  p.sums = {99999.9, 99999.9};
  p.geometry = {1.2, 1.176, 3.770, 1.131};
  p.tip = {9999.9, 99.9, 99.9, 99.9};
  p.forces = {9999.9, 9999.9, 9999.9};
  p.stresses = {210.0, 315.0, 315000.0, 0.044};
  p.capacity = {-9999.9, -9999.9};
  p.reserved = {0.700, 0.300, 0.013, 0.024};
  struct Case {
    int installation, variant, kind, cohesive;
  };
  for (const Case c : {Case{4, 1, 1, 0}, Case{4, 1, 1, 1}, Case{4, 2, 2, 0}, Case{4, 2, 3, 1},
                       Case{1, 1, 2, 0}}) {
    SCOPED_TRACE(std::to_string(c.installation) + " " + std::to_string(c.variant) + " " +
                 std::to_string(c.kind) + " " + std::to_string(c.cohesive));
    const fs::path dir = fs::temp_directory_path() /
                         ("krq_molvit_forms_" + std::to_string(::getpid()) + "_" + std::to_string(c.installation) +
                          std::to_string(c.variant) + std::to_string(c.kind) + std::to_string(c.cohesive));
    fs::remove_all(dir);
    fs::create_directories(dir);
    gaibu g;
    g.installation = c.installation;
    g.variant_switch = c.variant;
    g.pile_kind = c.kind;
    neg_f d;
    p.cohesive_tip = c.cohesive;
    d.piles = {p};
    {
      report::Chapter ch("ZEPH5000.PDT", "負の周面摩擦の検討", frame::run_info(), dir);
      write_neg_friction_pages(ch, g, d, 10);
      ch.close();
    }
    const Layout l = viewer_check(dir);
    EXPECT_EQ(l.code, 0) << l.errors;
    EXPECT_EQ(l.notices, "");
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace krq::pile_reaction_report
