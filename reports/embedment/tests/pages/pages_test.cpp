// The embedment, sheet-pile and anchorage chapters as the viewer prints them. A quay project
// (quay.kq2 beside this test) and its variants run through the real chain up to FENDIX,
// HIKAE and TRASOK: the viewer's check of their chapters notes nothing (no form without its
// template, no field wider than its slot or past the page edge, no missing fixed figure),
// the variants together reach every form and fixed figure of the chapters, and a page image
// of each kind of page is written to build/screenshots/. The shipped sample project is
// checked the same way. The fixed figures are read back: on their box, their labels clear
// of each other and of the lines.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "../../../../platform/viewzov/tests/print_support.hpp"
#include "../chain.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::embedment_report {
namespace {

namespace fs = std::filesystem;
using test::ChainFolder;
using viewzov::test::screenshots;

using Change = std::function<void(core::ProjectData&)>;

struct Variant {
  const char* name;
  Change change = {};
  std::vector<std::pair<double, double>> forces = {};  // other forces (level, H), normal case
  // Pages written as images: (chapter file, image name without extension).
  std::vector<std::pair<const char*, const char*>> shots = {};
  // A change of the embedment engine's report file before FENDIX reads it, for a block
  // that a project reaches only by a coincidence of its numbers.
  std::function<void(const fs::path&)> edit_sik = {};
};

// Marks the normal case's virtual seabed as lying on one level (the intensities of both
// sides equal at a layer boundary).
void virtual_seabed_on_one_level(const fs::path& dir) {
  const fs::path path = dir / "NEIRE.SIK";
  std::string bytes = platform::read_bytes(path).value_or("");
  const std::string caption = platform::to_cp932("$ 仮想海底面データ[常  時]");
  const std::size_t at = bytes.find(caption);
  ASSERT_NE(at, std::string::npos);
  const std::size_t line = bytes.find('\n', at) + 1;
  const std::size_t first = bytes.find_first_not_of(' ', line);
  ASSERT_EQ(bytes[first], '0');
  bytes[first] = '1';
  ASSERT_TRUE(platform::write_bytes(path, bytes));
}

bool printed_by_these_reports(const std::string& name) {
  return name == "DQBL1003.PDT" || name == "DQBL1004.PDT" || name == "DQBL2003.PDT" ||
         name == "DQBL2004.PDT" || name == "DQBL3000.PDT" || name == "DQBL3010.PDT" ||
         name == "DQBL3020.PDT";
}

// A folder with the given chapters of `from` and every figure there.
fs::path viewer_folder(const fs::path& from, const std::string& sub,
                       const std::function<bool(const std::string&)>& take) {
  const fs::path dir = from / sub;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string n = e.path().filename().string();
    if ((e.path().extension() == ".PDT" && take(n)) || e.path().extension() == ".PZK") {
      fs::copy_file(e.path(), dir / n);
    }
  }
  return dir;
}

// The first pages of one chapter as images, "NAME-1.png" and on.
void write_page_images(const fs::path& from, const std::string& chapter, const std::string& name,
                       int pages) {
  const fs::path dir = viewer_folder(from, "shot", [&](const std::string& n) { return n == chapter; });
  const fs::path pdf = dir / "pages.pdf";
  platform::ProcessOptions o;
  o.working_dir = dir;
  o.null_stdin = true;
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  ASSERT_EQ(platform::run_and_wait(fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV",
                                   {"--pdf", pdf.string(), dir.string()}, o)
                .exit_code,
            0);
  for (const auto& e : fs::directory_iterator(screenshots())) {
    if (e.path().filename().string().rfind(name + "-", 0) == 0) fs::remove(e.path());
  }
  ASSERT_EQ(platform::run_and_wait("/usr/bin/pdftoppm",
                                   {"-r", "70", "-f", "1", "-l", std::to_string(pages), "-png",
                                    pdf.string(), (screenshots() / name).string()},
                                   o)
                .exit_code,
            0);
}

// Puts the normal case's zero-shear point on a row boundary of the zero-shear loads, the
// layer boundary at -10.0 m.
void shear_zero_on_a_boundary(const fs::path& dir) {
  virtual_seabed_on_one_level(dir);
  const fs::path path = dir / "NEIRE.SIK";
  std::string bytes = platform::read_bytes(path).value_or("");
  const std::size_t at = bytes.find(platform::to_cp932("$ せん断力０点用データ[常  時]"));
  ASSERT_NE(at, std::string::npos);
  std::size_t line = bytes.find('\n', at) + 1;
  const int n = std::atoi(bytes.c_str() + line);
  for (int k = 0; k < n + 3; ++k) line = bytes.find('\n', line) + 1;
  // The closing line: x, the zero's level, the intensity there.
  const std::size_t end = bytes.find('\r', line);
  std::istringstream in(bytes.substr(line, end - line));
  std::string x, level, p;
  in >> x >> level >> p;
  bytes.replace(line, end - line, x + " -10.000000 " + p);
  ASSERT_TRUE(platform::write_bytes(path, bytes));
}

class FendixTrasokPages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV")) {
      GTEST_SKIP() << "the viewer is not part of this build";
    }
  }
  // Runs the chain on the project as changed; false (with failures added) when a program
  // does not end with 0.
  bool run(const fs::path& project, const Variant& v) {
    fs::copy_file(project, folder.dir() / "sample.kq2", fs::copy_options::overwrite_existing);
    std::string message;
    EXPECT_TRUE(folder.write_inputs(v.change, message)) << message;
    const std::string failed = folder.run_before_fendix([&] {
      if (!v.forces.empty()) {
        EXPECT_TRUE(test::put_other_forces(folder.dir(), v.forces));
      }
    });
    EXPECT_EQ(failed, "");
    if (!failed.empty()) return false;
    if (v.edit_sik) v.edit_sik(folder.dir());
    for (const char* p : {"FENDIX", "HIKAE", "TRASOK"}) {
      if (folder.run(p) != 0) {
        ADD_FAILURE() << p << ": " << folder.stderr_text();
        return false;
      }
    }
    return true;
  }

  // The viewer's check of the chapters: no notice; the forms and figures they use.
  void check_and_collect() {
    const fs::path dir = viewer_folder(folder.dir(), "check", printed_by_these_reports);
    std::string out;
    EXPECT_EQ(test::viewer_check(dir, out), 0) << out;
    std::size_t at = 0;
    while ((at = out.find("VIEWZOV:", at)) != std::string::npos) {
      const std::size_t end = out.find('\n', at);
      ADD_FAILURE() << out.substr(at, end - at);
      at = end;
    }
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() != ".PDT") continue;
      const auto rec = report::read_chapter_file(e.path());
      ASSERT_TRUE(rec.has_value()) << e.path();
      for (const auto& f : rec->forms()) forms.insert(f);
      for (const auto& f : rec->figures()) figures.insert(f);
      // Every field written into a form has its slot in the form's template.
      std::string form;
      for (const auto& entry : rec->entries) {
        if (entry.kind == report::ChapterEntry::Kind::directive) {
          form = entry.form;
        } else if (entry.kind == report::ChapterEntry::Kind::field) {
          EXPECT_EQ(slots[form].count(entry.number), 1u)
              << e.path().filename() << " " << form << " field " << entry.number;
        }
      }
    }
  }

  ChainFolder folder{"pages"};
  std::set<std::string> forms, figures;
  std::map<std::string, std::set<int>> slots = test::template_slots();
};

const fs::path quay = fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "pages" / "quay.kq2";

TEST_F(FendixTrasokPages, EveryFormAndFigurePrintsWithoutNotice) {
  const std::vector<Variant> variants = {
      {"steel-pipe sheet piles, two cases, free earth support", {}, {},
       {{"DQBL1003.PDT", "fendix_trasok_embedment"},
        {"DQBL1004.PDT", "fendix_trasok_moments"},
        {"DQBL3000.PDT", "fendix_trasok_decision"},
        {"DQBL3010.PDT", "fendix_trasok_tie_rod"},
        {"DQBL3020.PDT", "fendix_trasok_wale"}}},
      {"one case, tie rod without corrosion",
       [](core::ProjectData& p) {
         p.basic.caseSelection = 1;
         p.tie.tieCorrosionRate = 0.0;
         p.tie.waleCorrosionRate = 0.0;
       }},
      {"deflection-curve method, two cases", [](core::ProjectData& p) { p.sheetPile.method = 2; },
       {},
       {{"DQBL1003.PDT", "fendix_trasok_deflection_embedment"},
        {"DQBL1004.PDT", "fendix_trasok_deflection_moments"}}},
      {"deflection-curve method, one case, tie bar",
       [](core::ProjectData& p) {
         p.sheetPile.method = 2;
         p.basic.caseSelection = 1;
         p.tie.kind = 2;
       }},
      {"Rowe's reduction, two cases",
       [](core::ProjectData& p) {
         p.sheetPile.method = 3;
         p.sheetPile.roweSubgradeCoef = 30.0;
       },
       {},
       {{"DQBL3000.PDT", "fendix_trasok_rowe"}}},
      {"Rowe's reduction, one case, embedment deepened",
       [](core::ProjectData& p) {
         p.sheetPile.method = 3;
         p.sheetPile.roweSubgradeCoef = 30.0;
         p.basic.caseSelection = 1;
       }},
      {"U-type sheet pile with corrosion",
       [](core::ProjectData& p) {
         p.sheetPile.kind = 1;
         p.sheetPile.corrosionRate[0] = 0.06;
         p.sheetPile.corrosionRate[1] = 0.02;
         p.sheetPile.serviceYears = 50;
       },
       {},
       {{"DQBL3000.PDT", "fendix_trasok_corroded_section"}}},
      {"U-type sheet pile, remaining section, faces swapped",
       [](core::ProjectData& p) {
         p.sheetPile.kind = 1;
         p.sheetPile.corrodedSectionMethod = 1;
         p.sheetPile.corrosionRate[0] = 0.02;
         p.sheetPile.corrosionRate[1] = 0.04;
         p.sheetPile.serviceYears = 50;
       }},
      {"Z-type sheet pile without corrosion",
       [](core::ProjectData& p) {
         p.sheetPile.kind = 2;
         p.sheetPile.corrosionRate[0] = 0.0;
         p.sheetPile.corrosionRate[1] = 0.0;
       }},
      {"other forces away from the comparison level, tie bar", [](core::ProjectData& p) { p.tie.kind = 2; },
       {{-5.0, 20.0}},
       {{"DQBL1003.PDT", "fendix_trasok_embedment_forces"},
        {"DQBL1004.PDT", "fendix_trasok_moments_forces"}}},
      {"other force at the comparison level, tie cable",
       [](core::ProjectData& p) { p.tie.kind = 3; }, {{0.0, 10.0}}},
      {"moments to the seabed, tie rope",
       [](core::ProjectData& p) {
         p.sheetPile.momentRange = 2;
         p.tie.kind = 4;
       }},
      {"virtual seabed and zero shear on a layer boundary, with a force",
       {},
       {{-5.0, 20.0}},
       {},
       shear_zero_on_a_boundary},
      {"added sheet pile with its kept ratio",
       test::use_added_sheet_pile},
      {"virtual seabed given",
       [](core::ProjectData& p) {
         p.sheetPile.virtualSeabedMode = 1;
         p.sheetPile.virtualSeabed = {-12.0, -12.5};
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    if (!run(quay, v)) continue;
    check_and_collect();
    for (const auto& [chapter, name] : v.shots) write_page_images(folder.dir(), chapter, name, 3);
  }
  // The sample project as the build ships it.
  {
    SCOPED_TRACE("shipped sample");
    if (run(fs::path(KRQ_PROGRAM_DIR) / "sample.kq2", Variant{"sample", {}})) check_and_collect();
  }
  for (const char* f :
       {"FRE_MO", "FRE_NE1", "FRE_NE2", "FRE_NE3", "FRE_NE4", "FRE_NE5", "FRE_NEI", "FRE_NMO4",
        "FRE_S0E1", "FRE_S0E2", "FRE_SHNR", "KASOU1", "KASOU2", "KASOU3", "KASOU4", "KOKAN_FM",
        "KOKAN_FS", "ROW_MF1", "ROW_MF2", "ROW_NE1", "ROW_NE2", "ROW_NE3", "ROW_TF1", "ROW_TF2",
        "TYM_MO4", "TYM_NEI4", "TYM_NEI5", "TYM_NEI6", "YAITA", "YAITA_FS", "YAITA_FT",
        "YAITA_FZ", "YIT_NEF1", "YIT_NEF2", "YIT_NEI1", "YIT_NEI2", "YIT_NEI3", "YIT_NEI4",
        "YIT_NET1", "YIT_NET2", "Y_FRE_F1", "Y_FRE_F2", "Y_ORYK1", "Y_ORYK2", "Y_ORYK3",
        "FRE_TMO1", "FRE_TMG1", "FRE_TMT1", "FRE_TG1", "FRE_MG1", "FRE_GS01", "FRE_S01",
        "TAIROD1", "TAIROD2", "TAIZAI3", "TAIZAI4", "HROKSFSK", "TAIRODFS"}) {
    EXPECT_TRUE(forms.count(std::string(f) + ".PFM")) << f << " is reached by no variant";
  }
  for (const char* f : {"FRE_NE2.PZK", "FRE_NE4.PZK", "TAIROD3.PZK", "TAIROD4.PZK"}) {
    EXPECT_TRUE(figures.count(f)) << f << " is named by no variant";
  }
}

// ---- the fixed figures

struct Box {
  double x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The box a text takes: its baseline starts at (x, y); a full-width character is w wide, a
// half-width one w / 2; a raised or lowered character follows its marker.
Box text_box(const report::FigureCommand& c) {
  const double w = static_cast<double>(c.fields[2]), h = static_cast<double>(c.fields[3]);
  double len = 0;
  const std::string& t = c.text_cp932;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto b = static_cast<unsigned char>(t[i]);
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
      len += w;  // a double-byte character
      ++i;
    } else if (b == '\\' && i + 1 < t.size()) {
      ++i;  // the raise or lower mark: the character after it is counted
    } else {
      len += w / 2;
    }
  }
  return {static_cast<double>(c.fields[0]), static_cast<double>(c.fields[1]) - h,
          static_cast<double>(c.fields[0]) + len, static_cast<double>(c.fields[1])};
}

// Whether the segment from (ax, ay) to (bx, by) enters the inside of the box.
bool crosses(const Box& b, double ax, double ay, double bx, double by) {
  const Box in{b.x0 + 5, b.y0 + 5, b.x1 - 5, b.y1 - 5};
  for (int k = 0; k <= 100; ++k) {
    const double x = ax + (bx - ax) * k / 100.0, y = ay + (by - ay) * k / 100.0;
    if (x > in.x0 && x < in.x1 && y > in.y0 && y < in.y1) return true;
  }
  return false;
}

TEST(FixedFigures, SketchesStayOnTheirBoxWithLabelsClearOfEachOtherAndOfTheLines) {
  const std::map<std::string, std::vector<std::string>> must_show = {
      {"FRE_NE2.PZK", {"z", "h", "Ｘ", "p", "q", "釣合い位置", "棚底面位置"}},
      {"FRE_NE4.PZK", {"Ｐ1 ＝ p/2･Ｘ", "z＋Ｘ/3", "z＋2Ｘ/3", "Ｘ", "棚底面位置"}},
      {"TAIROD3.PZK", {"T", "D", "腐食後の径 ＝ D － 腐食しろ(径)"}},
      {"TAIROD4.PZK", {"T", "D", "腐食後の径 ＝ D － 腐食しろ(径)"}},
  };
  for (const auto& [name, texts] : must_show) {
    SCOPED_TRACE(name);
    const auto fig = report::read_figure_file(fs::path(KRQ_PROGRAM_DIR) / "forms" / name);
    ASSERT_TRUE(fig.has_value());
    EXPECT_TRUE(fig->findings.empty());
    EXPECT_EQ(fig->size_first, 46);
    const Box page{0, 0, 4600, fig->size_second * 100.0};
    std::vector<Box> labels;
    std::set<std::string> shown;
    int lines = 0;
    for (const auto& c : fig->commands) {
      if (c.letter == 'L' || c.letter == 'Y') {
        ++lines;
        for (int k : {0, 2}) {
          const auto x = static_cast<double>(c.fields[k]);
          const auto y = static_cast<double>(c.fields[k + 1]);
          EXPECT_TRUE(x >= page.x0 && x <= page.x1 && y >= page.y0 && y <= page.y1)
              << c.line;
        }
      }
      if (c.letter != 'K') continue;
      const Box b = text_box(c);
      EXPECT_TRUE(b.x0 >= page.x0 && b.x1 <= page.x1 && b.y0 >= page.y0 && b.y1 <= page.y1)
          << "label \"" << c.text << "\" leaves the box";
      for (const Box& o : labels) EXPECT_FALSE(b.overlaps(o)) << "label \"" << c.text << "\"";
      labels.push_back(b);
      shown.insert(c.text);
    }
    // A drawing, not a box with a name.
    EXPECT_GE(lines, 12);
    for (const auto& c : fig->commands) {
      if (c.letter != 'L' && c.letter != 'Y') continue;
      for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_FALSE(crosses(labels[k], static_cast<double>(c.fields[0]),
                             static_cast<double>(c.fields[1]), static_cast<double>(c.fields[2]),
                             static_cast<double>(c.fields[3])))
            << "line " << c.line << " crosses a label";
      }
    }
    for (const auto& t : texts) EXPECT_TRUE(shown.count(t)) << "no label \"" << t << "\"";
  }
}

}  // namespace
}  // namespace krq::embedment_report
