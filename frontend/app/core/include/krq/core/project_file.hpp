// The project file (*.kq2) and its work snapshots (INPDATA.CHK, INPDATA.BAK, ORG.DAT,
// CAL_FILE.DAT): one writer of the newest layout "<5>", one reader of every layout the
// system has used, and the conversion of the first edition's units to SI.
//
// Line grammar: CP932 text with CR LF; items separated by single commas; texts in double
// quotes without leading and trailing blanks; integers as decimal digits; reals in plain
// decimal notation (older editions also wrote ".5" and exponent forms, which are read).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <string_view>

#include "krq/core/project_data.hpp"

namespace krq::core {

// Layout state of a file that was read.
enum LayoutState : int {
  kLayoutUntagged = 0,  // no tag: the first edition (*.krq) and the earliest *.kq2
  kLayout200 = 1,       // "<2.00>"
  kLayout101 = 2,       // "<1.01>"
  kLayout201 = 3,       // "<2.01>"
  kLayout4 = 4,         // "<4>"
  kLayout5 = 5,         // "<5>", the layout the writer produces
};

// No project comes near this size (a full project is a few kilobytes): a larger file is
// refused before it is read.
inline constexpr std::uintmax_t kProjectFileMaxBytes = 4u * 1024u * 1024u;

// True for the layouts in the gravitational units of the first edition, which the Open
// and Recent-file commands convert with ConvertToSI after taking the ORG.DAT snapshot.
bool NeedsConversionToSI(int layoutState);

// Outcome of reading a project file. On failure `data` is not meaningful and the
// message (UTF-8) names the file and what was wrong.
struct ProjectReadResult {
  bool ok = false;
  std::string message;
  ProjectData data;
  int layoutState = kLayoutUntagged;
  // Set when the reader filled missing records with defaults: the project then counts as
  // changed until it is saved.
  bool upgraded = false;
  // References to a number that no entry of the file carries (a point or a block of the
  // superstructure that was deleted), one text each naming the reference and what the
  // project now holds in its place. The project is read whole without them; the engineer
  // is told and mends it.
  std::vector<std::string> danglingReferences;
};

struct ProjectWriteResult {
  bool ok = false;
  std::string message;  // UTF-8, names the file
};

// The text items cleaned the way the writer stores them: blanks removed at both ends,
// cut to the field's length, a double quote (which would end the item) turned into an
// apostrophe, line ends into blanks, characters without a CP932 form into '?'. The writer
// sets the fields themselves to these texts, so the data equal what the file holds.
void TrimProjectTexts(ProjectData& data);

// The project file's bytes (CP932, CR LF) in the newest layout. The same data always give
// the same bytes.
std::string ProjectFileBytes(const ProjectData& data);

// Writes the project to the file, first cleaning its text items (TrimProjectTexts). The
// file is written beside the target and renamed over it, so a failure leaves any old
// file as it was; the caller then keeps its snapshots unchanged.
ProjectWriteResult SaveFile(ProjectData& data, const std::filesystem::path& path,
                            FileLasting lasting = FileLasting::survives_power_cut);

// Reads a project file of any layout into a fresh copy of `start`, whose parts that the
// file does not carry (the sheet-pile library, the catalogues' entry counts) carry over.
// `start` itself is never changed: the caller adopts the result only when ok is true.
// A file that cannot be opened gives the message "<file name>ファイルを開けません.".
ProjectReadResult OpenFile(const std::filesystem::path& path, const ProjectData& start);

// The same from bytes already read; `file_name` is used in the message.
ProjectReadResult ReadProjectBytes(std::string_view bytes, const std::string& file_name,
                                   const ProjectData& start);

// Replaces the current project by one that was read, and refreshes the front end's copy
// of the rounding rule.
void AdoptProject(ProjectData& current, ProjectReadResult&& read);

// Rewrites a project read from a layout of the first edition's units in SI units, and
// gives the fields those layouts lack the values of the SI edition. Rounds under the
// project's own rounding rule.
void ConvertToSI(ProjectData& data);

}  // namespace krq::core
