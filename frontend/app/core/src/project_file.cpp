/*
 * Turns a project into comma-separated CP932 text and back, including files of older layouts.
 * Writer walks the project in a fixed record order, and Reader must take the items in exactly that
 * order, because the file carries no field names. On reading, OpenFile fetches the bytes,
 * ReadProjectBytes decodes them, split_items flattens them into one list, and Reader pulls values
 * through Cursor, which remembers the first error. References between superstructure entries are
 * slots in memory but ids in the file. ConvertToSI is a separate step for the layouts that
 * NeedsConversionToSI names.
 */
#include "krq/core/project_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "krq/core/text_helpers.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::core {

namespace fs = std::filesystem;

namespace {

// The text limits count characters, not bytes, and serve both directions: clean_text cuts to them
// when writing and Cursor::text when reading. A limit lowered here also shortens the texts of
// existing files as they are read.
constexpr std::size_t kJobNameChars = 65;
constexpr std::size_t kForceNameChars = 33;
constexpr std::size_t kBlockNameChars = 16;
// Cursor::integer refuses a value outside this range. Since counts are read through it too, no
// count in a file can exceed 32767, which keeps the products and sums made from counts small.
constexpr int kIntegerMin = -32768;  // items of Integer fields are 16-bit
constexpr int kIntegerMax = 32767;

// ---------------------------------------------------------------------------------------
// Texts

std::size_t utf8_len(unsigned char b) {
  // The first byte of a character tells its length: 0xE3 starts three bytes, 0x41 stands alone. A
  // stray continuation byte such as 0x81 falls through to 1, so that a walk over damaged text
  // still moves forward.
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// The first max_chars characters of a UTF-8 text.
std::string cut_chars(std::string_view text, std::size_t max_chars) {
  std::size_t pos = 0;
  // Each pass steps over one whole character, so a cut never lands inside one. With max_chars 2, a
  // three-byte character followed by "A1" gives pos 3, then 4, and the "1" is dropped.
  for (std::size_t n = 0; n < max_chars && pos < text.size(); ++n) pos += utf8_len(text[pos]);
  // A last character whose bytes are incomplete can carry pos beyond the end, hence the cap.
  return std::string(text.substr(0, std::min(pos, text.size())));
}

// Makes a text fit for a quoted item. The grammar has no escape for a quote, and split_items ends
// an item at the next one, so a quote inside a name becomes an apostrophe. Line breaks and tabs
// become blanks, because a line break inside the quotes would leave the item unclosed on its line.
std::string clean_text(std::string_view text, std::size_t max_chars) {
  std::string s(text);
  for (char& c : s) {
    if (c == '"') c = '\'';
    else if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  // The trip through CP932 and back comes before the cut, so that the characters counted are those
  // the file can hold. Blanks are trimmed twice: the first trim keeps leading blanks from using up
  // the limit, the second removes a blank that the cut has left at the end.
  s = platform::to_utf8(platform::to_cp932(s));
  return TrimBlanks(cut_chars(TrimBlanks(s), max_chars));
}

// ---------------------------------------------------------------------------------------
// Writer

class LineBuilder {
 public:
  LineBuilder& i(int v) {
    sep();
    line_ += std::to_string(v);
    return *this;
  }
  LineBuilder& r(double v) {
    sep();
    line_ += platform::format_plain_real(v);
    return *this;
  }
  // The text goes between the quotes as it is. A caller must pass it through clean_text first, or
  // give a literal without quotes and line breaks.
  LineBuilder& t(std::string_view v) {
    sep();
    line_ += '"';
    line_ += v;
    line_ += '"';
    return *this;
  }
  // Closes the record and makes the builder ready for the next one. Resetting first_ matters:
  // otherwise the next line would open with a comma, which split_items reads as an empty item
  // before the first value.
  void end(std::string& out) {
    out += line_;
    out += "\r\n";
    line_.clear();
    first_ = true;
  }

 private:
  void sep() {
    if (!first_) line_ += ',';
    first_ = false;
  }
  std::string line_;
  bool first_ = true;
};

// A count as written: never beyond the table it counts (the screens keep it there).
int written_count(int count, int slots) { return std::clamp(count, 0, slots); }

// Gathers the whole file as UTF-8 in out_ and converts it once at the end of run. The object holds
// only a reference to the project, so the project must outlive it. A Writer is meant for a single
// run, since out_ is not cleared.
class Writer {
 public:
  explicit Writer(const ProjectData& d) : d_(d) {}

  std::string run() {
    // The order of these calls is the order of the records in the file: 1 to 47, the two soil
    // tables, the superstructure, then 68 onwards. Reader::run goes through the same sequence, so
    // a record moved here must move there too.
    write_head();
    write_soil_table(d_.soil.soil1);
    write_soil_table(d_.soil.soil2);
    write_structure();
    write_tail();
    return platform::to_cp932(out_);
  }

 private:
  LineBuilder& L() { return lb_; }
  void end() { lb_.end(out_); }

  void write_head() {
    const BasicConditions& b = d_.basic;
    const ExternalForceTable& f = d_.forces;
    const FrontSheetPile& s = d_.sheetPile;
    const TieMember& tm = d_.tie;
    const PileConditions& p = d_.piles;
    // The tag decides how Reader interprets everything after it, and it must be the first item.
    // The 1 behind it is read and dropped.
    L().t("<5>").i(1); end();                                                  // 1
    L().t(clean_text(b.jobName, kJobNameChars)); end();                        // 2
    L().i(b.designStandard).i(b.caseSelection); end();                         // 3
    L().r(b.groundTopLevel).r(b.sheetPileTopLevel).r(b.spareLevel).r(b.deckTopLevel)
        .r(b.deckBottomLevel).r(b.deckSlabWidth); end();                       // 4
    L().r(b.designSeabedLevel).r(b.seabedSlopeAngle).r(b.spareValue)
        .r(b.pressureLowerLimitLevel); end();                                  // 5
    L().r(b.waterUnitWeight).r(b.hwl).r(b.lwl).r(b.rwl).i(b.rwlMethod); end();  // 6
    L().r(b.cohesionDatumLevel).r(b.activeFailureAngle[0]).r(b.activeFailureAngle[1])
        .r(b.spareAngle[0]).r(b.spareAngle[1]); end();                         // 7
    for (int k = 0; k < 5; ++k) L().r(b.surchargeStartX[k]);
    end();                                                                     // 8
    for (int c = 0; c < 2; ++c) {                                              // 9, 10
      for (int k = 0; k < 5; ++k) L().r(b.surcharge[c][k]);
      end();
    }
    L().i(b.seismicCoefMode).r(b.seismicFactors[0]).r(b.seismicFactors[1])
        .r(b.seismicFactors[2]).r(b.designSeismicCoef); end();                 // 11
    L().i(b.apparentCoefMethod).r(b.apparentSeismicCoef).i(b.apparentCoefRounding); end();
    L().i(b.rwlSeismicHandling).i(b.lwlSeismicHandling).i(b.pressureFormula)
        .i(b.clayBandMethod); end();                                           // 13
    // The clamped counts are kept in locals and used both for the count record and for the loops.
    // Were the raw count written instead, a count beyond the table would announce more rows than
    // follow, and the reader would take later records for rows.
    const int fc0 = written_count(f.forceCount[0], kForceRows);
    const int fc1 = written_count(f.forceCount[1], kForceRows);
    L().i(fc0).i(fc1); end();                                                  // 14
    for (int c = 0; c < 2; ++c) {                                              // 15, 16
      for (int r = 0; r < (c == 0 ? fc0 : fc1); ++r) {
        L().t(clean_text(f.forceName[c][r], kForceNameChars)).r(f.forceV[c][r])
            .r(f.forceX[c][r]).r(f.forceH[c][r]).r(f.forceY[c][r]);
        end();
      }
    }
    L().i(s.method).i(s.fesSoilChoice).i(s.momentRange).i(s.fixedFlag).i(s.activeMethod)
        .r(s.position); end();                                                 // 17
    L().i(s.kind).i(s.uType); end();                                           // 18
    for (int k = 0; k < 5; ++k) L().i(s.material[k]);
    end();                                                                     // 19
    for (int k = 0; k < 3; ++k) L().r(s.allowableStress[k]);
    end();                                                                     // 20
    // The second item is the place from which the reader fills youngExponent. It is written as a
    // fixed 0, the exponent that young_to_si leaves when it has turned the modulus into kN/mm2.
    L().r(s.youngModulus).r(0); end();                                         // 21
    const int sc = written_count(s.standardCount, kSectionSlots);
    const int ac = written_count(s.addedCount, kSectionSlots);
    L().i(sc).i(ac); end();                                                    // 22
    for (int k = 0; k < sc; ++k) { L().i(s.standardNumbers[k]); end(); }       // 23
    for (int k = 0; k < ac; ++k) { L().i(s.addedNumbers[k]); end(); }          // 24
    for (int k = 0; k < 5; ++k) L().r(s.corrosionRate[k]);
    end();                                                                     // 25
    L().i(s.serviceYears).r(s.addedReduction).i(s.corrodedSectionMethod)
        .i(s.sectionDigits); end();                                            // 26
    const int spc = written_count(s.pipeCount, kSheetPipeRows);
    L().i(spc); end();                                                         // 27
    for (int r = 0; r < spc; ++r) {                                            // 28
      L().i(s.pipeJoint[r]).r(s.pipeDiameter[r]).r(s.pipeThickness[r])
          .r(s.pipeJointSpacing[r]).r(s.pipeI[r]).r(s.pipeZ[r]).r(s.pipeA[r]);
      end();
    }
    L().i(tm.kind).i(tm.rodSteel).r(tm.loadWidth).r(tm.inclination); end();    // 29
    L().i(p.method).i(p.tipCondition).r(p.rowSpacing).i(p.collapseStart); end();  // 30
    L().i(p.kind).i(p.spareCode2); end();                                      // 31
    for (int k = 0; k < 5; ++k) L().i(p.material[k]);
    end();                                                                     // 32
    for (int k = 0; k < 3; ++k) L().r(p.allowableStress[k]);
    end();                                                                     // 33
    L().r(p.youngModulus).r(0); end();                                         // 34
    for (int k = 0; k < 5; ++k) L().r(p.corrosionRate[k]);
    end();                                                                     // 35
    L().i(p.serviceYears).r(p.arbitraryReduction).i(p.spareCode3).i(p.spareCode4); end();
    const int pc = written_count(p.pipeCount, kPileRows);
    L().i(pc); end();                                                          // 37
    for (int r = 0; r < pc; ++r) {                                             // 38
      L().r(p.pileDistance[r]).r(p.pileLength[r]).r(p.pileDiameter[r])
          .r(p.pileThickness1[r]).r(p.pileThickness2[r]).r(p.pileThicknessChange[r])
          .r(p.pileBatter[r]);
      end();
    }
    const int hc = written_count(p.hPileCount, kPileRows);
    L().i(hc); end();                                                          // 39
    for (int r = 0; r < hc; ++r) {                                             // 40
      // The table is indexed by column first and pile second, so the inner loop runs over the
      // columns to put one pile on one line.
      for (int k = 0; k < 7; ++k) L().r(p.hPile[k][r]);
      end();
    }
    const int anc = written_count(p.anyPileCount, kPileRows);
    L().i(anc); end();                                                         // 41
    for (int r = 0; r < anc; ++r) {                                            // 42
      for (int k = 0; k < 4; ++k) L().r(p.anyPile[k][r]);
      end();
    }
    L().i(p.installation).i(p.boredTipMethod).i(p.spareCode); end();           // 43
    // These rows have no count of their own: the reader repeats them pipeCount times, as read in
    // record 37. The ten bearingN values are split into two lines of five for the eye only;
    // read_bearing takes them in one loop, because a line end separates items just as a comma
    // does.
    for (int r = 0; r < pc; ++r) {                                             // 44-47
      L().r(p.bearingA[r]).r(p.bearingEta[r]); end();
      for (int k = 0; k < 5; ++k) L().r(p.bearingN[k][r]);
      end();
      for (int k = 5; k < 10; ++k) L().r(p.bearingN[k][r]);
      end();
      for (int k = 0; k < 5; ++k) L().r(p.bearingQu[k][r]);
      end();
    }
  }

  // A layer takes twelve items on two lines, seven and five. soilKind stands fourth, where
  // read_soil_table expects it for layout 5 alone, so its place is tied to the "<5>" tag that
  // write_head puts out.
  void write_soil_table(const SoilLayerTable& t) {
    const int n = written_count(t.layerCount, kSoilLayerSlots);
    L().i(n); end();
    for (int i = 0; i < n; ++i) {
      L().r(t.topLevel[i]).r(t.gammaT[i]).r(t.gammaSat[i]).i(t.soilKind[i]).r(t.phi[i])
          .r(t.c0[i]).r(t.cohesionGradient[i]);
      end();
      L().i(t.negativeFriction[i]).i(t.kMethod[i]).r(t.nValue[i]).r(t.kh[i]).r(t.e0[i]);
      end();
    }
  }

  // The id found in a referenced slot; a slot outside the table (which the editor never
  // leaves behind) is written as 0.
  template <class Slots, class IdOf>
  static int id_at(const Slots& slots, int slot, IdOf id_of) {
    // This also catches the -1 of list_at. Ids of live entries start at 1, so the 0 returned here
    // can't be mistaken for one; on reading, lookup lists it as a dangling reference.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return 0;
    return id_of(slots[static_cast<std::size_t>(slot)]);
  }
  // A count may be larger than the list it belongs to. Giving -1 beyond the end, which id_at turns
  // into 0, keeps the number of written lines equal to the count announced before them.
  static int list_at(const std::vector<int>& list, int k) {
    return k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)] : -1;
  }

  // Writes live entries only and skips slots whose id is below 1, so an entry's place in the file
  // can differ from its slot in memory. That is why references go out as ids: if slot 0 is dead
  // and slot 1 holds point 7, a segment from slot 1 is written with 7.
  void write_structure() {
    const SuperstructureGeometry& g = d_.structure;
    auto point_id = [&](int slot) {
      return id_at(g.points, slot, [](const StructurePoint& p) { return p.pointId; });
    };
    auto block_id = [&](int slot) {
      return id_at(g.blocks, slot, [](const StructureBlock& b) { return b.blockId; });
    };
    L().i(live_points(g)); end();                                              // 54
    for (const auto& p : g.points)
      if (p.pointId >= 1) { L().i(p.pointId).r(p.pointX).r(p.pointY); end(); }  // 55
    L().i(live_segments(g)); end();                                            // 56
    for (const auto& s : g.segments)
      if (s.segmentId >= 1) {
        L().i(s.segmentId).i(point_id(s.segmentP1)).i(point_id(s.segmentP2));
        end();                                                                 // 57
      }
    L().i(live_blocks(g)); end();                                              // 58
    // The point counts of all blocks come first, in a pass of their own, and the blocks with their
    // points follow in the next loop. Both loops must skip the same dead blocks, or the counts
    // would be matched with the wrong ones. A negative count is written as 0, which agrees with
    // the point loop running no times.
    for (const auto& b : g.blocks)
      if (b.blockId >= 1) { L().i(std::max(b.blockPointCount, 0)); end(); }     // 59
    for (const auto& b : g.blocks) {
      if (b.blockId < 1) continue;
      L().i(b.blockId).r(b.blockLabelX).r(b.blockLabelY).r(b.blockWeight[0])
          .r(b.blockWeight[1]).r(b.blockWeight[2]).t(clean_text(b.blockName, kBlockNameChars));
      end();                                                                   // 60
      for (int k = 0; k < b.blockPointCount; ++k) {
        L().i(point_id(list_at(b.blockPoints, k)));
        end();                                                                 // 61
      }
    }
    L().i(live_checks(g)); end();                                              // 62
    // As with the blocks, the two list lengths of every live check point precede the details, in
    // the same order of entries. The reader needs them all before it can size its lists.
    for (const auto& c : g.checks)
      if (c.checkId >= 1) {
        L().i(std::max(c.checkBlockCount, 0)); end();                         // 63
        L().i(std::max(c.checkActionCount, 0)); end();                        // 64
      }
    for (const auto& c : g.checks) {
      if (c.checkId < 1) continue;
      L().i(c.checkId).i(point_id(c.checkPoint)).r(c.checkMu); end();         // 65
      for (int k = 0; k < c.checkBlockCount; ++k) {
        L().i(block_id(list_at(c.checkBlocks, k))); end();                    // 66
      }
      for (int k = 0; k < c.checkActionCount; ++k) {
        L().i(point_id(list_at(c.checkActionPoints, k))); end();              // 67
      }
    }
  }

  void write_selection(int count, const std::array<int, kCatalogueSlots>& flags) {
    const int n = std::clamp(count, 0, kCatalogueSlots - 1);
    if (flags[0] == 1) {
      L().i(-1); end();
      return;
    }
    // The selected members are counted in a first pass, since their number must stand before them
    // in the file.
    int selected = 0;
    for (int j = 1; j <= n; ++j) selected += flags[j] == 1 ? 1 : 0;
    L().i(selected); end();
    for (int j = 1; j <= n; ++j)
      if (flags[j] == 1) { L().i(j); end(); }
  }

  void write_tail() {
    const BasicConditions& b = d_.basic;
    const FrontSheetPile& s = d_.sheetPile;
    const TieMember& tm = d_.tie;
    const PileConditions& p = d_.piles;
    const SoilConditions& so = d_.soil;
    // The same clamp as in write_head, so that the rows per pile in records 72 and 77, which carry
    // no count, agree with the count written in record 37.
    const int pc = written_count(p.pipeCount, kPileRows);
    L().r(p.quDivisor); end();                                                 // 68
    L().r(tm.tieCorrosionRate).i(tm.tieServiceYears).r(tm.waleCorrosionRate)
        .i(tm.waleServiceYears); end();                                        // 69
    L().i(p.bucklingLength); end();                                            // 70
    L().i(p.sectionMoment); end();                                             // 71
    for (int r = 0; r < pc; ++r) {                                             // 72
      L().i(p.pileMaterial1[r]).i(p.pileMaterial2[r]).r(p.embedLength[r])
          .r(p.pushEffectiveDepth[r]).r(p.pullEffectiveDepth[r]);
      end();
    }
    L().i(p.punchingShearCheck); end();                                        // 73
    L().r(b.concreteStrength); end();                                          // 74
    L().r(s.embedRoundUnit); end();                                            // 75
    L().i(b.seismicCoefRounding).i(b.hydrodynamicSwitch).r(s.roweSubgradeCoef)
        .i(s.embedDepthGiven).r(s.embedDepth).i(s.roweSection)
        .r(b.naturalFailureAngle[0]).r(b.naturalFailureAngle[1]); end();       // 76
    for (int r = 0; r < pc; ++r) { L().r(p.pw[r]).r(p.pw2[r]); end(); }        // 77
    L().i(b.jointDesignMethod);
    for (int k = 0; k < 4; ++k) L().i(p.limitChecks[k]);
    for (int k = 0; k < 4; ++k) L().r(p.gammaB[k]);
    end();                                                                     // 78
    L().r(p.gammaM).r(p.gammaI[0]).r(p.gammaI[1]);
    for (int k = 0; k < 3; ++k) L().r(p.gammaF[k][0]).r(p.gammaF[k][1]);
    end();                                                                     // 79
    // Continues the table whose first three pairs went into record 79. The reader takes all seven
    // pairs in one loop, so the split between the two lines can be anywhere but the order of the
    // pairs can't change.
    for (int k = 3; k < 7; ++k) L().r(p.gammaF[k][0]).r(p.gammaF[k][1]);
    end();                                                                     // 80
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 3; ++r) L().i(p.otherLoadKind[c][r]);
    end();                                                                     // 81
    for (int k = 0; k < kTieKinds; ++k)                                        // 82-84
      write_selection(d_.catalogue.tieCount[k], d_.catalogue.tieSelected[k]);
    write_selection(d_.catalogue.waleCount, d_.catalogue.waleSelected);        // 85-87
    L().i(b.cohesiveActiveMethod); end();                                      // 88
    L().i(s.virtualSeabedMode).r(s.virtualSeabed[0]).r(s.virtualSeabed[1]); end();  // 89
    L().r(p.negFrictionTau);
    for (int k = 0; k < kStoredPileHeadMethods; ++k) L().i(p.pileHeadMethod[k]);
    end();                                                                     // 90
    L().i(p.jointReduction).r(p.jointReductionRate); end();                    // 91
    L().i(p.pushWeight).i(p.pullWeight); end();                                // 92
    L().r(s.fesSafety[0]).r(s.fesSafety[1]).r(s.deflectionSafety[0])
        .r(s.deflectionSafety[1]).r(so.alpha[0]).r(so.alpha[1]); end();        // 93
    L().i(b.negativeRootChoice); end();                                        // 94
    L().i(p.skinFrictionCode); end();                                          // 95
    L().i(b.roundingRule); end();                                              // 96
    L().i(b.clayCompareUpper).i(b.clayCompareDeep); end();                     // 97
    L().i(p.axialSpringCode); end();                                           // 98
    L().r(so.subgradeKh); end();                                               // 99
    L().i(so.perPileSoilUsed); end();                                          // 100
    for (int t = 0; t < kStoredPerPileSoilTables; ++t)                         // 101-103
      write_soil_table(so.perPileSoil[t]);
  }

  // Not a copy: changes made to the project while a Writer exists would reach the output.
  const ProjectData& d_;
  std::string out_;
  LineBuilder lb_;
};

// ---------------------------------------------------------------------------------------
// Reader: item by item, as the file's items follow one another; line ends separate items
// as commas do.

struct Item {
  // The quoted flag lets the number readers refuse "12" in quotes, and the line number is what an
  // error message shows, since after splitting nothing else tells where an item stood.
  std::string text;  // UTF-8, without the quotes of a quoted item
  bool quoted = false;
  int line = 0;
};

// Splits the file into items. Returns false (with a reason) for a file that is not text
// of this grammar.
bool split_items(std::string_view utf8, std::vector<Item>& items, std::string& why) {
  int line_no = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A last line without a line feed ends at the end of the text. pos then becomes size + 1,
    // which ends the outer loop.
    std::size_t eol = utf8.find('\n', pos);
    if (eol == std::string_view::npos) eol = utf8.size();
    std::string_view line = utf8.substr(pos, eol - pos);
    pos = eol + 1;
    ++line_no;
    // Lines ending in CR LF and in LF alone both pass. Without this step the last unquoted item of
    // a CR LF line would keep its carriage return and fail to parse as a number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;  // empty line
    std::size_t p = 0;
    // Each pass yields one item and stops only when that item has reached the end of the line. A
    // comma at the end therefore opens one more, empty item: "1," gives "1" and "". An empty item
    // does as a text but is refused as a number.
    while (true) {
      while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
      Item it;
      it.line = line_no;
      if (p < line.size() && line[p] == '"') {
        // The next quote closes the item, whatever stands in between, so commas inside a name do
        // not split it.
        const std::size_t close = line.find('"', p + 1);
        if (close == std::string_view::npos) {
          why = std::to_string(line_no) + "行目: 文字列の引用符が閉じていません";
          return false;
        }
        it.text = std::string(line.substr(p + 1, close - p - 1));
        it.quoted = true;
        p = close + 1;
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
        // Only a comma or the line's end may follow the closing quote. Something like "A"B is
        // refused rather than joined, as the reader could no longer tell where the item ends.
        if (p < line.size() && line[p] != ',') {
          why = std::to_string(line_no) + "行目: 引用符の後に余分な文字があります";
          return false;
        }
      } else {
        const std::size_t comma = line.find(',', p);
        const std::size_t e = comma == std::string_view::npos ? line.size() : comma;
        std::string_view raw = line.substr(p, e - p);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
        it.text = std::string(raw);
        p = e;
      }
      items.push_back(std::move(it));
      if (p >= line.size()) break;
      ++p;  // the comma
    }
  }
  return true;
}

// A real in one of the forms the editions wrote: [sign] digits [. digits] [E [sign] digits],
// with a digit before or after the point.
bool parse_real_item(std::string_view s, double& out) {
  // The grammar is checked by hand, and only a text that meets it wholly reaches the converter.
  // The number of digits before and after the point is counted together, which admits "5." and
  // ".5" but refuses a lone "." or "-".
  std::size_t p = 0;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  std::size_t digits = 0;
  while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++digits;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++digits;
  }
  if (digits == 0) return false;
  std::string buf(s.substr(0, p));
  // An exponent marked D, as in "1.5D+03", is rewritten with E in the buffer, giving "1.5E+03" or
  // 1500. The buffer exists for this change, as s is only a view.
  if (p < s.size() && (s[p] == 'E' || s[p] == 'e' || s[p] == 'D' || s[p] == 'd')) {
    buf += 'E';
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) buf += s[p++];
    std::size_t exp_digits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') buf += s[p++], ++exp_digits;
    // An exponent mark without digits, as in "1E", is an error here. Stopping at the 1 would
    // accept an item that was cut or mistyped.
    if (exp_digits == 0) return false;
  }
  if (p != s.size()) return false;
  return platform::parse_real_strict(buf, out);  // refuses an overflow to infinity
}

std::string too_large_text(std::uintmax_t size) {
  return "ファイルが大きすぎます: " + std::to_string(size) + "バイト (上限 " +
         std::to_string(kProjectFileMaxBytes) + "バイト)";
}

// Hands out the items in order and keeps the first error. After a failure each read returns 0 or
// an empty text and takes nothing more, so Reader can make long runs of reads without testing each
// one. Loops driven by a count test for failure only to stop early.
class Cursor {
 public:
  explicit Cursor(std::vector<Item> items) : items_(std::move(items)) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool at_end() const { return pos_ >= items_.size(); }
  // The number of items left, not bytes. It is the upper bound against which counts from the file
  // are measured before memory is set aside for them.
  std::size_t remaining() const { return items_.size() - std::min(pos_, items_.size()); }

  // Later calls change nothing, so the message names the place where reading first went wrong and
  // not one of its consequences.
  void fail(const std::string& what) {
    if (!failed()) error_ = where() + what;
  }

  // Text item, cut to max_chars characters, blanks removed at both ends.
  std::string text(std::size_t max_chars) {
    // The quoted flag is not looked at here: a text may stand without quotes, in which case it
    // ends at the first comma.
    const Item* it = take("文字列");
    if (!it) return {};
    return TrimBlanks(cut_chars(TrimBlanks(it->text), max_chars));
  }

  // Goes through the real-number grammar and then requires a whole value in range, so "3.0" and
  // "1E2" are accepted as 3 and 100, while "2.5", "40000" and anything in quotes are refused. Both
  // range limits are tested before the cast, which would be undefined for a value too large for
  // int.
  int integer() {
    const Item* it = take("整数");
    if (!it) return 0;
    double v = 0;
    if (it->quoted || !parse_real_item(it->text, v) || v != std::trunc(v) || v < kIntegerMin ||
        v > kIntegerMax) {
      fail_at(*it, "整数として読めない値「" + it->text + "」");
      return 0;
    }
    return static_cast<int>(v);
  }

  double real() {
    const Item* it = take("数値");
    if (!it) return 0;
    double v = 0;
    if (it->quoted || !parse_real_item(it->text, v)) {
      fail_at(*it, "数値として読めない値「" + it->text + "」");
      return 0;
    }
    return v;
  }

  // A count of a table of `slots` slots (or of a growable table when slots < 0): refuses
  // a negative count, one beyond the table, and one that more items than the file holds
  // would be needed for.
  int count(int slots, const char* what, std::size_t items_each = 1) {
    // The position is noted before integer() moves on, so that a refused count is reported with
    // the line it stands on.
    const std::size_t at = pos_;
    const int n = integer();
    if (failed()) return 0;
    // A fixed table is limited by its slots, a growable one by what is left in the file. With
    // items_each 3, a count of 1000 needs 3000 more items; if 2000 remain it is refused before any
    // list is sized by it. A negative count turns into a huge unsigned value in that comparison,
    // and is caught by name in the next test as well.
    const bool too_many = slots >= 0 ? n > slots
                                     : static_cast<std::size_t>(n) * items_each > remaining();
    if (n < 0 || too_many) {
      fail_at(items_[at], std::string(what) + "の個数が不正です (" + std::to_string(n) + ")");
      return 0;
    }
    return n;
  }

  void fail_at(const Item& it, const std::string& what) {
    if (!failed()) error_ = std::to_string(it.line) + "行目: " + what;
  }

 private:
  // The line of the item last taken (or of the first item).
  std::string where() const {
    if (items_.empty()) return "";
    // pos_ points at the next item, so the one last taken is one before it. At the very start
    // there is none, and the first item's line is used instead of stepping below zero.
    const std::size_t k = pos_ == 0 ? 0 : std::min(pos_, items_.size()) - 1;
    return std::to_string(items_[k].line) + "行目: ";
  }
  // The single place where the position advances. The pointer stays valid for the life of the
  // Cursor because items_ is filled in the constructor and not resized afterwards. A null result
  // means an error is already recorded, so callers just return their neutral value.
  const Item* take(const char* kind) {
    if (failed()) return nullptr;
    if (at_end()) {
      error_ = where() + std::string("ファイルが途中で終わっています (") + kind + "が読めません)";
      return nullptr;
    }
    return &items_[pos_++];
  }

  std::vector<Item> items_;
  std::size_t pos_ = 0;
  std::string error_;
};

// Fills the project in file order. The tag read first sets state, and the branches on state deal
// with items that older layouts lack or keep in another place. The public members are results for
// ReadProjectBytes to collect after run, and they mean something only if the Cursor has not
// failed.
class Reader {
 public:
  Reader(Cursor& in, ProjectData& d) : in_(in), d_(d) {}
  int state = kLayoutUntagged;
  bool upgraded = false;
  std::vector<std::string> dangling;  // references to entries the file does not hold

  void run() {
    // Step 2: the tag.
    const std::string first = in_.text(kJobNameChars);
    if (in_.failed()) return;
    if (first == "<5>") state = kLayout5;
    else if (first == "<4>") state = kLayout4;
    else if (first == "<2.00>") state = kLayout200;
    else if (first == "<1.01>") state = kLayout101;
    else if (first == "<2.01>") state = kLayout201;
    else state = kLayoutUntagged;
    // Step 3: the job name.
    if (state == kLayoutUntagged) {
      // A first item that is none of the known tags is itself the job name: such a file begins
      // directly with it, so nothing more may be taken here.
      d_.basic.jobName = first;
    } else {
      // Layout 1.01 goes from the tag straight to the job name. The other tagged layouts have a
      // number in between, which must be consumed although its value is not used, or it would
      // become the job name.
      if (state != kLayout101) in_.integer();  // the 1 of record 1
      d_.basic.jobName = in_.text(kJobNameChars);
    }
    read_body();
    read_tail();
    if (in_.failed()) return;
    // Items left over mean that some count or the layout did not match the content, so values may
    // have landed in the wrong fields. The file is refused as a whole rather than accepted with
    // doubtful data.
    if (!in_.at_end()) {
      in_.fail("ファイルの終わりに余分なデータがあります");
      return;
    }
    // Rowe's method always takes moments down to the seabed and the collapse line from
    // the design seabed.
    if (d_.sheetPile.method == 3) {
      d_.sheetPile.momentRange = 2;
      d_.piles.collapseStart = 1;
    }
    // Not read from the file; without the reset the value of the starting project would carry
    // over.
    d_.soil.shownPileColumn = 0;
  }

 private:
  int I() { return in_.integer(); }
  double R() { return in_.real(); }
  bool ok() const { return !in_.failed(); }

  // The end-of-file test before an optional record: true when the record is there. Only
  // the older layouts can lack the trailing records; the newest layout's writer writes
  // every one, so a file of it that ends early was cut.
  bool present() {
    if (in_.failed()) return false;
    if (in_.at_end()) {
      if (state == kLayout5) {
        in_.fail("ファイルがここで終わっています (版<5>のファイルは最後の記録まであるはずです)");
        return false;
      }
      // Set as soon as one trailing record is missing, so that a true value tells the caller that
      // defaults were filled in.
      upgraded = true;
      return false;
    }
    return true;
  }

  // The sequence of these assignments is the file format: each I() or R() takes the next item, so
  // two lines swapped here would exchange values silently when their types match. Each read is its
  // own statement because the order in which operands or arguments are evaluated is not generally
  // fixed in C++.
  void read_body() {
    BasicConditions& b = d_.basic;
    ExternalForceTable& f = d_.forces;
    FrontSheetPile& s = d_.sheetPile;
    TieMember& tm = d_.tie;
    PileConditions& p = d_.piles;
    b.designStandard = I();
    b.caseSelection = I();                                                     // 3
    b.groundTopLevel = R();
    b.sheetPileTopLevel = R();
    b.spareLevel = R();
    b.deckTopLevel = R();
    b.deckBottomLevel = R();
    b.deckSlabWidth = R();                                                     // 4
    b.designSeabedLevel = R();
    b.seabedSlopeAngle = R();
    b.spareValue = R();
    b.pressureLowerLimitLevel = R();                                           // 5
    b.waterUnitWeight = R();
    b.hwl = R();
    b.lwl = R();
    b.rwl = R();
    b.rwlMethod = I();                                                         // 6
    b.cohesionDatumLevel = R();
    b.activeFailureAngle[0] = R();
    b.activeFailureAngle[1] = R();
    b.spareAngle[0] = R();
    b.spareAngle[1] = R();                                                     // 7
    for (int k = 0; k < 5; ++k) b.surchargeStartX[k] = R();                    // 8
    for (int c = 0; c < 2; ++c)
      for (int k = 0; k < 5; ++k) b.surcharge[c][k] = R();                     // 9, 10
    b.seismicCoefMode = I();
    for (int k = 0; k < 3; ++k) b.seismicFactors[k] = R();
    b.designSeismicCoef = R();                                                 // 11
    b.apparentCoefMethod = I();
    b.apparentSeismicCoef = R();
    b.apparentCoefRounding = I();                                              // 12
    b.rwlSeismicHandling = I();
    b.lwlSeismicHandling = I();
    b.pressureFormula = I();
    b.clayBandMethod = I();                                                    // 13
    f.forceCount[0] = in_.count(kForceRows, "その他外力(常時)");
    f.forceCount[1] = in_.count(kForceRows, "その他外力(地震時)");             // 14
    // A refused count comes back as 0, and ok() ends the loops when a value inside a row can't be
    // read. The counts were checked against kForceRows, which keeps r inside the table.
    for (int c = 0; c < 2 && ok(); ++c) {                                      // 15, 16
      for (int r = 0; r < f.forceCount[c] && ok(); ++r) {
        f.forceName[c][r] = in_.text(kForceNameChars);
        f.forceV[c][r] = R();
        f.forceX[c][r] = R();
        f.forceH[c][r] = R();
        f.forceY[c][r] = R();
      }
    }
    s.method = I();
    s.fesSoilChoice = I();
    s.momentRange = I();
    s.fixedFlag = I();
    s.activeMethod = I();
    s.position = R();                                                          // 17
    s.kind = I();
    s.uType = I();                                                             // 18
    for (int k = 0; k < 5; ++k) s.material[k] = I();                           // 19
    for (int k = 0; k < 3; ++k) s.allowableStress[k] = R();                    // 20
    s.youngModulus = R();
    // Kept because young_to_si needs it: files in the old units hold the modulus as a factor and a
    // power of ten.
    s.youngExponent = R();                                                     // 21
    s.standardCount = in_.count(kSectionSlots, "標準鋼矢板の選択");
    s.addedCount = in_.count(kSectionSlots, "追加鋼矢板の選択");               // 22
    for (int k = 0; k < s.standardCount && ok(); ++k) s.standardNumbers[k] = I();  // 23
    for (int k = 0; k < s.addedCount && ok(); ++k) s.addedNumbers[k] = I();    // 24
    for (int k = 0; k < 5; ++k) s.corrosionRate[k] = R();                      // 25
    s.serviceYears = I();
    s.addedReduction = R();
    s.corrodedSectionMethod = I();
    s.sectionDigits = I();                                                     // 26
    s.pipeCount = in_.count(kSheetPipeRows, "鋼管矢板");                       // 27
    for (int r = 0; r < s.pipeCount && ok(); ++r) {                            // 28
      s.pipeJoint[r] = I();
      s.pipeDiameter[r] = R();
      s.pipeThickness[r] = R();
      s.pipeJointSpacing[r] = R();
      // The three section values per row exist from layout 4 on; in older files the next row
      // starts here. The comparison relies on the layout constants being ordered so that layouts 4
      // and 5 are not below kLayout4 and the others are.
      if (state >= kLayout4) {
        s.pipeI[r] = R();
        s.pipeZ[r] = R();
        s.pipeA[r] = R();
      } else {
        s.pipeI[r] = s.pipeZ[r] = s.pipeA[r] = 0;
        // Joint code 4 of the earliest layouts was the entered spacing.
        if ((state == kLayoutUntagged || state == kLayout200) && s.pipeJoint[r] == 4)
          s.pipeJoint[r] = 0;
      }
    }
    tm.kind = I();
    tm.rodSteel = I();
    tm.loadWidth = R();
    tm.inclination = R();                                                      // 29
    p.method = I();
    p.tipCondition = I();
    p.rowSpacing = R();
    p.collapseStart = I();                                                     // 30
    p.kind = I();
    p.spareCode2 = I();                                                        // 31
    for (int k = 0; k < 5; ++k) p.material[k] = I();                           // 32
    for (int k = 0; k < 3; ++k) p.allowableStress[k] = R();                    // 33
    p.youngModulus = R();
    p.youngExponent = R();                                                     // 34
    for (int k = 0; k < 5; ++k) p.corrosionRate[k] = R();                      // 35
    p.serviceYears = I();
    p.arbitraryReduction = R();
    p.spareCode3 = I();
    p.spareCode4 = I();                                                        // 36
    // From layout 4 each pile has its own bearing values after the pile rows. The older order is
    // the reverse, so the same three helpers are called in another sequence, and the helpers
    // themselves must not assume that the others have run.
    if (state >= kLayout4) {
      read_pile_rows();                                                        // 37-42
      read_installation();                                                     // 43
      for (int r = 0; r < p.pipeCount && ok(); ++r) read_bearing(r);           // 44-47
    } else {
      // One set of bearing values for all piles, written before the pile rows.
      read_installation();
      // The common set goes into pile 0 while the number of piles is still unknown. It is copied
      // to piles 1 and up once read_pile_rows has delivered the count.
      read_bearing(0);
      read_pile_rows();
      for (int r = 1; r < p.pipeCount && ok(); ++r) {
        p.bearingA[r] = p.bearingA[0];
        p.bearingEta[r] = p.bearingEta[0];
        for (int k = 0; k < 10; ++k) p.bearingN[k][r] = p.bearingN[k][0];
        for (int k = 0; k < 5; ++k) p.bearingQu[k][r] = p.bearingQu[k][0];
      }
    }
    read_soil_table(d_.soil.soil1, "土層(主働側)");                            // 48-50
    read_soil_table(d_.soil.soil2, "土層(受働側)");                            // 51-53
    read_structure();                                                          // 54-67
    read_body_optional();                                                      // 68-75
  }

  // Three tables one after the other, each with its own count. The pipe count read here also
  // governs the later rows that have none, among them the bearing values and records 72 and 77.
  void read_pile_rows() {
    PileConditions& p = d_.piles;
    p.pipeCount = in_.count(kPileRows, "鋼管杭");                              // 37
    for (int r = 0; r < p.pipeCount && ok(); ++r) {                            // 38
      p.pileDistance[r] = R();
      p.pileLength[r] = R();
      p.pileDiameter[r] = R();
      p.pileThickness1[r] = R();
      p.pileThickness2[r] = R();
      p.pileThicknessChange[r] = R();
      p.pileBatter[r] = R();
    }
    p.hPileCount = in_.count(kPileRows, "Ｈ形鋼杭");                           // 39
    for (int r = 0; r < p.hPileCount && ok(); ++r)
      for (int k = 0; k < 7; ++k) p.hPile[k][r] = R();                         // 40
    p.anyPileCount = in_.count(kPileRows, "任意杭");                           // 41
    for (int r = 0; r < p.anyPileCount && ok(); ++r)
      for (int k = 0; k < 4; ++k) p.anyPile[k][r] = R();                       // 42
  }

  void read_installation() {
    PileConditions& p = d_.piles;
    p.installation = I();
    p.boredTipMethod = I();
    p.spareCode = I();
  }

  void read_bearing(int r) {
    PileConditions& p = d_.piles;
    p.bearingA[r] = R();
    p.bearingEta[r] = R();
    for (int k = 0; k < 10; ++k) p.bearingN[k][r] = R();
    for (int k = 0; k < 5; ++k) p.bearingQu[k][r] = R();
  }

  // soilKind is an item of its own only in layout 5, where it stands before phi. For the other
  // layouts it is derived at the end of the pass, once phi is known. Slots beyond the layer count
  // are not touched and keep what the starting project held.
  void read_soil_table(SoilLayerTable& t, const char* what) {
    t.layerCount = in_.count(kSoilLayerSlots, what);
    for (int i = 0; i < t.layerCount && ok(); ++i) {
      t.topLevel[i] = R();
      t.gammaT[i] = R();
      t.gammaSat[i] = R();
      if (state == kLayout5) t.soilKind[i] = I();
      t.phi[i] = R();
      t.c0[i] = R();
      t.cohesionGradient[i] = R();
      t.negativeFriction[i] = I();
      t.kMethod[i] = I();
      t.nValue[i] = R();
      t.kh[i] = R();
      t.e0[i] = R();
      // The older layouts had no soil kind: a layer without friction is clay.
      if (state != kLayout5) t.soilKind[i] = t.phi[i] < 0.00001 ? 1 : 0;
    }
  }

  // A reference read as an id: the slot whose id equals it (the last one when several
  // do). An id that no entry has (a point or block deleted by hand or by an older
  // program) is not taken for the first slot: it reads as kNoSlot, the entry that holds
  // it is mended after the table is read, and the reference is listed for the engineer.
  // The ids of a table are indexed once, so that reading stays linear in the file's size.
  static constexpr int kNoSlot = -1;
  using IdIndex = std::unordered_map<int, int>;
  // Maps each id to its slot. Assigning through the brackets overwrites an earlier entry, which is
  // how the last of several equal ids wins: ids 5, 7, 5 map 5 to slot 2. Only the first live slots
  // are indexed, so the spare ones behind them can't be found.
  template <class Slots, class IdOf>
  static IdIndex index_ids(const Slots& slots, int live, IdOf id_of) {
    IdIndex index;
    index.reserve(static_cast<std::size_t>(live));
    for (int k = 0; k < live; ++k) index[id_of(slots[static_cast<std::size_t>(k)])] = k;
    return index;
  }
  // owner: the entry that holds the reference; outcome: what becomes of the reference.
  int lookup(const IdIndex& index, int id, const char* what, const std::string& owner,
             const char* outcome) {
    // After a read error the id is only the neutral 0 of the Cursor, so it must not be listed as a
    // dangling reference.
    if (!ok()) return 0;
    // An id below 1 is not even searched for, since an entry whose own id is 0 would otherwise
    // match it and make an unset reference look valid.
    auto it = id >= 1 ? index.find(id) : index.end();
    if (it == index.end()) {
      dangling.push_back(owner + ": 存在しない" + what + "の番号 " + std::to_string(id) +
                         " が参照されています。" + outcome);
      return kNoSlot;
    }
    return it->second;
  }
  // Removes the entries among the first count that keep() refuses, the others keeping
  // their order; the freed slots are cleared and the list keeps its size (its spare
  // slots). Returns the new count.
  template <class T, class Keep>
  static int keep_only(std::vector<T>& list, int count, Keep keep) {
    int kept = 0;
    for (int k = 0; k < count; ++k) {
      T& entry = list[static_cast<std::size_t>(k)];
      if (!keep(entry)) continue;
      // Entries move down only when a gap has opened. The test also avoids moving an entry onto
      // itself, which could empty its lists.
      if (kept != k) list[static_cast<std::size_t>(kept)] = std::move(entry);
      ++kept;
    }
    // The slots behind the kept entries still hold removed or moved-from values, so they are put
    // back to the default state.
    for (int k = kept; k < count; ++k) list[static_cast<std::size_t>(k)] = T{};
    return kept;
  }
  // For slot lists the cleared value is 0: {4, -1, 2} with count 3 becomes {4, 2, 0} and returns
  // 2. The count must be used as the length from then on, because the trailing 0 looks like a
  // reference to the first slot.
  static int drop_missing(std::vector<int>& slots, int count) {
    return keep_only(slots, count, [](int slot) { return slot != kNoSlot; });
  }

  // Points come first, then segments, blocks and check points, and each group refers only to
  // earlier ones, so every reference can be resolved as it is read. Ids are turned into slots
  // here, the reverse of write_structure. Dangling references do not fail the file; they are
  // collected, and the entries that hold them are shortened or removed.
  void read_structure() {
    SuperstructureGeometry& g = d_.structure;
    auto point_id = [](const StructurePoint& p) { return p.pointId; };
    auto block_id = [](const StructureBlock& b) { return b.blockId; };

    // The 3 is the least number of items per point: id, X and Y. The same reasoning gives the
    // numbers for the other tables below.
    const int np = in_.count(-1, "上部工の座標点", 3);                         // 54
    if (!ok()) return;
    // The list is longer than its count by the spare slots, which stay default entries. Loops over
    // file data must therefore run to the count and not to the size of the list.
    g.points.assign(static_cast<std::size_t>(np + kStructureSlotsSpare), StructurePoint{});
    g.pointCount = np;
    for (int k = 0; k < np && ok(); ++k) {                                     // 55
      auto& pt = g.points[static_cast<std::size_t>(k)];
      pt.pointId = I();
      pt.pointX = R();
      pt.pointY = R();
    }
    const IdIndex point_index = index_ids(g.points, np, point_id);
    const int ns = in_.count(-1, "上部工の線分", 3);                           // 56
    if (!ok()) return;
    g.segments.assign(static_cast<std::size_t>(ns + kStructureSlotsSpare), StructureSegment{});
    g.segmentCount = ns;
    for (int k = 0; k < ns && ok(); ++k) {                                     // 57
      auto& sg = g.segments[static_cast<std::size_t>(k)];
      sg.segmentId = I();
      const int p1 = I();
      const int p2 = I();
      const std::string owner = "上部工の線分 " + std::to_string(sg.segmentId);
      sg.segmentP1 = lookup(point_index, p1, "座標点", owner, "この線分は削除されました。");
      sg.segmentP2 = lookup(point_index, p2, "座標点", owner, "この線分は削除されました。");
    }
    if (!ok()) return;
    // A segment that lacks an end is removed.
    g.segmentCount = keep_only(g.segments, ns, [](const StructureSegment& sg) {
      return sg.segmentP1 != kNoSlot && sg.segmentP2 != kNoSlot;
    });
    // Eight items per block at least: its point count in record 59, and the id, two label
    // coordinates, three weights and name in record 60.
    const int nb = in_.count(-1, "上部工のブロック", 8);                       // 58
    if (!ok()) return;
    g.blocks.assign(static_cast<std::size_t>(nb + kStructureSlotsSpare), StructureBlock{});
    g.blockCount = nb;
    // Only the counts are taken in this pass, because the file lists them for all blocks before
    // the first block's details.
    for (int k = 0; k < nb && ok(); ++k) {                                     // 59
      const int n = in_.count(-1, "ブロックの構成点");
      g.blocks[static_cast<std::size_t>(k)].blockPointCount = n;
    }
    if (!ok()) return;
    // Each count alone fits the rest of the file; together they must too, or the lists
    // sized by them would take memory far beyond the file's size.
    {
      // With 1000 items left, 100 blocks could each claim 1000 points and pass their own test, yet
      // together ask for 100000 list entries. The sum is refused before the lists are allocated in
      // the next loop.
      std::size_t outline = 0;
      for (int k = 0; k < nb; ++k) outline += static_cast<std::size_t>(g.blocks[static_cast<std::size_t>(k)].blockPointCount);
      if (outline > in_.remaining()) {
        in_.fail("ブロックの構成点の個数の合計が不正です (" + std::to_string(outline) + ")");
        return;
      }
    }
    for (int k = 0; k < nb; ++k) {
      auto& b = g.blocks[static_cast<std::size_t>(k)];
      b.blockPoints.assign(static_cast<std::size_t>(b.blockPointCount + kStructureSlotsSpare), 0);
    }
    for (int k = 0; k < nb && ok(); ++k) {
      auto& b = g.blocks[static_cast<std::size_t>(k)];
      b.blockId = I();                                                         // 60
      b.blockLabelX = R();
      b.blockLabelY = R();
      b.blockWeight[0] = R();
      b.blockWeight[1] = R();
      b.blockWeight[2] = R();
      b.blockName = in_.text(kBlockNameChars);
      const std::string owner = "上部工のブロック " + std::to_string(b.blockId);
      for (int j = 0; j < b.blockPointCount && ok(); ++j)                      // 61
        b.blockPoints[static_cast<std::size_t>(j)] = lookup(
            point_index, I(), "座標点", owner, "ブロックの外形はこの点を除いた残りの点で結ばれます。");
      // Must wait until all points of the block have been read: the count is also the loop's
      // limit, and lowering it earlier would leave items behind for the next block to misread.
      if (ok()) b.blockPointCount = drop_missing(b.blockPoints, b.blockPointCount);
    }
    // Blocks are shortened but not removed, even when no point is left, so the slots in this index
    // stay right for the check points that use it.
    const IdIndex block_index = index_ids(g.blocks, nb, block_id);
    // Five items at least for each check point: the two list counts, then its id, point and
    // checkMu.
    const int nc = in_.count(-1, "検討点", 5);                                 // 62
    if (!ok()) return;
    g.checks.assign(static_cast<std::size_t>(nc + kStructureSlotsSpare),
                    StructureCheckPoint{});
    g.checkCount = nc;
    for (int k = 0; k < nc && ok(); ++k) {                                     // 63, 64
      auto& c = g.checks[static_cast<std::size_t>(k)];
      c.checkBlockCount = in_.count(-1, "検討点の関連ブロック");
      c.checkActionCount = in_.count(-1, "検討点の土圧作用点");
    }
    if (!ok()) return;
    {
      std::size_t related = 0;
      for (int k = 0; k < nc; ++k) {
        const auto& c = g.checks[static_cast<std::size_t>(k)];
        related += static_cast<std::size_t>(c.checkBlockCount) + static_cast<std::size_t>(c.checkActionCount);
      }
      // The same bound on the sum as for the blocks, here over both lists of every check point,
      // and again before anything is allocated.
      if (related > in_.remaining()) {
        in_.fail("検討点の関連ブロックと土圧作用点の個数の合計が不正です (" + std::to_string(related) + ")");
        return;
      }
    }
    for (int k = 0; k < nc; ++k) {
      auto& c = g.checks[static_cast<std::size_t>(k)];
      c.checkBlocks.assign(static_cast<std::size_t>(c.checkBlockCount + kStructureSlotsSpare), 0);
      c.checkActionPoints.assign(
          static_cast<std::size_t>(c.checkActionCount + kStructureSlotsSpare), 0);
    }
    for (int k = 0; k < nc && ok(); ++k) {
      auto& c = g.checks[static_cast<std::size_t>(k)];
      c.checkId = I();                                                         // 65
      const std::string owner = "上部工の検討点 " + std::to_string(c.checkId);
      c.checkPoint = lookup(point_index, I(), "座標点", owner, "この検討点は削除されました。");
      // Reading goes on even if the check point's own point is missing. Its remaining items have
      // to be consumed to stay in step with the file, and the removal waits until the whole table
      // is in.
      c.checkMu = R();
      for (int j = 0; j < c.checkBlockCount && ok(); ++j)                      // 66
        c.checkBlocks[static_cast<std::size_t>(j)] = lookup(
            block_index, I(), "ブロック", owner, "関連ブロックから外されました。");
      for (int j = 0; j < c.checkActionCount && ok(); ++j)                     // 67
        c.checkActionPoints[static_cast<std::size_t>(j)] = lookup(
            point_index, I(), "座標点", owner, "土圧作用点から外されました。");
      // Leaves before the lists are compacted: after an error some slots hold only placeholders,
      // and the result is discarded by the caller anyway.
      if (!ok()) return;
      c.checkBlockCount = drop_missing(c.checkBlocks, c.checkBlockCount);
      c.checkActionCount = drop_missing(c.checkActionPoints, c.checkActionCount);
    }
    // A check point whose own point is gone is removed.
    g.checkCount = keep_only(g.checks, nc, [](const StructureCheckPoint& c) {
      return c.checkPoint != kNoSlot;
    });
  }

  // From here on an older file may simply end. Once the items have run out, present() keeps
  // answering false, so all later records get their defaults one after another, in this method and
  // in read_tail. A new trailing record needs the same pair of branches, reading and default,
  // unless it gets a new layout.
  void read_body_optional() {
    BasicConditions& b = d_.basic;
    FrontSheetPile& s = d_.sheetPile;
    TieMember& tm = d_.tie;
    PileConditions& p = d_.piles;
    if (!ok()) return;
    upgraded = false;
    if (present()) p.quDivisor = R();                                          // 68
    else p.quDivisor = 0;
    if (present()) {                                                           // 69
      tm.tieCorrosionRate = R();
      tm.tieServiceYears = I();
      tm.waleCorrosionRate = R();
      tm.waleServiceYears = I();
    } else {
      tm.tieCorrosionRate = 0;
      tm.tieServiceYears = 0;
      tm.waleCorrosionRate = 0;
      tm.waleServiceYears = 0;
    }
    p.bucklingLength = present() ? I() : 1;                                    // 70
    p.sectionMoment = present() ? I() : 1;                                     // 71
    // One test covers records 72 and 73. With no pipe piles record 72 is empty, and the items
    // found here already belong to 73.
    if (present()) {                                                           // 72, 73
      for (int r = 0; r < p.pipeCount && ok(); ++r) {
        p.pileMaterial1[r] = I();
        p.pileMaterial2[r] = I();
        p.embedLength[r] = R();
        p.pushEffectiveDepth[r] = R();
        p.pullEffectiveDepth[r] = R();
      }
      p.punchingShearCheck = I();
    } else {
      for (int r = 0; r < p.pipeCount; ++r) {
        // Both materials of a pile start from the one material code that applied to all piles
        // before there were codes per pile. p.material and pipeCount have been read by then.
        p.pileMaterial1[r] = p.material[1];
        p.pileMaterial2[r] = p.material[1];
        p.embedLength[r] = 0;
        p.pushEffectiveDepth[r] = 0;
        p.pullEffectiveDepth[r] = 0;
      }
      p.punchingShearCheck = 2;
    }
    b.concreteStrength = present() ? R() : 0;                                  // 74
    s.embedRoundUnit = present() ? R() : 0.5;                                  // 75
  }

  // owner names the member list for the warning about a number the catalogue does not hold
  // (a row deleted from the catalogue since the project was saved).
  void read_selection(int count, std::array<int, kCatalogueSlots>& flags, const std::string& owner) {
    // The number of members comes from the starting project's catalogue, not from the file, and
    // decides which numbers are known. Flags beyond it are left alone.
    const int n_slots = std::clamp(count, 0, kCatalogueSlots - 1);
    const int n = in_.integer();
    if (!ok()) return;
    // A negative number means the whole catalogue and is thus no error, which is why count() isn't
    // used. Slot 0 is set as well, so write_selection writes -1 again.
    if (n < 0) {
      for (int j = 0; j <= n_slots; ++j) flags[j] = 1;
      return;
    }
    if (static_cast<std::size_t>(n) > in_.remaining()) {
      in_.fail("部材の選択の個数が不正です (" + std::to_string(n) + ")");
      return;
    }
    // Clearing starts at slot 0, so a list of members stays a list even if it names every one of
    // them. Members added to the catalogue later are then not selected by it.
    for (int j = 0; j <= n_slots; ++j) flags[j] = 0;
    for (int k = 0; k < n && ok(); ++k) {
      const int j = I();
      if (!ok()) return;
      // With three members known, the items 2, 1, 9 set flag 1 and report 9. The unknown number
      // would otherwise index a slot that has no member behind it.
      if (j >= 1 && j <= n_slots) {
        flags[j] = 1;
      } else {
        dangling.push_back(owner + "の選択: カタログにない部材の番号 " + std::to_string(j) +
                           " が参照されています。選択から外されました。");
      }
    }
  }

  void select_all(int count, std::array<int, kCatalogueSlots>& flags) {
    const int n_slots = std::clamp(count, 0, kCatalogueSlots - 1);
    for (int j = 0; j <= n_slots; ++j) flags[j] = 1;
  }

  // Reads the trailing records from 76 on, each group with the defaults for a file that ends
  // before it. It runs after the body because several defaults come from there: the number of
  // piles, designStandard and soil table 1.
  void read_tail() {
    BasicConditions& b = d_.basic;
    FrontSheetPile& s = d_.sheetPile;
    PileConditions& p = d_.piles;
    SoilConditions& so = d_.soil;
    MemberCatalogueSelection& cat = d_.catalogue;
    if (!ok()) return;
    if (present()) {                                                           // 76
      b.seismicCoefRounding = I();
      b.hydrodynamicSwitch = I();
      s.roweSubgradeCoef = R();
      s.embedDepthGiven = I();
      s.embedDepth = R();
      s.roweSection = I();
      b.naturalFailureAngle[0] = R();
      b.naturalFailureAngle[1] = R();
    } else {
      b.seismicCoefRounding = 0;
      b.hydrodynamicSwitch = 2;
      s.roweSubgradeCoef = 0;
      s.embedDepthGiven = 0;
      s.embedDepth = 0;
      s.roweSection = 0;
      b.naturalFailureAngle[0] = 0;
      b.naturalFailureAngle[1] = 0;
    }
    // A single test stands for records 77 to 81, so they are taken as present or absent together.
    // If the file ends partway through them, Cursor reports an error instead of filling in
    // defaults.
    if (present()) {                                                           // 77-81
      for (int r = 0; r < p.pipeCount && ok(); ++r) {
        p.pw[r] = R();
        p.pw2[r] = R();
      }
      b.jointDesignMethod = I();
      for (int k = 0; k < 4; ++k) p.limitChecks[k] = I();
      for (int k = 0; k < 4; ++k) p.gammaB[k] = R();
      p.gammaM = R();
      p.gammaI[0] = R();
      p.gammaI[1] = R();
      for (int k = 0; k < 7; ++k) {
        p.gammaF[k][0] = R();
        p.gammaF[k][1] = R();
      }
      for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) p.otherLoadKind[c][r] = I();
    } else {
      for (int r = 0; r < p.pipeCount; ++r) p.pw[r] = p.pw2[r] = 0;
      // The default depends on the design standard read in record 3: standard 1 gives method 2,
      // any other gives 1.
      b.jointDesignMethod = b.designStandard == 1 ? 2 : 1;
      set_limit_state_defaults(p);
    }
    if (present()) {                                                           // 82-84
      static const char* const tie_lists[kTieKinds] = {"タイロッド", "タイブル", "タイケーブル",
                                                       "タイロープ"};
      // One presence test covers all tie kinds; a file that has the first list must have the
      // others too. The names are used for the warnings about unknown members.
      for (int k = 0; k < kTieKinds && ok(); ++k)
        read_selection(cat.tieCount[k], cat.tieSelected[k], tie_lists[k]);
    } else {
      for (int k = 0; k < kTieKinds; ++k) select_all(cat.tieCount[k], cat.tieSelected[k]);
    }
    if (present()) read_selection(cat.waleCount, cat.waleSelected, "腹起し材");  // 85-87
    else select_all(cat.waleCount, cat.waleSelected);
    b.cohesiveActiveMethod = present() ? I() : 0;                              // 88
    if (present()) {                                                           // 89
      s.virtualSeabedMode = I();
      s.virtualSeabed[0] = R();
      s.virtualSeabed[1] = R();
    } else {
      s.virtualSeabedMode = 0;
      s.virtualSeabed[0] = s.virtualSeabed[1] = 0;
    }
    if (present()) {                                                           // 90
      p.negFrictionTau = R();
      for (int k = 0; k < kStoredPileHeadMethods; ++k) p.pileHeadMethod[k] = I();
    } else {
      p.negFrictionTau = 0;
      p.pileHeadMethod.fill(0);
    }
    if (present()) {                                                           // 91
      p.jointReduction = I();
      p.jointReductionRate = R();
    } else {
      p.jointReduction = 0;
      // Paired with jointReduction 0 as the default for files without this record.
      p.jointReductionRate = 100;
    }
    if (present()) {                                                           // 92
      p.pushWeight = I();
      p.pullWeight = I();
    } else {
      p.pushWeight = 1;
      p.pullWeight = 1;
    }
    if (present()) {                                                           // 93
      s.fesSafety[0] = R();
      s.fesSafety[1] = R();
      s.deflectionSafety[0] = R();
      s.deflectionSafety[1] = R();
      so.alpha[0] = R();
      so.alpha[1] = R();
    } else {
      s.fesSafety[0] = s.fesSafety[1] = 0;
      s.deflectionSafety[0] = s.deflectionSafety[1] = 0;
      so.alpha[0] = so.alpha[1] = 0;
    }
    b.negativeRootChoice = present() ? I() : 0;                                // 94
    p.skinFrictionCode = present() ? I() : 0;                                  // 95
    b.roundingRule = present() ? I() : 0;                                      // 96
    if (present()) {                                                           // 97
      b.clayCompareUpper = I();
      b.clayCompareDeep = I();
    } else {
      b.clayCompareUpper = 1;
      b.clayCompareDeep = 1;
    }
    p.axialSpringCode = present() ? I() : 0;                                   // 98
    so.subgradeKh = present() ? R() : 0;                                       // 99
    if (present()) {                                                           // 100-103
      so.perPileSoilUsed = I();
      for (int t = 0; t < kStoredPerPileSoilTables && ok(); ++t)
        read_soil_table(so.perPileSoil[t], "杭毎の土層");
    } else {
      // Layouts without per-pile soil: every pile starts from soil table 1.
      so.perPileSoilUsed = 0;
      constexpr int kCopiedSlots = 20;
      for (int t = 0; t < kStoredPerPileSoilTables; ++t) {
        SoilLayerTable& pt = so.perPileSoil[t];
        // Every stored table is cleared first, then those belonging to an existing pile receive
        // the copy. With 2 pipe piles, tables 0 and 1 equal soil table 1, and the rest stay empty
        // with a layer count of 0.
        clear_soil_table(pt, kCopiedSlots);
        if (t < p.pipeCount) copy_soil_slots(so.soil1, pt, kCopiedSlots);
      }
    }
  }

  // Copies whole slots without regard to the layer count, so values behind the last layer come
  // along. The number of slots is not checked here and must stay within both tables.
  static void copy_soil_slots(const SoilLayerTable& from, SoilLayerTable& to, int slots) {
    to.layerCount = from.layerCount;
    for (int i = 0; i < slots; ++i) {
      to.topLevel[i] = from.topLevel[i];
      to.gammaT[i] = from.gammaT[i];
      to.gammaSat[i] = from.gammaSat[i];
      to.soilKind[i] = from.soilKind[i];
      to.phi[i] = from.phi[i];
      to.c0[i] = from.c0[i];
      to.cohesionGradient[i] = from.cohesionGradient[i];
      to.negativeFriction[i] = from.negativeFriction[i];
      to.kMethod[i] = from.kMethod[i];
      to.nValue[i] = from.nValue[i];
      to.kh[i] = from.kh[i];
      to.e0[i] = from.e0[i];
    }
  }

 public:
  // The limit-state values of a project that never had them.
  static void set_limit_state_defaults(PileConditions& p) {
    // Public and static because ConvertToSI needs the same values without a file to read. The
    // factors are written out in one place so that both ways of filling them can't drift apart.
    for (int k = 0; k < 4; ++k) p.limitChecks[k] = 0;
    p.gammaB[0] = 1.3;
    p.gammaB[1] = 1.0;
    p.gammaB[2] = 1.15;
    p.gammaB[3] = 1.3;
    p.gammaM = 1.3;
    p.gammaI[0] = 1.1;
    p.gammaI[1] = 1.0;
    static constexpr double kGammaF[7][2] = {{1.1, 0.9}, {1.1, 0.9}, {1.2, 0.8}, {1.0, 1.0},
                                             {1.0, 1.0}, {1.2, 0.8}, {1.1, 0.9}};
    for (int k = 0; k < 7; ++k) {
      p.gammaF[k][0] = kGammaF[k][0];
      p.gammaF[k][1] = kGammaF[k][1];
    }
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 3; ++r) p.otherLoadKind[c][r] = 1;
  }

 private:
  Cursor& in_;
  ProjectData& d_;
};

std::string display_name(const fs::path& path) { return path.string(); }

// ---------------------------------------------------------------------------------------
// Conversion helpers

// Allowable stresses of the first edition (kgf/cm2) that have a fixed SI value (N/mm2).
double allowable_stress_to_si(double v, int rule) {
  // Exact comparison works because these whole numbers are represented exactly in a double. The
  // table takes precedence over the formula: 1900 gives 185, while the calculation would give
  // 186.3.
  static constexpr double kTable[][2] = {{1400, 140}, {2100, 210}, {1800, 180},
                                         {2700, 270}, {1900, 185}, {2850, 277.5},
                                         {2400, 235}, {3600, 352.5}};
  for (const auto& row : kTable)
    if (v == row[0]) return row[1];
  // Any other value is calculated and rounded to one decimal: 1000 × 9.807 / 100 = 98.07, which
  // becomes 98.1.
  return Marume(v * 9.807 / 100, 1, rule);
}

// Young's modulus held as modulus × 10^exponent kgf/cm2, to kN/mm2 with exponent 0.
void young_to_si(double& modulus, double& exponent, int rule) {
  // The two usual factors map to fixed values whatever the exponent is. Others are calculated: 2.0
  // with exponent 6 gives 196.14, rounded to 196.1. The exponent may be set to 0 only afterwards,
  // since the formula still needs it.
  if (modulus == 2.1) modulus = 200;
  else if (modulus == 3.5) modulus = 34.3;
  else modulus = Marume(std::pow(10.0, exponent) * modulus * 9.807 / 1e5, 1, rule);
  exponent = 0;
}

void soil_table_to_si(SoilLayerTable& t, int rule) {
  const int n = std::clamp(t.layerCount, 0, kSoilLayerSlots);
  for (int i = 0; i < n; ++i) {
    // Layers with friction and layers without are converted differently: a gammaT of 1.8 becomes
    // 17.64 and rounds to 18 in the first case, but 17.652 in the second. soilKind is set anew
    // along with it, so it always matches the rule used.
    if (t.phi[i] > 0) {
      t.soilKind[i] = 0;
      t.gammaT[i] = Marume(t.gammaT[i] * 9.8, 0, rule);
      t.gammaSat[i] = Marume(t.gammaSat[i] * 9.8, 0, rule);
    } else {
      t.soilKind[i] = 1;
      t.gammaT[i] = Marume(t.gammaT[i] * 9.80665, 3, rule);
      t.gammaSat[i] = Marume(t.gammaSat[i] * 9.80665, 3, rule);
    }
    t.c0[i] = Marume(t.c0[i] * 9.80665, 3, rule);
    t.cohesionGradient[i] = Marume(t.cohesionGradient[i] * 9.80665, 3, rule);
    // The factors come to 9800 for kh and 98 for e0: a kh of 2 gives 19600, an e0 of 10 gives 980.
    // Unlike the other values of the layer, these two are not rounded.
    t.kh[i] = t.kh[i] * 9.8 / 1000 * 100 * 100 * 100;  // kgf/cm3 to kN/m3
    t.e0[i] = t.e0[i] * 9.8 / 1000 * 100 * 100;        // kgf/cm2 to kN/m2
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------

bool NeedsConversionToSI(int layoutState) {
  // The other layouts are taken to be in SI units already. The state comes from the read result,
  // not from the project, so the decision has to be made while that result is at hand.
  return layoutState == kLayoutUntagged || layoutState == kLayout101;
}

// Applies the writer's own cleaning to the project in memory, so that the names in use are those a
// saved file gives back. All rows of the force names are treated, including those beyond the
// current count.
void TrimProjectTexts(ProjectData& d) {
  d.basic.jobName = clean_text(d.basic.jobName, kJobNameChars);
  for (auto& names : d.forces.forceName)
    for (auto& name : names) name = clean_text(name, kForceNameChars);
  for (auto& b : d.structure.blocks) b.blockName = clean_text(b.blockName, kBlockNameChars);
}

// Leaves the project unchanged; Writer cleans copies of the texts as it goes.
std::string ProjectFileBytes(const ProjectData& data) { return Writer(data).run(); }

// The texts in data are tidied even if the write then fails. The bytes are complete before the
// path is touched, and the caller's choice of lasting decides between the durable and the atomic
// write.
ProjectWriteResult SaveFile(ProjectData& data, const fs::path& path, FileLasting lasting) {
  TrimProjectTexts(data);
  ProjectWriteResult result;
  const std::string bytes = ProjectFileBytes(data);
  if (lasting == FileLasting::survives_power_cut ? platform::write_bytes_durable(path, bytes)
                                                 : platform::write_bytes_atomic(path, bytes)) {
    result.ok = true;
  } else {
    result.message = display_name(path) + "ファイルに書き込めません.";
  }
  return result;
}

ProjectReadResult ReadProjectBytes(std::string_view bytes, const std::string& file_name,
                                   const ProjectData& start) {
  ProjectReadResult result;
  auto damaged = [&](const std::string& why) {
    result.ok = false;
    result.message = file_name + "\nプロジェクトファイルが壊れているか、形式が違います。\n(" +
                     why + ")";
    return result;
  };
  // Tested here as well as in OpenFile, because bytes can also be handed in directly. It comes
  // first so that an oversized input is not searched, decoded or split.
  if (bytes.size() > kProjectFileMaxBytes) return damaged(too_large_text(bytes.size()));
  if (bytes.find('\0') != std::string_view::npos) return damaged("テキストファイルではありません");
  const std::optional<std::string> utf8 = platform::cp932_to_utf8(bytes);
  if (!utf8) return damaged("文字コードが不正です");
  std::vector<Item> items;
  std::string why;
  if (!split_items(*utf8, items, why)) return damaged(why);
  if (items.empty()) return damaged("ファイルが空です");

  // The file is read over a copy of start, so whatever it does not contain keeps the starting
  // value. That is needed, not just convenient: the catalogue counts that read_selection checks
  // member numbers against come from there.
  result.data = start;
  Cursor cursor(std::move(items));
  Reader reader(cursor, result.data);
  reader.run();
  // At this point result.data may be partly overwritten. A caller has to look at ok before using
  // the data.
  if (cursor.failed()) return damaged(cursor.error());
  result.ok = true;
  result.layoutState = reader.state;
  result.upgraded = reader.upgraded;
  // Dangling references leave ok true: the project has been mended and can be used, and the list
  // tells what was changed.
  result.danglingReferences = std::move(reader.dangling);
  return result;
}

// The project file's limit is the one every reader of the system takes for a project.
static_assert(kProjectFileMaxBytes == platform::project_file_limit);

// Turns each outcome of the read into either a parsed project or a message. A file that is too
// large gets the same wording as a damaged one, with its size, while the case cannot_open leaves
// the switch for the general message at the end.
ProjectReadResult OpenFile(const fs::path& path, const ProjectData& start) {
  // Only a regular file is read, and never beyond the largest project: a FIFO, a device or
  // a folder is refused before it is read, a file larger than any project before it is read,
  // and a file that holds more than it claims as soon as it has given more.
  platform::LimitedRead read = platform::read_regular_file(path, kProjectFileMaxBytes);
  using Status = platform::LimitedRead::Status;
  ProjectReadResult result;
  switch (read.status) {
    case Status::ok:
      return ReadProjectBytes(read.bytes, display_name(path), start);
    case Status::too_large:
      result.message = display_name(path) +
                       "\nプロジェクトファイルが壊れているか、形式が違います。\n(" +
                       too_large_text(read.size) + ")";
      return result;
    case Status::not_regular:
      result.message = display_name(path) + "ファイルを開けません.\n(通常のファイルではありません)";
      return result;
    case Status::cannot_open:
      break;
  }
  result.message = display_name(path) + "ファイルを開けません.";
  return result;
}

// Replaces the current project entirely, so it should be given only a result whose ok is true. The
// rounding rule is taken from current, since read.data has just been moved from.
void AdoptProject(ProjectData& current, ProjectReadResult&& read) {
  current = std::move(read.data);
  SetMarumeRule(current.basic.roundingRule);
}

// Converts in place and keeps no mark that it has done so. A second call would multiply again: a
// surcharge of 1 becomes 9.81 and then 96.21. It must run once, and only for a layout that
// NeedsConversionToSI accepts. Rounding follows the project's own rule, passed to each step, and
// does not depend on AdoptProject having been called.
void ConvertToSI(ProjectData& d) {
  const int rule = d.basic.roundingRule;
  BasicConditions& b = d.basic;
  ExternalForceTable& f = d.forces;
  FrontSheetPile& s = d.sheetPile;
  PileConditions& p = d.piles;

  // Rounded to one decimal, so 1.03 becomes 10.1043 and then 10.1.
  b.waterUnitWeight = Marume(b.waterUnitWeight * 9.81, 1, rule);             // tf/m3
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < 5; ++k) b.surcharge[c][k] = Marume(b.surcharge[c][k] * 9.807, 2, rule);
  for (int c = 0; c < 2; ++c) {
    const int n = std::clamp(f.forceCount[c], 0, kForceRows);
    for (int r = 0; r < n; ++r) {
      // Only the two force components change; forceX and forceY are left as they are. A force of
      // 2.5 gives 24.5175, rounded to 24.52.
      f.forceV[c][r] = Marume(f.forceV[c][r] * 9.807, 2, rule);
      f.forceH[c][r] = Marume(f.forceH[c][r] * 9.807, 2, rule);
    }
  }
  for (int k = 0; k < 3; ++k) s.allowableStress[k] = allowable_stress_to_si(s.allowableStress[k], rule);
  young_to_si(s.youngModulus, s.youngExponent, rule);
  for (int k = 0; k < 3; ++k) p.allowableStress[k] = allowable_stress_to_si(p.allowableStress[k], rule);
  young_to_si(p.youngModulus, p.youngExponent, rule);
  const int piles = std::clamp(p.pipeCount, 0, kPileRows);
  for (int r = 0; r < piles; ++r)
    for (int k = 0; k < 5; ++k) p.bearingQu[k][r] = Marume(p.bearingQu[k][r] * 9.807, 1, rule);
  soil_table_to_si(d.soil.soil1, rule);
  soil_table_to_si(d.soil.soil2, rule);
  // The per-pile tables of these layouts are copies of soil table 1 in the same old
  // units: they convert by the same rule, so that a pile never sees tf-based soil.
  for (int t = 0; t < kStoredPerPileSoilTables; ++t) soil_table_to_si(d.soil.perPileSoil[t], rule);
  for (auto& blk : d.structure.blocks) {
    if (blk.blockId < 1) continue;
    // Decided once from the first weight, before the loop overwrites it. Weights of 1.8 become 18;
    // testing again inside the loop would then find 18 above 2.0 and convert the other two by the
    // wrong rule. A first weight of 2.3 takes the other branch and gives 22.6.
    const bool concrete = blk.blockWeight[0] > 2.0;
    for (int k = 0; k < 3; ++k)
      blk.blockWeight[k] = concrete ? Marume(blk.blockWeight[k] * 9.81, 1, rule)
                                    : Marume(blk.blockWeight[k] * 9.8, 0, rule);
  }
  p.quDivisor = p.quDivisor * 10;
  // A strength of 240 gives 23.52 and is rounded to the whole number 24.
  b.concreteStrength = Marume(b.concreteStrength * 9.8 / 100, 0, rule);

  // Values of the SI edition for what these layouts never had.
  b.seismicCoefRounding = 1;
  b.hydrodynamicSwitch = 2;
  s.roweSubgradeCoef = 0;
  s.embedDepthGiven = 0;
  s.embedDepth = 0;
  // Here the values differ from the defaults of read_tail, which gives 0 for roweSection and
  // seismicCoefRounding. ConvertToSI runs on a project already read, so its values replace those.
  s.roweSection = 1;
  b.naturalFailureAngle[0] = 0;
  b.naturalFailureAngle[1] = 0;
  for (int r = 0; r < piles; ++r) p.pw[r] = p.pw2[r] = 0;
  // Fixed at 1 whatever the design standard is, unlike the default chosen in read_tail.
  b.jointDesignMethod = 1;
  Reader::set_limit_state_defaults(p);
  // Has the effect of select_all for each tie kind. Slot 0 is included, so the selection is saved
  // as the whole catalogue and not as a list of members.
  for (int k = 0; k < kTieKinds; ++k) {
    const int n = std::clamp(d.catalogue.tieCount[k], 0, kCatalogueSlots - 1);
    for (int j = 0; j <= n; ++j) d.catalogue.tieSelected[k][j] = 1;
  }
  const int nw = std::clamp(d.catalogue.waleCount, 0, kCatalogueSlots - 1);
  for (int j = 0; j <= nw; ++j) d.catalogue.waleSelected[j] = 1;
}

}  // namespace krq::core
