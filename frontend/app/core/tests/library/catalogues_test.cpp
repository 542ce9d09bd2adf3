/*
 * Writes small catalogue files into a scratch directory, loads them into a MemberCatalogue, and
 * checks the list rows, the counts and what is left after a failed load. The load functions take a
 * tie kind from 1, while tieText, tieCount and TieListRows take an index from 0, so kind 3 fills
 * index 2. Row 0 of each list is the select-all row, and slot 0 of the selection flags carries the
 * same meaning, so entry k sits at row k and slot k. The selection tests then turn those flags
 * into the coded integer list and back, without any file.
 */
#include "krq/core/catalogues.hpp"

#include <gtest/gtest.h>

#include "library_support.hpp"

namespace krq::core {
namespace {

using test::ScratchDir;

TEST(MemberCatalogues, TieListTextsTakeTheirCharacterColumns) {
  ScratchDir dir;
  // タイロッド: three heading lines, the count, one heading line; characters 14-32.
  test::write_cp932(dir / "TIRDD.DAT", {"$ h1", "$ h2", "$ h3", "3", "$ h4",
                                        "No.01        32", "short", "No.03        1234567890123456789XYZ"});
  // タイブル: one heading line; characters 1-7.
  test::write_cp932(dir / "TIBL.DAT", {"$ h", "2", "$ h", "TB-32 146.0 222.0", "ABCDEFGHIJ 1 2"});
  MemberCatalogue c;
  ASSERT_TRUE(LoadTaiZai(1, dir.path(), c));
  ASSERT_TRUE(LoadTaiZai(2, dir.path(), c));
  const auto pad32 = [](std::string s) {
    // Blanks up to 32 characters; "φ" is one character.
    int chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "φ" adds one to the
    // count though it takes two bytes. The text must not exceed 32 characters, or the cast of the
    // negative difference below would ask for a huge string.
    for (unsigned char b : s) chars += (b & 0xC0) != 0x80;
    return s + std::string(static_cast<std::size_t>(32 - chars), ' ');
  };
  const auto rod = TieListRows(c, 0);
  ASSERT_EQ(rod.size(), 4u);
  EXPECT_EQ(rod[0], "    全選択");
  EXPECT_EQ(rod[1], pad32("    φ32"));
  EXPECT_EQ(rod[2], pad32("    φ"));  // an item shorter than 14 characters
  // Characters 14-32 are 19 characters, so the digits are kept whole and XYZ is cut off.
  EXPECT_EQ(rod[3], pad32("    φ1234567890123456789"));
  const auto bull = TieListRows(c, 1);
  ASSERT_EQ(bull.size(), 3u);
  // The cut goes by column, not by word: the first seven characters of "TB-32 146.0" end inside
  // the tension.
  EXPECT_EQ(bull[1], pad32("    TB-32 1"));
  EXPECT_EQ(bull[2], pad32("    ABCDEFG"));
  EXPECT_EQ(bull[2].size(), 32u);
  // Another kind loads nothing.
  EXPECT_TRUE(LoadTaiZai(5, dir.path(), c));
  EXPECT_EQ(c.tieCount(0), 3);
}

TEST(MemberCatalogues, WaleRowsShowFourSizesOfTenBytes) {
  ScratchDir dir;
  // Each size takes seven characters, so in the second line "9 0" is one field and reads as 90,
  // while "abc" and the blank fourth field give 0.
  test::write_cp932(dir / "HROKS.DAT", {"$ h", "2", "$ h", "400    400    13     21     1 2",
                                        "300    9 0    abc           x"});
  MemberCatalogue c;
  ASSERT_TRUE(LoadHroks(dir.path(), c));
  ASSERT_EQ(c.waleCount(), 2);
  const auto rows = WaleListRows(c);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "                 全 選 択");
  EXPECT_EQ(rows[1], "     400.0     400.0      13.0      21.0");
  // Blanks inside a field are ignored; a field without a number is 0.
  EXPECT_EQ(c.waleSize[1], (WaleSize{300, 90, 0, 0}));
}

TEST(MemberCatalogues, CountZeroGivesOnlyTheSelectAllRow) {
  ScratchDir dir;
  test::write_cp932(dir / "TIROP.DAT", {"$ h", "0", "$ h"});
  MemberCatalogue c;
  ASSERT_TRUE(LoadTaiZai(4, dir.path(), c));
  EXPECT_EQ(TieListRows(c, 3), std::vector<std::string>{"    全選択"});
}

TEST(MemberCatalogues, DamagedFilesLeaveTheCatalogueEmptyAndNameTheFile) {
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::string> lines;  // empty: the file is missing
  };
  std::vector<std::string> over{"$ h", "101", "$ h"};
  for (int k = 0; k < 101; ++k) over.push_back("X" + std::to_string(k) + " 1 2");
  const Case cases[] = {
      {"missing file", "TIKBL.DAT", {}},
      {"fewer entry lines than the count", "TIKBL.DAT", {"$", "$", "$", "3", "$", "C1 1 2", "C2 1 2"}},
      {"no count", "TIKBL.DAT", {"$", "$", "$", "abc", "$"}},
      {"more than 100 entries", "TIKBL.DAT", over},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (!c.lines.empty()) {
      std::ofstream out(dir / c.file, std::ios::binary);
      for (const auto& l : c.lines) out << l << "\r\n";
    }
    MemberCatalogue cat;
    // An old entry is put in first, so a count of 0 afterwards shows that the failed load cleared
    // the list.
    cat.tieText[2] = {"old"};
    const auto r = LoadTaiZai(3, dir.path(), cat);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.file), std::string::npos) << r.message;
    EXPECT_EQ(cat.tieCount(2), 0);
  }
  ScratchDir dir;
  MemberCatalogue cat;
  cat.waleSize = {WaleSize{1, 2, 3, 4}};
  const auto r = LoadHroks(dir.path(), cat);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("HROKS.DAT"), std::string::npos);
  EXPECT_EQ(cat.waleCount(), 0);
}

// Found by fuzzing: a size of seven characters such as "1e999" or "inf" was read as
// infinity into the wale list.
TEST(MemberCatalogues, AWaleSizeBeyondTheRangeOfARealIsADamagedFile) {
  // Each text is padded to exactly seven characters, which keeps the sizes after it in their
  // columns.
  for (const char* size : {"1e999  ", "inf    ", "  nan  "}) {
    SCOPED_TRACE(size);
    ScratchDir dir;
    {
      // The stream closes at the end of this block, so the file is complete before LoadHroks opens
      // it.
      std::ofstream out(dir / "HROKS.DAT", std::ios::binary);
      out << "$ h\r\n2\r\n$ h\r\n150    75     6.5    10.0   23.71   115\r\n"
          << "200    " << size << "8.0    11.5   31.33   195\r\n";
    }
    MemberCatalogue cat;
    const auto r = LoadHroks(dir.path(), cat);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("HROKS.DAT"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("5行目"), std::string::npos) << r.message;
    EXPECT_EQ(cat.waleCount(), 0);
  }
}

TEST(CatalogueSelection, CodingAsTheProjectFileAndHikaeCalCarryIt) {
  struct Case {
    const char* what;
    std::vector<int> selected;  // slots set to 1
    int count;
    std::vector<int> coded;
  };
  // The code is -1 alone when slot 0 is set, whatever else is chosen; otherwise it is the number
  // of chosen entries followed by their positions.
  const Case cases[] = {
      {"select-all row set", {0, 2}, 5, {-1}},
      {"positions ascending", {4, 1, 3}, 5, {3, 1, 3, 4}},
      {"none selected", {}, 5, {0}},
      {"flags beyond the count are not entries", {2, 7}, 5, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<int, kCatalogueSlots> flags{};
    for (int s : c.selected) flags[static_cast<std::size_t>(s)] = 1;
    EXPECT_EQ(EncodeSelection(flags, c.count), c.coded);
  }
}

TEST(CatalogueSelection, ReadingBackSetsFlagsWithinTheCount) {
  std::array<int, kCatalogueSlots> flags{};
  flags.fill(7);  // slots above the count keep what they hold
  DecodeSelection(-1, {}, 3, flags);
  EXPECT_EQ((std::vector<int>(flags.begin(), flags.begin() + 5)), (std::vector<int>{1, 1, 1, 1, 7}));
  // Slots 0 to 3 are rewritten from the list, so the 1 left in slot 1 by the call before goes back
  // to 0, while slot 4 keeps its 7.
  DecodeSelection(4, {0, 2, 3, 9}, 3, flags);  // 0 and 9 name no entry
  EXPECT_EQ((std::vector<int>(flags.begin(), flags.begin() + 5)), (std::vector<int>{0, 0, 1, 1, 7}));
  // Encode and decode agree for every pattern of a small catalogue.
  for (int pattern = 0; pattern < 32; ++pattern) {
    std::array<int, kCatalogueSlots> in{};
    // Bit j of the pattern sets slot j: pattern 10 sets slots 1 and 3 and is coded as 2, 1, 3.
    for (int j = 0; j <= 4; ++j) in[static_cast<std::size_t>(j)] = (pattern >> j) & 1;
    const auto coded = EncodeSelection(in, 4);
    std::array<int, kCatalogueSlots> out{};
    DecodeSelection(coded[0], std::vector<int>(coded.begin() + 1, coded.end()), 4, out);
    if (in[0] == 1) {
      // The code -1 does not carry the single flags, so decoding sets every slot up to the count
      // rather than restoring the input.
      for (int j = 0; j <= 4; ++j) EXPECT_EQ(out[static_cast<std::size_t>(j)], 1);
    } else {
      EXPECT_EQ(out, in) << pattern;
    }
  }
}

TEST(CatalogueSelection, CountsAreCopiedIntoTheProjectSelection) {
  MemberCatalogue c;
  c.tieText[1] = {"a", "b"};
  c.waleSize.resize(3);
  MemberCatalogueSelection sel;
  CopyCatalogueCounts(c, sel);
  EXPECT_EQ(sel.tieCount[0], 0);
  EXPECT_EQ(sel.tieCount[1], 2);
  EXPECT_EQ(sel.waleCount, 3);
}

}  // namespace
}  // namespace krq::core
