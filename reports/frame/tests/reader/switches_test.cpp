// The switch file as the report programs read it.
#include <gtest/gtest.h>

#include "../support.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/switches.hpp"

namespace krq::report {
namespace {

// Writes small switch files into a fresh folder and compares what read_report_switches() returns,
// or the text it stops with. Lines starting with $ are skipped; the mode word and the two factors
// follow in that order.
TEST(ReportSwitches, TheModeWordAndTheTwoFactorsAreRead) {
  struct Case {
    const char* text;
    bool user;
    double first, second;
  };
  // USR and usr switch user mode on, Usr and USER do not. A factor that is no number, abc, reads
  // as 0.
  const Case cases[] = {
      {"$ comment\r\nUSR\r\n3.0\r\n0.5\r\n", true, 3.0, 0.5},
      {"usr  trailing words\n$ x\n2.5\n0\n", true, 2.5, 0.0},
      {"Usr\r\n1\r\n2\r\n", false, 1.0, 2.0},
      {"USER\r\nabc\r\n-1.5", false, 0.0, -1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto dir = test::fresh_dir("switches");
    ASSERT_TRUE(platform::write_bytes(dir / "t_progsw.dat", c.text));
    const ReportSwitches s = read_report_switches(dir);
    EXPECT_EQ(s.user_mode, c.user);
    EXPECT_DOUBLE_EQ(s.embedment_factor, c.first);
    EXPECT_DOUBLE_EQ(s.section_change_factor, c.second);
    std::filesystem::remove_all(dir);
  }
}

TEST(ReportSwitches, AMissingOrShortFileStopsTheProgram) {
  const auto dir = test::fresh_dir("switches_missing");
  EXPECT_EQ(test::stop_text([&] { read_report_switches(dir); }),
            "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  // The second factor is missing here.
  ASSERT_TRUE(platform::write_bytes(dir / "T_PROGSW.DAT", "USR\r\n3.0\r\n"));
  EXPECT_NE(test::stop_text([&] { read_report_switches(dir); }).find("T_PROGSW.DAT"),
            std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace krq::report
