// The shipped sample project: it opens, passes the checks before a run, and its five
// calculation input files are written and read to their end in the engines' order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine_readers.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;
using namespace krq::core;

namespace {

struct Recorder : MessageSink {
  std::vector<Message> shown;
  void show_message(const Message& m) override { shown.push_back(m); }
};

TEST(SampleProject, PassesTheChecksAndItsFilesAreWrittenAndRead) {
  fs::path data = fs::path(KRQ_SOURCE_DIR) / "data";
  ProjectData start;
  ASSERT_TRUE(LoadYaita(data, start.sheetPiles).ok);
  ProjectReadResult read = OpenFile(data / "sample.kq2", start);
  ASSERT_TRUE(read.ok) << read.message;
  const ProjectData& p = read.data;

  Recorder r;
  EXPECT_EQ(CheckSlabBottom(p, r), 0);
  auto refusals = run_refusals(p, "sample");
  EXPECT_TRUE(refusals.empty()) << (refusals.empty() ? "" : refusals.front());
  // A sound design: nothing for the engineer to look at again before the run.
  const auto warnings = design_warnings(p);
  EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
  EXPECT_TRUE(design_refusals(p).empty());

  fs::path dir = fs::temp_directory_path() / ("krq_sample_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(write_calc_inputs(p, dir));
  auto bytes = [&](const char* name) { return krq::platform::read_bytes(dir / name).value(); };
  auto d = calc_readers::read_doatsu(bytes("DOATSU.CAL"));
  EXPECT_EQ(d.land.size(), 3u);
  EXPECT_EQ(d.sea.size(), 2u);
  EXPECT_EQ(d.head[3], 3);  // both cases
  auto n = calc_readers::read_neire(bytes("NEIRE.CAL"));
  EXPECT_EQ(n.items[19], 4);  // steel-pipe sheet piles
  auto h = calc_readers::read_hikae(bytes("HIKAE.CAL"));
  EXPECT_EQ(h.layers.size(), 3u);
  auto g = calc_readers::read_gogan(bytes("GOGAN.CAL"));
  ASSERT_EQ(g.structure.checks.size(), 2u);
  // The last check level is the whole deck, at the deck bottom.
  auto last = g.structure.points[g.structure.checks.back().point - 1];
  EXPECT_DOUBLE_EQ(last.second, p.basic.deckBottomLevel);
  EXPECT_EQ(g.structure.checks.back().blocks.size(), g.structure.blocks.size());
  auto z = calc_readers::read_zephal(bytes("ZEPHAL.CAL"));
  EXPECT_EQ(z.pile_count, 4);
  EXPECT_EQ(z.columns.size(), 4u);
  fs::remove_all(dir);
}

}  // namespace
