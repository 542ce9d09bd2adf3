// DOATSU.SIK written by the real earth-pressure program and read back to its end; copies
// cut at every line or with a count past its bound stop the report with a box naming the
// file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/pressure_report/readers.hpp"

namespace fs = std::filesystem;
using namespace krq;
using namespace krq::pressure_report;

namespace {

// The process id keeps test processes that run at the same time apart. Within one process a name
// gives the same path again, and whatever an earlier call left there is deleted, so a caller must
// be done with the old folder before asking for that name anew.
fs::path fresh_dir(const std::string& name) {
  auto d = fs::temp_directory_path() / ("krq_vornik_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Runs the earth-pressure program on a DOATSU.CAL fixture of its own tests; the folder.
fs::path run_brelund(const std::string& fixture) {
  const fs::path d = fresh_dir("brelund_" + fixture);
  const fs::path bin = KRQ_PROGRAM_DIR;
  // The programs are copied so that the run, whose working directory is this folder, finds its
  // inputs here and leaves its outputs here rather than in the build's program folder.
  fs::copy_file(bin / "BRELUND", d / "BRELUND");
  fs::copy_file(bin / "GORVANT", d / "GORVANT");
  fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "engines/earth_pressure/tests/brelund/fixtures" / fixture,
                d / "DOATSU.CAL");
  platform::write_bytes(d / "CAL_DATA.INF", "test\r\njob\r\n26\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  platform::ProcessOptions o;
  o.working_dir = d;
  // With no standard input the program cannot sit waiting for a key, and Qt's offscreen platform
  // lets it start on a machine without a display. Its error output goes to a file so that a failed
  // run can show it in the test message.
  o.null_stdin = true;
  o.stderr_file = d / "stderr.txt";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  const auto outcome = platform::run_and_wait(d / "BRELUND", {}, o);
  // EXPECT is used because ASSERT needs a function returning void, so after a failed run the
  // caller still gets the folder.
  EXPECT_EQ(outcome.exit_code, 0) << platform::read_bytes(d / "stderr.txt").value_or("");
  return d;
}

// The text of the one box with which the action stops the program.
std::string stop_text(const std::function<void()>& action) {
  // The recorder has to exist before the action runs, since the box appears before the stop
  // unwinds the stack. Only EngineStop is caught: another exception leaves this helper and fails
  // the test. An action that returns normally fails the check on stopped.
  frame::BoxRecorder boxes;
  bool stopped = false;
  try {
    action();
  } catch (const frame::EngineStop&) {
    stopped = true;
  }
  EXPECT_TRUE(stopped);
  return boxes.last_text();
}

// Splits at CR LF and drops the terminators. Empty lines in the middle are kept, a closing CR LF
// adds no empty line, and a last piece without a terminator still counts: "a\r\n\r\nb" gives "a",
// "" and "b".
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < bytes.size()) {
    std::size_t e = bytes.find("\r\n", p);
    if (e == std::string::npos) e = bytes.size();
    out.push_back(bytes.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

// Puts the first n lines back together, each with its CR LF. With n = 0 the result is an empty
// file, and an n past the end gives all lines.
std::string join(const std::vector<std::string>& lines, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n && i < lines.size(); ++i) s += lines[i] + "\r\n";
  return s;
}

}  // namespace

TEST(DoatsuSik, TheEnginesFileReadsToItsEnd) {
  const fs::path d = run_brelund("sand_two_cases.CAL");
  const pressure_report_data data = read_doatsu_sik(d);
  EXPECT_TRUE(data.header.two_cases());
  for (int c = 0; c < 2; ++c) {
    EXPECT_GT(data.active[c].c1, 0);
    // The count stated in the file must agree with the rows really stored, in each case
    // separately.
    EXPECT_EQ(static_cast<int>(data.active[c].rows.size()), data.active[c].c1);
    EXPECT_GT(data.passive[c].c1, 0);
    EXPECT_FALSE(data.active_loads[c].rows.empty());
    EXPECT_TRUE(data.other_forces[c].forces.empty());
  }
  EXPECT_GT(data.seismic_active.layer_count, 0);
  // A level of each active row: the top of one row is the bottom of the row above.
  const auto& rows = data.active[0].rows;
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_DOUBLE_EQ(rows[i].B.top, rows[i - 1].B.bottom);
  fs::remove_all(d);
}

TEST(DoatsuSik, ACopyCutAtAnyLineStopsTheReport) {
  const fs::path d = run_brelund("sand_two_cases.CAL");
  const std::string bytes = platform::read_bytes(d / "DOATSU.SIK").value();
  const auto lines = lines_of(bytes);
  const fs::path cut = fresh_dir("cut");
  int checked = 0;
  // n starts at 0, the empty file, and stops one short of the full line count, because the whole
  // file reads without a stop and stop_text would then fail.
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // Cutting after a caption line leaves the same data as the line before it.
    if (n > 0 && !lines[n - 1].empty() && lines[n - 1][0] == '$') continue;
    platform::write_bytes(cut / "DOATSU.SIK", join(lines, n));
    const std::string text = stop_text([&] { read_doatsu_sik(cut); });
    EXPECT_NE(text.find("DOATSU.SIK"), std::string::npos) << "cut after " << n << " lines: " << text;
    ++checked;
  }
  // Keeps the loop from passing on next to nothing, as it would if the engine had written a very
  // short file.
  EXPECT_GT(checked, 100);
  // A line one value short.
  std::vector<std::string> shorter = lines;
  // Cutting at the last blank removes one value but keeps the number of lines, so the reader must
  // notice the short line itself and not borrow a value from the next one.
  shorter[1] = shorter[1].substr(0, shorter[1].rfind(' '));
  platform::write_bytes(cut / "DOATSU.SIK", join(shorter, shorter.size()));
  EXPECT_EQ(stop_text([&] { read_doatsu_sik(cut); }),
            "(ERROR)-報告書データファイル(DOATSU.SIK)の行の値が足りません.");
  // A layer line of the apparent-seismic block one value short.
  const std::string caption = platform::to_cp932("$ 見かけの震度[主働側]");
  // The caption is compared in CP932, the encoding of the file's bytes. If it is not found, at
  // ends at lines.size(), and the assertion below stops the test before at + 3 is used as an
  // index.
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != caption) ++at;
  ASSERT_LT(at + 3, lines.size());
  std::vector<std::string> short_layer = lines;
  short_layer[at + 3] = short_layer[at + 3].substr(0, short_layer[at + 3].rfind(' '));
  platform::write_bytes(cut / "DOATSU.SIK", join(short_layer, short_layer.size()));
  EXPECT_EQ(stop_text([&] { read_doatsu_sik(cut); }),
            "(ERROR)-報告書データファイル(DOATSU.SIK)の行の値が足りません.");
  // Data after the last section.
  platform::write_bytes(cut / "DOATSU.SIK", bytes + "1 2\r\n");
  // The original bytes are intact here, so every section reads normally and only the appended line
  // can cause the stop.
  EXPECT_EQ(stop_text([&] { read_doatsu_sik(cut); }),
            "(ERROR)-報告書データファイル(DOATSU.SIK)の最後に余分なデータがあります.");
  fs::remove(cut / "DOATSU.SIK");
  EXPECT_EQ(stop_text([&] { read_doatsu_sik(cut); }),
            "(ERROR)-報告書データファイル(DOATSU.SIK)がオープンできません.");
  fs::remove_all(cut);
  fs::remove_all(d);
}

TEST(DoatsuSik, CountsPastTheirBoundsStopTheReport) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Five lines that satisfy the reader up to the first layer count. They hold no "$" captions,
  // which the reader does not insist on.
  const std::string header =
      "0 1 0 1 1 0 0 0 0 0 0\r\n0 0 0 0 0 0 0\r\n0 0 0 0 0\r\n0 1\r\n0 0 0 0\r\n";
  // A side whose leading value, the layer count, is 0, so no layer lines follow it. Two of them
  // bring the reader to the first load count.
  const std::string empty_side = "0 0 0 0 0 0 0\r\n";
  for (const Case& c : {
           // Each count lies just outside its range: 25 against 24, -1 against 0, 36 against 35
           // and 6 against 5. The text ends with the bad count, so the expected message also shows
           // that the range is checked before any of the announced rows are read.
           Case{header + "25 0 0 0 0 0 0\r\n", "土層の数(25)が範囲外です(0～24)."},
           Case{header + "-1 0 0 0 0 0 0\r\n", "土層の数(-1)が範囲外です(0～24)."},
           Case{header + empty_side + empty_side + "36\r\n", "荷重の数(36)が範囲外です(0～35)."},
           Case{header + empty_side + empty_side + "0\r\n0\r\n6\r\n", "その他外力の数(6)が範囲外です(0～5)."},
       }) {
    const fs::path d = fresh_dir("bounds");
    platform::write_bytes(d / "DOATSU.SIK", c.text);
    EXPECT_EQ(stop_text([&] { read_doatsu_sik(d); }),
              std::string("(ERROR)-報告書データファイル(DOATSU.SIK)の") + c.message);
    fs::remove_all(d);
  }
}

TEST(DoatsuSik, OtherForceNamesAreCutToNineteenBytesOnACharacterBoundary) {
  const fs::path d = fresh_dir("names");
  const std::string header =
      "0 1 0 1 1 0 0 0 0 0 0\r\n0 0 0 0 0 0 0\r\n0 0 0 0 0\r\n0 1\r\n0 0 0 0\r\n";
  const std::string empty_side = "0 0 0 0 0 0 0\r\n";
  // "A" and twelve two-byte characters: 25 bytes; 19 keep "A" and nine characters.
  const std::string name = "A" + platform::to_cp932("岸壁前面係船柱牽引力合計");
  // After two load counts of 0 comes a caption, then the force count 2. Each force takes a line of
  // four values and a line with its name, and a line with the two sums closes the block.
  platform::write_bytes(d / "DOATSU.SIK", header + empty_side + empty_side + "0\r\n0\r\n" +
                                              "$ caption\r\n2\r\n1 2 3 4\r\n" + name +
                                              "\r\n5 6 7 8\r\nshort\r\n9 10\r\n");
  const auto data = read_doatsu_sik(d);
  ASSERT_EQ(data.other_forces[0].forces.size(), 2u);
  EXPECT_EQ(data.other_forces[0].forces[0].name, "A" + platform::to_cp932("岸壁前面係船柱牽引"));
  EXPECT_EQ(data.other_forces[0].forces[0].f3, 3.0);
  // The second name and the sums come out right only if the reader consumed the whole first name
  // line, including the six bytes it did not keep.
  EXPECT_EQ(data.other_forces[0].forces[1].name, "short");
  EXPECT_EQ(data.other_forces[0].sum2, 10.0);
  fs::remove_all(d);
}
