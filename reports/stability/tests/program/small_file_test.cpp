// QUORAB on a small GOGAN.SIK of the whole deck alone, laid out as GOGAN writes it: the force
// pages of the files read and written by the program's own driver, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/revetment_report/job.hpp"

namespace krq::revetment_report::test {
namespace {

using Lines = std::vector<std::string>;

// Each line ends in CR LF, the last one too. Input and expected output both pass through here, so
// the byte comparison covers encoding and line ends as well.
std::string cp932(const Lines& lines) {
  std::string b;
  for (const auto& l : lines) b += platform::to_cp932(l) + "\r\n";
  return b;
}

// One case, the rounding rule B, no check level before the whole deck at −1.0; a towing
// force above the deck and one below it, a triangle of the deck's weight, residual water of
// two segments, sums with cells that do not apply, and the loads handed to the piles.
const Lines small_sik = {
    "1 1 0 1 15.0 0.500000 10.100000 1 2 0 1 1",
    "0.150000 0.000000 3.000000 2.000000 0.000000 1.330000 -10.000000",
    "1 -20.000000 45.000000 40.000000",
    "12.000000 0.000000 0.000000 0.000000 0.000000",
    "-1.000000 0.000000 0.000000 0.000000 0.000000 0",
    "$ 上部工構成座標数・構成ﾌﾞﾛｯｸ数",
    "4 1",
    "$zhy.h\t上部工構成座標",
    "0.000000 3.000000",
    "12.000000 3.000000",
    "12.000000 -1.000000",
    "0.000000 -1.000000",
    "$brknaw.h\t上部工構成ﾌﾞﾛｯｸ",
    "4",
    "0 1 2 3 ",
    "6.000000 1.000000",
    "$gai_xy.h  外力",
    "2",
    "係船柱",
    "10.000000 0.500000 20.000000 3.000000 8.000000 4.000000 80.000000 2.000000",
    "下の力",
    "5.000000 2.000000 1.000000 -1.500000 -11.000000 -0.500000 -55.000000 -1.000000",
    "0",
    "$jijyu.h   棚全体の自重v,h,vx,hy",
    "1  0.000000",
    "1 1 2.500000 1.670000 24.500000 51.144000",
    "-0.833000 -42.603000 0.000000 0.835000 0.000000",
    "51.144000 0.000000 -42.603000 0.000000",
    "$jijyu.h   棚全体の浮力v,vx",
    "0  0.000000",
    "$zan_sui_t.h       残留水圧によるモーメント",
    "2",
    "1.330000 0.000000",
    "0.000000 13.433000",
    "-1.000000 13.433000",
    "1.330000 1.330000 8.933000 1.443000 12.890000",
    "1.330000 1.000000 13.433000 0.500000 6.716000",
    "22.366000 19.606000",
    "$dosui.h  動水圧",
    "0 0 3.000000",
    "0.000000 0.000000 0.000000 0.000000",
    "0.000000 0.000000 0.000000 0.000000",
    "$ doatsu.h   棚全体の主動土圧常時",
    "1 0 15.000000 0.000000 0",
    "1 0.000000 0.000000 3.000000 -1.000000",
    "4.000000 10.000000 10.000000 0.000000 0.000000",
    "0.000000 72.000000 20.000000 18.000000 10.000000 18.000000",
    "30.000000 0.000000 0.000000 0.000000 0.000000 0.000000",
    "0.333300 0.333300 0.000000 0.000000 0.000000 0.000000",
    "0.000000 0.000000 3.333000 27.331000 0.000000 0.000000 0.000000 0.000000",
    "0.000000 0.000000 0.000000",
    "0 -1.000000",
    "$ doatsu.h   棚全体の受動土圧常時",
    "1 0 -15.000000 0.000000 0",
    "1 0.000000 0.000000 -1.000000 -10.000000",
    "9.000000 0.000000 0.000000 0.000000 0.000000",
    "0.000000 90.000000 20.000000 18.000000 10.000000 10.000000",
    "30.000000 0.000000 0.000000 0.000000 0.000000 0.000000",
    "3.000000 3.000000 0.000000 0.000000 0.000000 0.000000",
    "0.000000 0.000000 0.000000 270.000000 0.000000 0.000000 0.000000 0.000000",
    "0.000000 0.000000 0.000000",
    "0 -10.000000",
    "$p_ksktm.h   主動，受動土圧の釣り合い深さ常時",
    "1 -5.000000",
    "-4.000000 -6.000000 10.000000 12.000000 11.000000 9.000000",
    "$doahvm.h  棚全体の土圧土圧のpa,ph,pv,phy,pvx常時",
    "1",
    "27.331000 4.000000 54.662000 0.966000 52.800000 1.333000",
    "70.382000 0.259000 14.157000 0.000000 0.000000 0.268000",
    "52.800000 70.382000 14.157000 0.000000",
    "$syrkn_gki.h   作用力の合計常時",
    "2",
    "土　　圧 14.157000 52.800000 0.000000 70.382000",
    "残留水圧 - 22.366000 - 19.606000",
    "14.157000 75.166000 0.000000 89.988000",
    "$kui_mov_vh.h  杭に受け渡す荷重",
    "2.500000 100.000000 250.000000 50.000000 125.000000",
    "100.000000 250.000000 40.000000 100.000000",
    "$bnkt_zhy.h  関連ﾌﾞﾛｯｸ分割線",
    "0",
    "$bnkt_zhy.h  浮力部分分割線",
    "0",
};

// Writes the four input files by hand instead of running GOGAN, so every printed number can be
// traced to a line of small_sik. The report runs in the test process.
struct SmallFile : ::testing::Test {
  TempDir dir;
  void SetUp() override {
    frame::set_engine({program_name, program_title});
    dir.write_bytes("GOGAN.SIK", cp932(small_sik));
    // The six numbers and the first name come back in the second line of each page that expect()
    // builds; a change here must be made there too.
    dir.write_bytes("CAL_DATA.INF", cp932({"試験", "業務", "26", "12", "17", "8", "5", "9"}));
    dir.write_bytes("T_PROGSW.DAT", cp932({"SYS", "3.0", "0.0"}));
    // The deck alone takes one chapter number, so the run must leave 5 here.
    dir.write_bytes("PRT_NO.DAT", "4\r\n");
  }
  // Compares a whole file. The first line joins the case, the level's heading and the page's own
  // word; the second repeats CAL_DATA.INF. An extra, missing or reordered line anywhere in the
  // body fails the test.
  void expect(const std::string& file, const std::string& word, const Lines& body) {
    Lines all = {"[常  時]外力及び棚重量    " + word, "  26  12  17   8   5   9        試験"};
    all.insert(all.end(), body.begin(), body.end());
    EXPECT_EQ(dir.bytes(file), cp932(all)) << file;
  }
};

// The expected cells agree with hand calculation. Levers are measured from x = 12, y = -1: the
// force at (20, 3) has levers 8 and 4, giving 10 x 8 = 80 and 0.5 x 4 = 2. The first water segment
// is a triangle, 1/2 x 1.33 x 1.33 x 10.1 = 8.933, and times its lever 1.443 it gives 12.890; the
// second has no half line. The two add up to 22.366 and 19.606.
TEST_F(SmallFile, ForcePagesOfTheWholeDeck) {
  // Records message boxes, so that the text of a stop can be shown if the run does not return 0.
  frame::BoxRecorder boxes;
  ASSERT_EQ(run_revetment_report(dir.path()), 0) << boxes.last_text();
  EXPECT_EQ(dir.bytes("PRT_NO.DAT"), "5\r\n");
  // small_sik has one case, so no chapter of the second case may appear.
  EXPECT_FALSE(dir.exists("GOGN1201.PDT"));
  // The sections run on from the first file: its method section (2), the passive side (3)
  // and the virtual seabed (3).
  expect("GOGN1103.PDT", "水圧",
         {"$R  23", "$0  PG_ZSUI.PFM", "99  (7)", "$0  PG_ZSUI1.PFM",
          "$0  PG_ZSUI2.PFM", "00     1", "01  1/2x", "02    1.330x", "03    1.330x", "04   10.10",
          "05       8.933", "06   1.443", "07        12.890",
          "$0  PG_ZSUI2.PFM", "00     2", "02    1.330x", "03    1.000x", "04   10.10",
          "05      13.433", "06   0.500", "07         6.716",
          "$0  PG_ZSUI3.PFM", "00      22.366", "01        19.606"});
  // The block is a triangle, hence the line with 1/2: 1/2 x 2.5 x 1.67 x 24.5 = 51.144, and times
  // the lever -0.833 it gives -42.603. With a single block the totals repeat its values.
  expect("GOGN1104.PDT", "棚",
         {"$R  11", "$T", "$0  PG_VTNA1.PFM", "99  (8)", "$H  PG_VTNAH.PFM", "$F  PG_VTNAF.PFM",
          "$0  PG_VTNA2.PFM", "00     1", "01  1/2x", "02   2.500x", "03   1.670x", "04  24.500x",
          "05    51.144x", "06    -0.833x", "07     -42.603x",
          "$0  PG_VTNA3.PFM", "00    51.144", "01     -42.603", "$H", "$F", "$L"});
  // The buoyancy block count in small_sik is 0, so the page is just its heading and section
  // number, with no rows and no totals.
  expect("GOGN1105.PDT", "浮力", {"$0  PG_VFRKN.PFM", "99  (9)"});
  // On the whole deck the force below the level is listed too.
  expect("GOGN1106.PDT", "外力",
         {"$R  20", "$0  PG_EGAI.PFM", "99  (10)", "$0  PG_HGAI.PFM",
          "$0  PG_EGAI1.PFM", "00  係船柱              ", "01       0.500", "02     4.000",
          "03         2.000",
          "$0  PG_EGAI1.PFM", "00  下の力              ", "01       2.000", "02    -0.500",
          "03        -1.000",
          "$0  PG_EGAI2.PFM", "$0  PG_VGAI.PFM",
          "$0  PG_EGAI1.PFM", "00  係船柱              ", "01      10.000", "02     8.000",
          "03        80.000",
          "$0  PG_EGAI1.PFM", "00  下の力              ", "01       5.000", "02   -11.000",
          "03       -55.000",
          "$0  PG_EGAI2.PFM"});
  // A "-" in small_sik is a cell that does not apply and prints as a rule, while a real zero
  // prints as 0.000. The sums are 52.800 + 22.366 = 75.166 and 70.382 + 19.606 = 89.988. The last
  // line is the difference of the two moments, 0.000 - 89.988 = -89.988.
  expect("GOGN1107.PDT", "作用力",
         {"$R  12", "$0  PG_SAYO1.PFM", "99  (11)",
          "$0  PG_SAYO2.PFM", "00  土　　圧            ", "01      14.157", "02      52.800",
          "03         0.000", "04        70.382",
          "$0  PG_SAYO2.PFM", "00  残留水圧            ", "01  ─────", "02      22.366",
          "03  ──────", "04        19.606",
          "$0  PG_SAYO3.PFM", "00      14.157", "01      75.166", "02         0.000",
          "03        89.988",
          "$0  PG_SAYO4.PFM", "00   -89.988"});
  // The moments are the loads times the lever 2.5: 100 gives 250, 50 gives 125 and 40 gives 100.
  // The last two cells are not in small_sik; the report derives them as 100 - 40 = 60 and 250 -
  // 100 = 150.
  expect("GOGN1108.PDT", "杭合力",
         {"$0  PG_KUIG.PFM", "99  (12)", "00    2.500", "01   100.000", "02     250.000",
          "03    50.000", "04     125.000", "05   100.000", "06     250.000", "07    40.000",
          "08     100.000", "$0  PG_KUIG1.PFM", "00    2.500", "01    60.000", "02     150.000"});
  // The first file ends with the virtual seabed.
  const std::string first = platform::to_utf8(dir.bytes("GOGN1101.PDT"));
  // small_sik lists the four pressures as 10, 12, 11, 9, but the page prints them as 10, 11, 12,
  // 9: the second and third change places. Only the depth -5 is printed here, not the -4 and -6 on
  // either side of it.
  const std::string tail = "$1  PG_KSOU1.PFM\r\n99  (3)\r\n00   -5.000\r\n02   ＜ \r\n03   ＞ \r\n"
                           "04    10.000\r\n05    11.000\r\n06    12.000\r\n07     9.000\r\n";
  // Without this check a file shorter than the tail would wrap the unsigned subtraction below, and
  // substr would throw instead of reporting a failure.
  ASSERT_GE(first.size(), tail.size());
  EXPECT_EQ(first.substr(first.size() - tail.size()), tail);
}

}  // namespace
}  // namespace krq::revetment_report::test
