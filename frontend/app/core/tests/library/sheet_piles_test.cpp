/*
 * Checks how a SheetPileTable is built up: LoadYaita supplies the standard sections, and the added
 * ones come after them from a project file, an import or the rows of the dialog's grid. Files
 * written by SaveAddYaita are read back by the library and also split by engine_split, so the
 * written layout is checked by rules independent of the code that wrote it. Where a call that
 * changes a table must refuse, the test copies the table first and compares it whole afterwards.
 * Standard and added sections share one vector and are told apart by the added flag and by
 * position.
 */
#include "krq/core/sheet_piles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "library_support.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::core {
namespace {

using test::ScratchDir;
using test::fixture;

// Also the index of the first added section, since the standard ones come first; tests reach added
// section k at sections[kStandardCount + k].
constexpr int kStandardCount = 12;  // sections of the shipped YAITA.D01-D04

// Builds a section flagged as added, with plain defaults so that a test spells out just the values
// it is about. Fields not set here keep their defaults, which matters because whole sections are
// compared with ==.
SheetPileSection added(int number, const std::string& name, double i = 1000, double z = 100,
                       double width = 400, double area = 100) {
  SheetPileSection s;
  s.number = number;
  s.name = name;
  s.i = i;
  s.z = z;
  s.width = width;
  s.area = area;
  s.added = 1;
  return s;
}

// EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a function
// that returns one. If the load fails, the test is marked failed but still goes on with whatever
// table came back.
SheetPileTable standard_table() {
  SheetPileTable t;
  EXPECT_TRUE(LoadYaita(test::source_data_dir(), t));
  return t;
}

TEST(SheetPileLibrary, LoadYaitaTakesTheFrontEndItemsInTableOrder) {
  SheetPileTable t;
  // This entry must be gone after the load: LoadYaita replaces the contents, so the count is 12
  // and not 13.
  t.sections.push_back(added(1, "stale"));
  ASSERT_TRUE(LoadYaita(test::source_data_dir(), t));
  // Stops the test on a wrong count, because the lines below index into the vector and call
  // front() and back().
  ASSERT_EQ(t.count(), kStandardCount);
  // First line of YAITA.D01: item 1 number, 2 name, 3 Z, 10 I, 13 width, 14 area.
  const auto& first = t.sections.front();
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.name, "SP-II");
  EXPECT_EQ(first.z, 874);
  EXPECT_EQ(first.i, 8740);
  EXPECT_EQ(first.width, 400);
  EXPECT_EQ(first.area, 153.0);
  EXPECT_EQ(first.added, 0);
  EXPECT_EQ(first.spare, 0);
  // The tables follow each other D01, D02, D03, D04.
  EXPECT_EQ(t.sections[3].name, "SP-VL");
  EXPECT_EQ(t.sections[5].name, "SP-10H");
  EXPECT_EQ(t.sections.back().name, "SP-IVw");
}

// A load that cleared or filled the table before all four files had been checked would fail here,
// since the table has to come back exactly as it went in.
TEST(SheetPileLibrary, DamagedOrMissingStandardTableNamesTheFileAndKeepsTheTable) {
  struct Case {
    const char* what;
    const char* file;
    const char* line;  // nullptr: the file is removed
  };
  // Each row breaks one thing. The first line has 13 items, so item 14, the area, is absent; the
  // next two have the full 14 items but a bad number or an unquoted name.
  const Case cases[] = {
      {"thirteen items", "YAITA.D02", "5,\"SP-VL\",3150,1,2,3,4,5,200,63000,1257,7.3,500"},
      {"number not an integer", "YAITA.D03", "1x,\"A\",1,1,1,1,1,1,1,1,1,1,1,1"},
      {"name not quoted", "YAITA.D01", "1,A,1,1,1,1,1,1,1,1,1,1,1,1"},
      {"missing table", "YAITA.D04", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that the damage of one case cannot cause the refusal expected
    // in the next. The other three tables stay intact, which ties the message to the one damaged
    // file.
    ScratchDir dir;
    test::copy_standard_tables(dir.path());
    if (c.line) test::write_cp932(dir / c.file, {"# comment", c.line});
    else std::filesystem::remove(dir / c.file);
    SheetPileTable t;
    t.sections.push_back(added(4, "keep"));
    const auto before = t;
    const auto r = LoadYaita(dir.path(), t);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
    EXPECT_EQ(t, before);
  }
}

// Column widths are counted in CP932 bytes although the strings here are UTF-8. The name 鋼矢板Ａ is 4
// characters and 8 bytes, so 25 - 8 = 17 blanks follow it; 8740.6 takes 6 of 10 bytes and gets 4
// blanks before it.
TEST(SheetPileLibrary, ListShowsPositiveNumbersWithNameIAndZInFixedColumns) {
  SheetPileTable t;
  t.sections.push_back(added(1, "SP-II", 8740, 874));
  // A number below zero marks a removed section. It stays in the table but gets no row, so four
  // sections give three rows and row indexes differ from section indexes.
  t.sections.push_back(added(-2, "removed"));
  t.sections.push_back(added(3, "鋼矢板Ａ", 8740.6, 0.000125));
  t.sections.push_back(added(4, "big", 123456789012345.0, 1340));
  const auto rows = ListYaita(t);
  ASSERT_EQ(rows.size(), 3u);
  // 25 bytes of name, 10 of I, 18 of Z.
  EXPECT_EQ(rows[0], "SP-II" + std::string(20, ' ') + "      8740" + std::string(15, ' ') + "874");
  // Full-width characters count two bytes each; I keeps its decimals.
  EXPECT_EQ(rows[1], "鋼矢板Ａ" + std::string(17, ' ') + "    8740.6" + std::string(10, ' ') +
                         "0.000125");
  // 15 significant digits fit in no 10-byte field: the field is blanks.
  EXPECT_EQ(rows[2], "big" + std::string(22, ' ') + std::string(10, ' ') + std::string(14, ' ') +
                         "1340");
}

TEST(AddedSheetPileFile, RoundTripKeepsEveryValueToTheBit) {
  ScratchDir dir;
  SheetPileTable t = standard_table();
  // Values that a shortened decimal text would change: 0.1 + 0.2 needs 17 significant digits to
  // differ from 0.3, and 5e-324 is the smallest positive double, so v / 7 underflows to 0 for it.
  const double awkward[] = {8740.6, 0.1 + 0.2, 1.0 / 3.0, 1e-7, 123456789.123456789, 2.5e15,
                            -17.25, 5e-324};
  int n = 1;
  for (double v : awkward) {
    t.sections.push_back(added(n, "R" + std::to_string(n), v, v * 3, v / 7, -v));
    ++n;
  }
  // Has the added flag but a negative number. The eight sections from the loop are the ones
  // expected in the file, and the standard sections are not written either.
  t.sections.push_back(added(-5, "removed is not written"));
  const auto path = dir / "P.KYT";
  ASSERT_TRUE(SaveAddYaita(path, t));

  AddedSheetPileFile back;
  ASSERT_TRUE(ReadAddedSheetPileFile(path, back));
  EXPECT_EQ(back.layout, AddedLayout::v200);
  const auto want = AddedSections(t);
  // The count line is compared separately from the number of sections read, because the reader
  // reports both and they can differ in a file.
  EXPECT_EQ(back.countLine, static_cast<int>(want.size()));
  ASSERT_EQ(back.sections.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(want[k].name);
    EXPECT_EQ(back.sections[k].number, want[k].number);
    EXPECT_EQ(back.sections[k].name, want[k].name);
    // The pairs hold copies of the doubles, so their bytes can be compared directly. Comparing
    // bytes is stricter than ==, which would accept -0.0 for 0.0.
    for (auto [a, b] : {std::pair{back.sections[k].i, want[k].i}, {back.sections[k].z, want[k].z},
                        {back.sections[k].width, want[k].width}, {back.sections[k].area, want[k].area}})
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " vs " << b;
  }
  // The same data give the same bytes: the change check compares these files line by line.
  EXPECT_EQ(test::read_all(path), AddedSheetPileBytes(t));
}

TEST(AddedSheetPileFile, WrittenLayoutIsWhatTheEmbedmentEngineReads) {
  ScratchDir dir;
  SheetPileTable t = standard_table();
  t.sections.push_back(added(2, "追加矢板Ａ", 8740.6, 874, 400, 153.5));
  // The blanks around this name are expected to be gone in the file, where lines[3] holds
  // "padded".
  t.sections.push_back(added(7, " padded  ", 16800, 1340, 400, 191));
  const auto path = dir / "KOUYAITA.APD";
  ASSERT_TRUE(SaveAddYaita(path, t));
  bool crlf = false;
  const auto lines = test::raw_lines(path, &crlf);
  EXPECT_TRUE(crlf);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "\"<2.00>\"");
  EXPECT_EQ(lines[1], "2");
  // raw_lines returns CP932 bytes, so a line with Japanese text has to be converted before it is
  // compared with a UTF-8 literal. Plain ASCII lines are the same in both encodings.
  EXPECT_EQ(platform::to_utf8(lines[2]), "2,\"追加矢板Ａ\",8740.6,874,0,400,153.5");
  EXPECT_EQ(lines[3], "7,\"padded\",16800,1340,0,400,191");
  // The engine: tag line skipped, count from numeric slot 0, then per line the number in
  // slot 0, the name in string 0, and I, Z, 0, width, area in slots 1 to 5.
  EXPECT_EQ(std::stoi(test::engine_split(lines[1]).num[0]), 2);
  // The name must be quoted for the slots to line up. The first comma opens slot 1, the quote
  // gives it back, and the comma after the name opens slot 1 again for 8740.6. An unquoted name
  // would stay in slot 1 and push each later value one slot on.
  const auto f = test::engine_split(lines[2]);
  ASSERT_EQ(f.num.size(), 6u);
  EXPECT_EQ(platform::to_utf8(f.str.at(0)), "追加矢板Ａ");
  EXPECT_EQ(std::stod(f.num[1]), 8740.6);
  EXPECT_EQ(std::stod(f.num[2]), 874);
  EXPECT_EQ(std::stod(f.num[3]), 0);
  EXPECT_EQ(std::stod(f.num[4]), 400);
  EXPECT_EQ(std::stod(f.num[5]), 153.5);
}

TEST(AddedSheetPileFile, NoAddedSectionsWriteAZeroCountThatBothReadersAccept) {
  ScratchDir dir;
  SheetPileTable t = standard_table();
  // The number 0 keeps this section out of the file despite its added flag, so the file holds just
  // the tag and a count of 0.
  t.sections.push_back(added(0, "unnumbered is not written"));
  ASSERT_TRUE(SaveAddYaita(dir / "EDT_KYT.DAT", t));
  const auto lines = test::raw_lines(dir / "EDT_KYT.DAT");
  EXPECT_EQ(lines, (std::vector<std::string>{"\"<2.00>\"", "0"}));
  AddedSheetPileFile back;
  ASSERT_TRUE(ReadAddedSheetPileFile(dir / "EDT_KYT.DAT", back));
  EXPECT_EQ(back.countLine, 0);
  EXPECT_TRUE(back.sections.empty());
}

TEST(AddedSheetPileFile, AFileCutAnywhereIsRefusedOrReadWhole) {
  ScratchDir dir;
  SheetPileTable t;
  t.sections = {added(1, "鋼矢板Ａ", 8740.5, 874, 400, 153), added(2, "B", 16800, 1340, 400, 191.5),
                added(3, "C", 38600, 2270, 400, 242.5)};
  const std::string bytes = AddedSheetPileBytes(t);
  // Tries each length short of the whole file, so cuts also fall inside the tag, between the two
  // bytes of a Japanese character and between CR and LF. With the last area cut from 242.5 to 24,
  // for instance, the line still has all its items.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    const auto path = dir / "CUT.KYT";
    ASSERT_TRUE(platform::write_bytes(path, bytes.substr(0, cut)));
    AddedSheetPileFile back;
    const auto r = ReadAddedSheetPileFile(path, back);
    if (r.ok) {
      // Only a cut inside the last value can go unnoticed; never a section less.
      EXPECT_EQ(back.sections.size(), 3u);
    } else {
      EXPECT_NE(r.message.find("CUT.KYT"), std::string::npos) << r.message;
    }
  }
}

TEST(AddedSheetPileFile, OpenAppendsTheProjectsSectionsAfterTheStandardOnes) {
  ScratchDir dir;
  SheetPileTable saved = standard_table();
  // Numbers 3 and 1 are out of order on purpose: the sections must come back in the order of the
  // file, not sorted by number, for the whole-table comparison to hold.
  saved.sections.push_back(added(3, "A"));
  saved.sections.push_back(added(1, "B"));
  ASSERT_TRUE(SaveAddYaita(dir / "岸壁.KYT", saved));

  SheetPileTable t = standard_table();
  // The standard sections have to be in the table before this call, because it appends to what is
  // there.
  ASSERT_TRUE(LoadAddYaita(dir.path(), "岸壁", t));
  EXPECT_EQ(t, saved);

  // No *.KYT beside the project: no added sections and no message.
  SheetPileTable none = standard_table();
  // A project without added sections is normal on open, so a missing file counts as success. An
  // import names its file explicitly and refuses when that file does not exist.
  const auto r = LoadAddYaita(dir.path(), "other", none);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(none.count(), kStandardCount);
}

TEST(AddedSheetPileFile, OpenReadsEverySectionLineWhateverTheCountSays) {
  SheetPileTable t = standard_table();
  // LoadAddYaita takes a folder and a project name and finds the file itself. The fixture ends in
  // .kyt while the saved files end in .KYT, so on a case-sensitive disk both spellings have to be
  // found.
  const auto dir = fixture("count_short.kyt").parent_path();
  ASSERT_TRUE(LoadAddYaita(dir, "count_short", t));
  ASSERT_EQ(t.count(), kStandardCount + 5);
  EXPECT_EQ(t.sections.back().name, "A5");
  EXPECT_EQ(t.sections.back().area, 90.5);
}

TEST(AddedSheetPileFile, ImportReadsEachOlderLayout) {
  struct Case {
    const char* file;
    AddedLayout layout;
    std::vector<SheetPileSection> want;
  };
  const Case cases[] = {
      // The oldest layout: the first line is a section too; width and area are 0.
      {"kouyaita_v000.apd", AddedLayout::v000,
       {added(1, "旧矢板Ａ", 8740, 874, 0, 0), added(2, "旧矢板Ｂ", 16800, 1340, 0, 0),
        added(7, "OLD-C", 38600.5, 2270, 0, 0)}},
      // Count first, no area.
      {"layout_v100.kyt", AddedLayout::v100,
       {added(3, "追加Ｖ１", 12000, 1100, 500, 0), added(4, "追加Ｖ２", 20000, 1500, 600, 0)}},
      // A section numbered 0 would have no row: it is left out.
      {"number_zero.kyt", AddedLayout::v200, {added(9, "NINE", 200, 20, 400, 60)}},
  };
  ScratchDir prog;
  test::copy_standard_tables(prog.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The file is first read alone to check the detected layout, which the import does not report
    // through the table.
    AddedSheetPileFile read;
    ASSERT_TRUE(ReadImportedSheetPileFile(fixture(c.file), read));
    EXPECT_EQ(read.layout, c.layout);

    SheetPileTable t = standard_table();
    // An import replaces the added sections instead of joining them. If this one survived, the
    // count below would be one too high.
    t.sections.push_back(added(50, "replaced by the import"));
    ASSERT_TRUE(ImportAddedSheetPiles(fixture(c.file), prog.path(), t));
    ASSERT_EQ(t.count(), kStandardCount + static_cast<int>(c.want.size()));
    for (std::size_t k = 0; k < c.want.size(); ++k)
      EXPECT_EQ(t.sections[kStandardCount + k], c.want[k]);
  }
}

// Import and open are separate ways in, so the damaged fixtures go through both, and neither may
// leave part of a file in the table.
TEST(AddedSheetPileFile, DamagedFilesAreRefusedWithTheFileNamedAndNothingChanged) {
  struct Case {
    const char* file;
    const char* why;
  };
  const Case cases[] = {
      {"unknown_tag.kyt", "a tag of no known layout"},
      {"missing_count.kyt", "the count line missing"},
      {"short_line.kyt", "a section line cut short"},
      {"does_not_exist.kyt", "no such file"},
  };
  ScratchDir prog;
  test::copy_standard_tables(prog.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SheetPileTable t = standard_table();
    t.sections.push_back(added(4, "mine"));
    const auto before = t;
    const auto r = ImportAddedSheetPiles(fixture(c.file), prog.path(), t);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
    EXPECT_EQ(t, before);
  }
  // Open reads the same faults the same way (an unknown tag reads as a count there).
  for (const char* stem : {"missing_count", "short_line", "unknown_tag"}) {
    SCOPED_TRACE(stem);
    SheetPileTable t = standard_table();
    const auto before = t;
    // The name x is never opened; it serves to get the fixtures folder. The missing file of the
    // list above is left out here because open accepts it.
    EXPECT_FALSE(LoadAddYaita(fixture("x").parent_path(), stem, t).ok);
    EXPECT_EQ(t, before);
  }
}

TEST(AddedSheetPileFile, TooManySectionsAreRefused) {
  ScratchDir dir;
  test::copy_standard_tables(dir.path());
  // 31 sections: more than the dialog's grid shows.
  {
    std::ofstream out(dir / "many.kyt", std::ios::binary);
    out << "\"<2.00>\"\r\n31\r\n";
    // Every line is well formed and has its own number and name, so the number of sections is the
    // one reason left to refuse the file.
    for (int k = 1; k <= 31; ++k) out << k << ",\"N" << k << "\",1,1,0,1,1\r\n";
  }
  SheetPileTable t = standard_table();
  const auto before = t;
  const auto r = ImportAddedSheetPiles(dir / "many.kyt", dir.path(), t);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("many.kyt"), std::string::npos);
  EXPECT_EQ(t, before);
  // 90 sections on open: the library's 101 slots are exceeded (12 standard + 90).
  {
    std::ofstream out(dir / "P.KYT", std::ios::binary);
    out << "\"<2.00>\"\r\n90\r\n";
    for (int k = 1; k <= 90; ++k) out << k << ",\"N" << k << "\",1,1,0,1,1\r\n";
  }
  // The table is still the one copied into before, since the refused import left it alone, so the
  // same copy serves for this check.
  const auto r2 = LoadAddYaita(dir.path(), "P", t);
  EXPECT_FALSE(r2.ok);
  EXPECT_NE(r2.message.find("P.KYT"), std::string::npos);
  EXPECT_EQ(t, before);
}

// ---- The dialog's OK -------------------------------------------------------------------

AddedGridRow row(const std::string& name, const std::string& i = "100", const std::string& z = "10",
                 const std::string& w = "400", const std::string& a = "50.0") {
  // Cells are texts in the order name, I, Z, width, area. A row carries no section number; the
  // number is worked out from the name on OK.
  return AddedGridRow{name, i, z, w, a};
}

// Keeps the order of the table, so comparing the result also checks that the added sections follow
// the order of the grid rows.
std::vector<int> added_numbers(const SheetPileTable& t) {
  std::vector<int> out;
  for (const auto& s : t.sections)
    if (s.added == 1) out.push_back(s.number);
  return out;
}

TEST(AddedSheetPileOk, NumbersKeepNamesAndFillTheSmallestFreeNumber) {
  struct Case {
    const char* what;
    std::vector<SheetPileSection> before;
    std::vector<std::string> rows;
    std::vector<int> numbers;
  };
  // A row whose name matches an added section keeps that number; another row takes the smallest
  // number neither held in the table before OK nor given out already. In the first case 1, 2 and 4
  // are held, so the new rows get 3 and 5. In the second, 2 still counts as held although B has
  // just been dropped, so the new row gets 3.
  const Case cases[] = {
      {"gaps are filled in order", {added(1, "A"), added(2, "B"), added(4, "D")},
       {"A", "B", "D", "new1", "new2"}, {1, 2, 4, 3, 5}},
      {"a removed number is not given out again in the same OK", {added(1, "A"), added(2, "B")},
       {"A", "new"}, {1, 3}},
      {"a renamed row counts as new", {added(1, "A"), added(2, "B")}, {"A", "B2"}, {1, 3}},
      {"rows keep their numbers in any order", {added(5, "E"), added(1, "A")}, {"A", "E", "x"},
       {1, 5, 2}},
      {"names compare on their first 32 characters",
       {added(6, std::string(32, 'n'))}, {std::string(32, 'n') + "tail"}, {6}},
      {"no rows remove every added section", {added(1, "A")}, {}, {}},
  };
  ScratchDir prog;
  test::copy_standard_tables(prog.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SheetPileTable t = standard_table();
    for (const auto& s : c.before) t.sections.push_back(s);
    std::vector<AddedGridRow> rows;
    for (const auto& n : c.rows) rows.push_back(row(n));
    ASSERT_TRUE(AcceptAddedSheetPiles(rows, prog.path(), t));
    EXPECT_EQ(added_numbers(t), c.numbers);
    EXPECT_EQ(t.count(), kStandardCount + static_cast<int>(c.rows.size()));
    // The standard sections must still fill the first twelve places, with the added ones behind
    // them.
    for (int k = 0; k < kStandardCount; ++k) EXPECT_EQ(t.sections[k].added, 0);
  }
}

TEST(AddedSheetPileOk, StoresTheValuesAsTheGridShowsThem) {
  ScratchDir prog;
  test::copy_standard_tables(prog.path());
  SheetPileTable t = standard_table();
  t.sections.push_back(added(3, "SP-X", 8740.6, 874.4, 400.2, 153.45));
  // The grid texts of the section, as the dialog fills them.
  const auto cells = AddedGridCells(1, t.sections.back());
  // This is the row position passed in, not the section's own number, which is 3.
  EXPECT_EQ(cells[0], "1");
  EXPECT_EQ(cells[1], "SP-X");
  EXPECT_EQ(cells[2], "8741");
  EXPECT_EQ(cells[3], "874");
  EXPECT_EQ(cells[4], "400");
  EXPECT_EQ(cells[5], "153.5");
  ASSERT_TRUE(AcceptAddedSheetPiles({row(cells[1], cells[2], cells[3], cells[4], cells[5]),
                                     row("T", "12abc", "", "  7", "12.35")},
                                    prog.path(), t));
  const auto& s = t.sections[kStandardCount];
  // The number comes from the name match with the old section, but the values come from the cell
  // texts. OK therefore stores the rounded figures: 8740.6 was shown as 8741 and is 8741 from now
  // on.
  EXPECT_EQ(s.number, 3);
  EXPECT_EQ(s.i, 8741);
  EXPECT_EQ(s.z, 874);
  EXPECT_EQ(s.width, 400);
  EXPECT_EQ(s.area, 153.5);
  // The leading number of a cell, 0 when there is none.
  const auto& u = t.sections[kStandardCount + 1];
  EXPECT_EQ(u.i, 12);
  EXPECT_EQ(u.z, 0);
  EXPECT_EQ(u.width, 7);
  // A typed value is kept as typed. Rounding to one decimal happens when a cell is filled for
  // display, where the same 12.35 becomes 12.4.
  EXPECT_EQ(u.area, 12.35);
  // Halves of the display go away from zero even where the double lies just below.
  EXPECT_EQ(FormatGridNumber(12.35, 1), "12.4");
  // Rounding halves to even would give 0 here. In the next line the sign is dropped with the
  // digits, so the text is never -0.
  EXPECT_EQ(FormatGridNumber(0.5, 0), "1");
  EXPECT_EQ(FormatGridNumber(-0.4, 0), "0");
}

TEST(AddedSheetPileOk, RefusalsLeaveTheLibraryAsItWas) {
  struct Case {
    const char* what;
    std::vector<AddedGridRow> rows;
    std::string message;  // empty: any message
  };
  // The first case puts the equal names two rows apart, so comparing neighbours alone would miss
  // them. The 32-character case has names that differ as typed but would be the same once cut to
  // the stored length.
  const Case cases[] = {
      {"first and third rows share a name", {row("A"), row("B"), row("A")},
       std::string(kDuplicateNameMessage)},
      {"names equal in their first 32 characters",
       {row(std::string(32, 'x') + "1"), row(std::string(32, 'x') + "2")},
       std::string(kDuplicateNameMessage)},
      {"padding blanks do not make names differ", {row("A"), row("A  ")},
       std::string(kDuplicateNameMessage)},
      {"a double quote would end the name in the file", {row("A\"B")}, ""},
  };
  ScratchDir prog;
  test::copy_standard_tables(prog.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SheetPileTable t = standard_table();
    t.sections.push_back(added(2, "kept"));
    const auto before = t;
    const auto r = AcceptAddedSheetPiles(c.rows, prog.path(), t);
    EXPECT_FALSE(r.ok);
    if (!c.message.empty()) {
      EXPECT_EQ(r.message, c.message);
    }
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(t, before);
  }
  // A standard table that has gone missing: refused, not half done.
  ScratchDir empty;
  // The table itself is complete; it is the folder that holds no tables. OK needs the standard
  // files again, so it must refuse before changing anything.
  SheetPileTable t = standard_table();
  const auto before = t;
  const auto r = AcceptAddedSheetPiles({row("A")}, empty.path(), t);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("YAITA.D01"), std::string::npos);
  EXPECT_EQ(t, before);
}

TEST(AddedSheetPileOk, NumberRangeExhaustedIsRefused) {
  // 100 numbers taken (some by removed sections): a new row has no number left.
  SheetPileTable t;
  // No standard sections are needed, because NumberAddedRows is called directly and works from the
  // names and the added sections. The 20 kept names plus one new one make just 21 rows, so the
  // refusal comes from the numbers: the 80 dropped sections still hold 21 to 100.
  for (int k = 1; k <= 100; ++k) t.sections.push_back(added(k, "S" + std::to_string(k)));
  std::vector<std::string> names;
  for (int k = 1; k <= 20; ++k) names.push_back("S" + std::to_string(k));
  names.push_back("new");
  std::vector<int> numbers;
  const auto r = NumberAddedRows(names, t, numbers);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
}

}  // namespace
}  // namespace krq::core
