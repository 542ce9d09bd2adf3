// The steel sheet-pile library of the front end: the standard sections of the shipped
// tables YAITA.D01-YAITA.D04 and the sections the engineer adds for the project (任意矢板),
// which travel in their own comma-line files (*.KYT, EDT_KYT.DAT, EDT_KYT.BAK,
// ORG_KYT.DAT, KOUYAITA.APD). Also the rules of the added-sheet-pile dialog's OK and
// Import as plain functions, so that the dialog only moves texts in and out of its grid.
//
// Every operation that can fail leaves the table it was given exactly as it was and says
// why in a message that names the file; values pass through unrounded.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/core/number_text.hpp"

namespace krq::core {

// Limits of the dialog's grid and of the added-section numbers.
inline constexpr int kAddedGridRows = 30;
inline constexpr int kAddedNumberMax = 100;
inline constexpr int kSheetPileNameChars = 32;

// Success, or the message that tells the engineer what went wrong.
struct LibraryResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
};

// Layouts of the added-sheet-pile file family.
enum class AddedLayout { v200, v100, v000 };

// The contents of one added-sheet-pile file as read.
struct AddedSheetPileFile {
  AddedLayout layout = AddedLayout::v200;
  int countLine = -1;                      // the count line (-1 for the "<0.00>" layout)
  std::vector<SheetPileSection> sections;  // added = 1, in file order
};

// A section name as the library holds it: cut to 32 characters, without trailing blanks
// (the fixed-width name of 32 characters with its padding taken off).
std::string NormalizeSheetPileName(std::string_view name);

// The standard sections of YAITA.D01-YAITA.D04 (looked up in folder without regard to
// case), in file and line order.
LibraryResult ReadStandardSections(const std::filesystem::path& folder,
                                   std::vector<SheetPileSection>& out);

// Empties the table and loads the standard sections. On failure the table is unchanged.
LibraryResult LoadYaita(const std::filesystem::path& folder, SheetPileTable& table);

// Reads an added-sheet-pile file the way Open reads a project's *.KYT: a first item
// "<2.00>" selects that layout, otherwise the first item is the count ("<1.00>").
LibraryResult ReadAddedSheetPileFile(const std::filesystem::path& path, AddedSheetPileFile& out);

// Reads a file chosen for the dialog's Import: a first line with a comma is the first
// section line of the oldest layout ("<0.00>"), a line with "<" carries the layout tag
// and is followed by the count line, any other first line is the count ("<1.00>").
LibraryResult ReadImportedSheetPileFile(const std::filesystem::path& path,
                                        AddedSheetPileFile& out);

// Appends the sections of folder/<title>.KYT as added sections. No such file: the table
// stays as it is and the result is a success.
LibraryResult LoadAddYaita(const std::filesystem::path& folder, std::string_view title,
                           SheetPileTable& table);

// Writes the added sections with a positive number in the "<2.00>" layout, replacing the
// file (written beside it and renamed over it).
LibraryResult SaveAddYaita(const std::filesystem::path& path, const SheetPileTable& table,
                           FileLasting lasting = FileLasting::survives_power_cut);

// The bytes SaveAddYaita writes (CP932, CR LF).
std::string AddedSheetPileBytes(const SheetPileTable& table);

// The rows of the section list: one per section with a positive number, the name
// left-aligned in 25 bytes, I right-aligned in 10 and Z right-aligned in 18.
std::vector<std::string> ListYaita(const SheetPileTable& table);

// The added sections with a positive number, in table order: the rows of the dialog.
std::vector<SheetPileSection> AddedSections(const SheetPileTable& table);

// The texts of one grid row of the dialog: row number, name, I, Z, width ("#0") and
// area ("#0.0").
std::array<std::string, 6> AddedGridCells(int rowNumber, const SheetPileSection& section);


// One grid row as the dialog's OK reads it back (cells 1..5 of the grid row).
struct AddedGridRow {
  std::string name;  // column 1
  std::string i;     // column 2
  std::string z;     // column 3
  std::string width;  // column 4
  std::string area;  // column 5
};

// The dialog's OK: checks the names (duplicates, double quotes), numbers the rows (a row
// keeps the number of the added section of the same name, a new row takes the smallest
// free number from 1 to 100, numbers of removed sections are not given out again in the
// same OK), then rebuilds the library from the standard tables of programFolder and the
// rows. On any refusal the table is unchanged and the message says why.
LibraryResult AcceptAddedSheetPiles(const std::vector<AddedGridRow>& rows,
                                    const std::filesystem::path& programFolder,
                                    SheetPileTable& table);

// The numbering of the OK alone, over the names: the number each row gets, given the
// current table. Refuses duplicate names and an exhausted number range.
LibraryResult NumberAddedRows(const std::vector<std::string>& names, const SheetPileTable& table,
                              std::vector<int>& numbers);

// The dialog's Import of a chosen file: the library becomes the standard sections of
// programFolder followed by the file's sections with a positive number. On failure the
// table is unchanged.
LibraryResult ImportAddedSheetPiles(const std::filesystem::path& file,
                                    const std::filesystem::path& programFolder,
                                    SheetPileTable& table);

// The message of duplicate names on OK and its title.
inline constexpr std::string_view kDuplicateNameMessage = "矢板名称が重複しています。";
inline constexpr std::string_view kDuplicateNameTitle = "エラー";

}  // namespace krq::core
