// Every figure of every report, generated and fixed, with its labels clear: no label crossed
// by a line or a curve, none covering another, none leaving its frame. The reports are those
// of the reference project, of the overstressed project and of the report fixtures, each
// computed by krq_run through the whole chain; the fixed figures are those shipped in the
// program folder.
#include <gtest/gtest.h>

#include <set>

#include "../../tests/figure_labels.hpp"
#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "chain_run.hpp"
#include "krq/report/reader.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"

namespace krq::viewzov::test {
namespace {

std::vector<std::string> faults_of(const fs::path& file) {
  const auto fig = report::read_figure_file(file);
  if (!fig) return {file.filename().string() + ": cannot be read"};
  return label_faults(*fig);
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& t : v) s += "  " + t + "\n";
  return s;
}

// The reference project and the overstressed one must run to their end; a fixture that
// stops on its own faults still shows the figures written before.
struct Project {
  std::string name;
  fs::path file;
  bool whole_chain;
};

std::vector<Project> projects() {
  const fs::path src = KRQ_SOURCE_DIR;
  std::vector<Project> out = {
      {"sample", src / "data" / "sample.kq2", true},
      {"overstressed", src / "tools" / "krq_run" / "fixtures" / "overstressed.kq2", true},
  };
  std::vector<fs::path> fixtures;
  for (const fs::path& dir : {src / "reports", src / "platform" / "viewzov"}) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().extension() == ".kq2") fixtures.push_back(e.path());
    }
  }
  std::sort(fixtures.begin(), fixtures.end());
  for (const auto& f : fixtures) out.push_back({f.stem().string(), f, false});
  return out;
}

// The figures whose labels were mended, as the viewer prints their pages.
void shoot_pages(const ChainRun& run, const std::string& project, const std::set<std::string>& names) {
  app();
  const Document doc = run.layout();
  std::set<std::string> shot;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    for (const auto& fig : doc.pages[p].figures) {
      if (!fig.figure) continue;
      const std::string name = fig.figure->file;
      const std::string stem = fs::path(name).stem().string();
      if (!names.count(stem) || shot.count(stem)) continue;
      shot.insert(stem);
      const fs::path png = screenshots() / ("figure_labels_" + project + "_" + stem + ".png");
      EXPECT_TRUE(render_page(doc, static_cast<int>(p), 4.0).save(QString::fromStdString(png.string())));
    }
  }
  for (const auto& n : names) EXPECT_TRUE(shot.count(n)) << project << ": no page shows " << n;
}

TEST(FigureLabels, EveryFigureOfEveryReportKeepsItsLabelsClear) {
  std::vector<std::string> faults;
  int generated = 0;
  for (const Project& p : projects()) {
    SCOPED_TRACE(p.name);
    ChainRun run(p.name, p.file);
    if (p.whole_chain) {
      EXPECT_EQ(run.exit_code(), 0) << read_text(run.path() / "err.txt");
    }
    const auto figures = run.figures();
    if (p.whole_chain) {
      EXPECT_GE(figures.size(), 20u);
    }
    for (const fs::path& f : figures) {
      ++generated;
      for (const auto& t : faults_of(f)) faults.push_back(p.name + ": " + t);
    }
    if (p.name == "sample") {
      shoot_pages(run, p.name, {"SJOKEN", "DOATU_Z0", "FRE_NMZ0", "FRE_NMZ1", "FRE_HNR1", "ZM_ZMT00",
                                "ZM_ZMT01", "BLK_Z0", "BLK_Z1", "SOKTZ00", "SOKTZ01", "SOKTZ10",
                                "DOATU_Z1", "KU_ZIT00", "KU_ZIT01"});
    }
    if (p.name == "overstressed") shoot_pages(run, p.name, {"KU_KGR00", "KU_ZIT00"});
    // The fixtures whose crowded moment maxima and strip numbers had to find room.
    if (p.name == "levels_forces_clay") {
      shoot_pages(run, p.name, {"ZM_MT000", "ZM_MT001", "ZM_MT020", "FRE_NMZ1"});
    }
    if (p.name == "levels_above_the_water") shoot_pages(run, p.name, {"FRE_NMZ1"});
  }
  EXPECT_GT(generated, 100);
  int fixed = 0;
  for (const auto& e : fs::directory_iterator(fs::path(KRQ_PROGRAM_DIR) / "forms")) {
    if (e.path().extension() != ".PZK") continue;
    ++fixed;
    for (const auto& t : faults_of(e.path())) faults.push_back("fixed: " + t);
  }
  EXPECT_GT(fixed, 20);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
}

// The checker itself: a label of a stability sketch moved onto another, a label moved onto
// a line and a label pushed out of the frame are each caught, and the sketch as shipped is
// clean.
TEST(FigureLabels, ALabelMovedOntoAnotherOrOntoALineOrOutOfItsFrameIsCaught) {
  const auto shipped = report::read_figure_file(fs::path(KRQ_PROGRAM_DIR) / "forms" / "JO_GDTS1.PZK");
  ASSERT_TRUE(shipped);
  EXPECT_TRUE(label_faults(*shipped).empty()) << joined(label_faults(*shipped));
  auto find = [](report::FigureRecord& f, const std::string& text) -> report::FigureCommand& {
    for (auto& c : f.commands) {
      if (c.letter == 'K' && c.text == text) return c;
    }
    ADD_FAILURE() << "no label " << text;
    return f.commands.front();
  };
  {
    auto moved = *shipped;
    const auto delta = find(moved, "δ").fields;
    auto& pa = find(moved, "Pa");
    pa.fields[0] = delta[0] + 10;
    pa.fields[1] = delta[1];
    const auto faults = label_faults(moved);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("\"δ\" covers \"Pa\""), std::string::npos) << faults[0];
  }
  {
    // "w" set on the surcharge's top line: the line runs through the middle of the letter.
    auto moved = *shipped;
    auto& w = find(moved, "w");
    w.fields[0] = 3000;
    w.fields[1] = 250 - 150 + 25;
    const auto faults = label_faults(moved);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("\"w\" is crossed by"), std::string::npos) << faults[0];
    // Standing on the line, its baseline on it, the letter only touches it.
    w.fields[1] = 250 - 150;
    w.fields[0] = 2350 + 50;
    EXPECT_TRUE(label_faults(moved).empty()) << joined(label_faults(moved));
  }
  {
    auto moved = *shipped;
    find(moved, "Pa").fields[0] = 4590;
    const auto faults = label_faults(moved);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("\"Pa\" leaves the frame"), std::string::npos) << faults[0];
  }
}

}  // namespace
}  // namespace krq::viewzov::test
