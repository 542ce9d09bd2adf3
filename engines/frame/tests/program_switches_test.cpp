// T_PROGSW.DAT: the mode word and the two targets, "$" lines skipped; a missing or cut
// file stops the engine with a box naming it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/platform/textfile.hpp"
#include "test_support.hpp"

namespace krq::frame {
namespace {

// One file content with the values expected from it; user is true only for the spellings USR and
// usr.
struct SwitchCase {
  const char* bytes;
  bool user;
  double embedment, joint;
};

TEST(ProgramSwitches, ModeWordAndTargets) {
  BoxRecorder boxes;
  const SwitchCase cases[] = {
      {"$ caption\r\nUSR\r\n3.0\r\n0.0\r\n", true, 3.0, 0.0},
      {"usr\n$ between\n2.5\n1.25", true, 2.5, 1.25},  // LF and no last line end
      {"Usr\r\n3\r\n1\r\n", false, 3.0, 1.0},          // only the two spellings count
      {"STD 9\r\n4.5 7\r\n-1\r\n", false, 4.5, -1.0},  // first token of each line
  };
  const auto dir = test::fresh_dir("switches");
  for (const auto& c : cases) {
    // Written under a lower-case name, while the messages say T_PROGSW.DAT, so the lookup has to
    // ignore case.
    ASSERT_TRUE(platform::write_bytes(dir / "t_progsw.dat", c.bytes));
    const ProgramSwitches s = read_program_switches(dir);
    EXPECT_EQ(s.user_mode(), c.user) << c.bytes;
    EXPECT_DOUBLE_EQ(s.embedment_target, c.embedment) << c.bytes;
    EXPECT_DOUBLE_EQ(s.joint_target, c.joint) << c.bytes;
  }
  std::filesystem::remove_all(dir);
}

TEST(ProgramSwitches, MissingOrCutFileStops) {
  BoxRecorder boxes;
  const auto dir = test::fresh_dir("switches_bad");
  EXPECT_THROW(read_program_switches(dir), EngineStop);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  const std::string whole = "$ c\r\nUSR\r\n3.0\r\n0.0\r\n";
  // The cuts leave an empty file, the caption alone, the mode word without its line feed, and the
  // first target without its line feed. The second target is absent each time, so all four must be
  // reported as truncated.
  for (std::size_t cut : {0u, 5u, 9u, 14u}) {
    ASSERT_TRUE(platform::write_bytes(dir / "T_PROGSW.DAT", whole.substr(0, cut)));
    EXPECT_THROW(read_program_switches(dir), EngineStop) << cut;
    EXPECT_EQ(boxes.last_text(), truncated_file_text("T_PROGSW.DAT")) << cut;
  }
  std::filesystem::remove_all(dir);
}

// Found by fuzzing: a target beyond the range of a real was read as infinity.
TEST(ProgramSwitches, ATargetBeyondTheRangeOfARealStops) {
  BoxRecorder boxes;
  const auto dir = test::fresh_dir("switches_inf");
  // 1e400 exceeds the largest double, about 1.8e308, and "inf" is spelled out in the second
  // target. Both must be refused by the throwing form and by the form that returns false.
  for (const char* bytes : {"USR\r\n1e400\r\n0\r\n", "USR\r\n3\r\ninf\r\n"}) {
    ASSERT_TRUE(platform::write_bytes(dir / "T_PROGSW.DAT", bytes));
    EXPECT_THROW(read_program_switches(dir), EngineStop) << bytes;
    EXPECT_NE(boxes.last_text().find("T_PROGSW.DAT"), std::string::npos) << boxes.last_text();
    ProgramSwitches s;
    std::string error;
    EXPECT_FALSE(read_program_switches(dir, s, error)) << bytes;
  }
  std::filesystem::remove_all(dir);
}

// The three-argument form hands the fault text to its caller and shows no box, so a window can
// stay open and display it.
TEST(ProgramSwitches, AWindowGetsTheFaultInsteadOfAnEnd) {
  BoxRecorder boxes;
  const auto dir = test::fresh_dir("switches_window");
  ProgramSwitches s;
  // A marker value: a failed read must leave the caller's record as it was.
  s.embedment_target = 7.0;
  std::string error;
  EXPECT_FALSE(read_program_switches(dir, s, error));
  EXPECT_EQ(error, "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  struct Case {
    const char* bytes;
    const char* error;
  };
  const Case bad[] = {
      {"$ c\r\nUSR\r\n3.0\r\n", "(ERROR)-ファイル(T_PROGSW.DAT)のデータが途中で終わっています.(3行目まで)"},
      {"USR\r\nX 3\r\n0\r\n", "(ERROR)-ファイル(T_PROGSW.DAT)の2行目の値が数値ではありません."},
      {"USR\r\n3\r\n$\r\n\r\n", "(ERROR)-ファイル(T_PROGSW.DAT)の4行目の値が数値ではありません."},
  };
  for (const auto& c : bad) {
    ASSERT_TRUE(platform::write_bytes(dir / "T_PROGSW.DAT", c.bytes));
    EXPECT_FALSE(read_program_switches(dir, s, error)) << c.bytes;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(s.embedment_target, 7.0);  // untouched
  }
  // The next file differs only in the case of its name; on a case-sensitive file system both would
  // exist, and the lookup could find the bad one.
  std::filesystem::remove(dir / "T_PROGSW.DAT");
  // Blanks before a token are skipped and the unit after 3.5 is ignored.
  ASSERT_TRUE(platform::write_bytes(dir / "t_progsw.DAT", "$ c\n usr\n 3.5 m\n0\n"));
  ASSERT_TRUE(read_program_switches(dir, s, error));
  EXPECT_TRUE(s.user_mode());
  EXPECT_EQ(s.embedment_target, 3.5);
  // Covers every read above, the failed ones included.
  EXPECT_TRUE(boxes.boxes.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace krq::frame
