// The project data: every value of the input screens, the superstructure geometry, the
// catalogue selections and the steel sheet-pile library, held by the front end for as
// long as it runs. The project file (project_file.hpp) is its stored form; the
// calculation input files are derived from it at each run.
//
// Conventions:
//  - Integer fields are 16-bit in the file (the reader refuses values outside that
//    range); codes are Integers with the listed values; check boxes hold 0 or 1.
//  - Reals are in SI units: m, kN/m, kN/m2, kN/m3, N/mm2, kN/mm2, mm, degrees.
//  - Case index: 0 normal case (常時), 1 seismic case (地震時); the third slot of a case
//    table is never used.
//  - Texts are UTF-8, held without leading and trailing blanks; their limits are in
//    characters (jobName 65, forceName 33, blockName 16).
//  - The member initialisers are the values of the template project 新規.kq2 that the
//    New command opens, so a default-constructed ProjectData is that template.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace krq::core {

// How lastingly a file of the project is written. The engineer's own files (the project
// and its added sheet piles, as saved) must survive a power cut whole, so their bytes and
// the rename reach the disk before the save returns. The work files of the program folder
// (the snapshots, the backups, the project as calculated) are written again from the
// project in memory at every run: the rename over the old file keeps them whole, and
// waiting for the disk would protect nothing more.
enum class FileLasting { survives_power_cut, work_file };

// Table sizes of the fixed tables (slots, not counts in use).
inline constexpr int kCaseSlots = 3;
inline constexpr int kForceRows = 6;
inline constexpr int kSurchargeSlots = 6;
inline constexpr int kSectionSlots = 101;       // selected sheet-pile section numbers
inline constexpr int kSheetPipeRows = 17;       // steel-pipe sheet-pile rows
inline constexpr int kPileRows = 11;            // steel-pipe, H-section and arbitrary pile rows
inline constexpr int kStoredPileHeadMethods = 10;
inline constexpr int kSoilLayerSlots = 21;
inline constexpr int kPerPileSoilTables = 11;   // eleven held, ten stored
inline constexpr int kStoredPerPileSoilTables = 10;
inline constexpr int kCatalogueSlots = 101;     // slot 0 = select-all row, 1..100 entries
inline constexpr int kTieKinds = 4;             // タイロッド, タイブル, タイケーブル, タイロープ
inline constexpr int kSheetPileLibrarySlots = 101;
inline constexpr int kStructureSlotsSpare = 11;  // free slots a structure table keeps
inline constexpr int kDeletedId = -999;          // id of a deleted superstructure entry

// 基本条件 screen.
struct BasicConditions {
  std::string jobName;            // 業務名称, Text(65)
  int designStandard = 1;         // 1 港湾基準, 2 漁港基準
  int caseSelection = 2;          // 1 常時のみ, 2 常時・地震時
  int jointDesignMethod = 2;      // 1 許容応力度法, 2 限界状態設計法
  int roundingRule = 0;           // 0 五捨五入 (rule A), 1 四捨五入 (rule B)
  double groundTopLevel = 0;
  double sheetPileTopLevel = 0;
  double spareLevel = 0;          // no screen
  double deckTopLevel = 0;
  double deckBottomLevel = 0;
  double deckSlabWidth = 0;
  double designSeabedLevel = 0;
  double seabedSlopeAngle = 0;    // degrees, downward slope positive
  double spareValue = 0;          // no screen
  double pressureLowerLimitLevel = 0;
  double waterUnitWeight = 10.1;  // kN/m3
  double hwl = 0;
  double lwl = 0;
  double rwl = 0;
  int rwlMethod = 0;              // 0 entered, 1 LWL + 2/3 (HWL - LWL), 2 LWL + (HWL - LWL)
  double cohesionDatumLevel = 0;
  std::array<double, kCaseSlots> activeFailureAngle{};   // degrees
  std::array<double, kCaseSlots> spareAngle{};           // no screen
  std::array<double, kCaseSlots> naturalFailureAngle{};  // degrees
  std::array<double, kSurchargeSlots> surchargeStartX{};  // [0..4] stored
  std::array<std::array<double, kSurchargeSlots>, kCaseSlots> surcharge{};  // [case][slot], kN/m2
  double concreteStrength = 0;    // N/mm2
  int cohesiveActiveMethod = 0;   // 0 compare, 1 Σγh+w−2c, 2 Kc(Σγh+w)
  int seismicCoefMode = 0;        // 0 entered, 1 from the three factors
  std::array<double, 4> seismicFactors{};  // regional, ground type, importance; [3] unused
  double designSeismicCoef = 0;
  int seismicCoefRounding = 0;    // 0 to 2 decimals, 1 to a multiple of 0.05
  int apparentCoefMethod = 0;     // 0 entered, 1 γ/(γ−10)·k, 2 二建, 3 荒井・横井
  double apparentSeismicCoef = 0;
  int apparentCoefRounding = 0;   // 0 四捨五入, 1 二捨三入・七捨八入
  int rwlSeismicHandling = 1;     // 1 design above / apparent below, 2 design both
  int lwlSeismicHandling = 1;
  int pressureFormula = 1;        // 1 compare, 2 (式－１), 3 (式－２)
  int negativeRootChoice = 0;     // 0 default angle, 1 岡部式, 2 常時土圧式, 3 Σγh+w
  int clayBandMethod = 1;         // 1..4
  int hydrodynamicSwitch = 2;     // 1 acts, 2 does not
  int clayCompareUpper = 1;       // check
  int clayCompareDeep = 1;        // check
  bool operator==(const BasicConditions&) const = default;
};

// その他外力, one table per case; rows 0..forceCount-1 in use and packed.
struct ExternalForceTable {
  std::array<int, kCaseSlots> forceCount{};
  std::array<std::array<std::string, kForceRows>, kCaseSlots> forceName{};  // Text(33)
  std::array<std::array<double, kForceRows>, kCaseSlots> forceV{};  // kN/m
  std::array<std::array<double, kForceRows>, kCaseSlots> forceX{};  // m
  std::array<std::array<double, kForceRows>, kCaseSlots> forceH{};  // kN/m
  std::array<std::array<double, kForceRows>, kCaseSlots> forceY{};  // m
  bool operator==(const ExternalForceTable&) const = default;
};

// 前面矢板 screen.
struct FrontSheetPile {
  int method = 1;                 // 1 free earth support, 2 deflection curve, 3 Rowe
  int fesSoilChoice = 1;          // 1 sand F=1.5, 2 clay F=1.2
  std::array<double, kCaseSlots> fesSafety{};         // 0 = preset
  std::array<double, kCaseSlots> deflectionSafety{};  // 0 = 1.2
  int momentRange = 1;            // 1 to the virtual seabed, 2 to the seabed
  int fixedFlag = 1;              // always 1
  int activeMethod = 1;           // 1..3
  double position = 0;            // m from the deck front
  double roweSubgradeCoef = 0;    // MN/m3
  int roweSection = 0;            // 0 before corrosion, 1 after
  double embedRoundUnit = 0.5;    // m
  int embedDepthGiven = 0;        // check
  double embedDepth = 0;          // m
  int virtualSeabedMode = 0;      // 0 balance of intensities, 1 given
  std::array<double, kCaseSlots> virtualSeabed{};
  int kind = 1;                   // 1 U, 2 Z, 3 from the library, 4 steel-pipe sheet piles
  int uType = 1;                  // 1 改良型, 2 一般型, 3 広幅型
  std::array<int, 6> material{1, 1, 1, 1, 1, 1};  // [0] kinds 1-3, [1] kind 4, [2] H/any piles
  std::array<double, 4> allowableStress{};  // N/mm2, 0 = of the material; [0..2] stored
  double youngModulus = 0;        // kN/mm2, 0 = 200
  double youngExponent = 0;       // only the oldest layouts carry a power of ten here
  std::array<double, 6> corrosionRate{};  // mm/year: [0] sea side, [1] land side
  int serviceYears = 0;
  double addedReduction = 0;      // %
  int corrodedSectionMethod = 0;  // 0 I from corroded Z, 1 from the remaining section
  int sectionDigits = 0;          // significant digits of corroded I and Z; 0 = first decimal
  int standardCount = 0;
  std::array<int, kSectionSlots> standardNumbers{};
  int addedCount = 0;
  std::array<int, kSectionSlots> addedNumbers{};
  int pipeCount = 0;              // steel-pipe sheet-pile rows in use, packed
  std::array<int, kSheetPipeRows> pipeJoint{};         // 0..5
  std::array<double, kSheetPipeRows> pipeDiameter{};   // mm
  std::array<double, kSheetPipeRows> pipeThickness{};  // mm
  std::array<double, kSheetPipeRows> pipeJointSpacing{};  // mm
  std::array<double, kSheetPipeRows> pipeI{};  // cm4/m
  std::array<double, kSheetPipeRows> pipeZ{};  // cm3/m
  std::array<double, kSheetPipeRows> pipeA{};  // cm2/m
  bool operator==(const FrontSheetPile&) const = default;
};

// タイ材 screen.
struct TieMember {
  int kind = 1;                   // 1 タイロッド, 2 タイブル, 3 タイケーブル, 4 タイロープ
  int rodSteel = 1;               // 1..6
  double loadWidth = 0;           // m
  double inclination = 0;         // degrees, no screen
  double tieCorrosionRate = 0;    // mm/year
  int tieServiceYears = 0;
  double waleCorrosionRate = 0;
  int waleServiceYears = 0;
  bool operator==(const TieMember&) const = default;
};

// 杭条件 screen.
struct PileConditions {
  int method = 1;                 // 1 design-standard method, 2/3 displacement method
  int tipCondition = 1;           // 1 hinged, 2 free
  double rowSpacing = 0;          // m
  int collapseStart = 1;          // 1 design seabed, 2 virtual seabed
  int kind = 4;                   // 4 steel pipe, 8 H section, 9 arbitrary
  int spareCode2 = 0;             // no screen
  std::array<int, 6> material{1, 1, 1, 1, 1, 1};  // [1] for kind 4; [0..4] stored
  std::array<double, 4> allowableStress{};  // N/mm2; [0..2] stored
  double youngModulus = 0;        // kN/mm2, 0 = 200
  double youngExponent = 0;
  std::array<double, 6> corrosionRate{};  // [2] used; [0..4] stored
  int serviceYears = 0;
  double arbitraryReduction = 0;  // %
  int spareCode3 = 0;
  int spareCode4 = 0;
  double negFrictionTau = 0;      // kN/m2
  int jointReduction = 0;         // 0 no, 1 yes
  double jointReductionRate = 100;  // %
  int axialSpringCode = 0;        // 0 H8, 1 H14
  int installation = 1;           // 1 driven, 2 inner excavation, 3 embedded, 4 cast in place
  int boredTipMethod = 1;         // 1..6
  int spareCode = 0;
  int skinFrictionCode = 0;       // 0 H8, 1 H14
  int pushWeight = 1;             // 0 before corrosion, 1 after
  int pullWeight = 1;
  double quDivisor = 0;           // X of qu = N / X
  int bucklingLength = 1;         // 1 protrusion + 1/β, 2 protrusion only
  int sectionMoment = 1;          // 1 fixed head, 2 larger of fixed and pinned
  int punchingShearCheck = 2;     // 1 yes, 2 no
  std::array<int, 5> limitChecks{};                          // checks; [4] unused
  std::array<double, 5> gammaB{1.3, 1.0, 1.15, 1.3, 0.0};   // [4] unused
  double gammaM = 1.3;
  std::array<double, kCaseSlots> gammaI{1.1, 1.0, 0.0};
  std::array<std::array<double, 2>, 7> gammaF{{
      {1.1, 0.9}, {1.1, 0.9}, {1.2, 0.8}, {1.0, 1.0}, {1.0, 1.0}, {1.2, 0.8}, {1.1, 0.9}}};
  // [case][row] of the first three other external forces: 1 accidental, 2 variable,
  // 3 permanent.
  std::array<std::array<int, kForceRows>, kCaseSlots> otherLoadKind{{
      {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}}};

  // Steel-pipe pile rows 0..pipeCount-1.
  int pipeCount = 0;
  std::array<double, kPileRows> pileDistance{};   // m
  std::array<double, kPileRows> pileLength{};     // m
  std::array<double, kPileRows> pileDiameter{};   // mm
  std::array<double, kPileRows> pileThickness1{};  // mm
  std::array<double, kPileRows> pileThickness2{};  // mm
  std::array<double, kPileRows> pileThicknessChange{};  // m
  std::array<double, kPileRows> pileBatter{};     // degrees
  std::array<int, kPileRows> pileMaterial1{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int, kPileRows> pileMaterial2{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int, kPileRows> pileHeadMethod{};    // 0 従来, 1 ｽﾘｯﾌﾟﾚｲﾔ; [0..9] stored
  std::array<double, kPileRows> embedLength{};    // m
  std::array<double, kPileRows> pushEffectiveDepth{};  // m
  std::array<double, kPileRows> pullEffectiveDepth{};  // m
  std::array<double, kPileRows> pw{};
  std::array<double, kPileRows> pw2{};
  std::array<double, kPileRows> bearingEta{};
  std::array<double, kPileRows> bearingA{};
  std::array<std::array<double, kPileRows>, 10> bearingN{};  // [slot][pile]
  std::array<std::array<double, kPileRows>, 6> bearingQu{};  // [slot][pile], kN/m2

  // H-section and arbitrary pile rows, carried through unchanged.
  int hPileCount = 0;
  std::array<std::array<double, kPileRows>, 7> hPile{};    // [value][row]
  int anyPileCount = 0;
  std::array<std::array<double, kPileRows>, 4> anyPile{};  // [value][row]
  bool operator==(const PileConditions&) const = default;
};

// One soil table: soil table 1 (land side), soil table 2 (sea side) and each per-pile
// table. Rows 0..layerCount-1 in use and packed.
struct SoilLayerTable {
  int layerCount = 0;
  std::array<double, kSoilLayerSlots> topLevel{};   // m
  std::array<double, kSoilLayerSlots> gammaT{};     // kN/m3, wet
  std::array<double, kSoilLayerSlots> gammaSat{};   // kN/m3, saturated
  std::array<int, kSoilLayerSlots> soilKind{};      // 0 sand, 1 clay
  std::array<double, kSoilLayerSlots> phi{};        // degrees
  std::array<double, kSoilLayerSlots> c0{};         // kN/m2
  std::array<double, kSoilLayerSlots> cohesionGradient{};  // kN/m3
  std::array<int, kSoilLayerSlots> negativeFriction{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                    1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int, kSoilLayerSlots> kMethod{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<double, kSoilLayerSlots> nValue{};
  std::array<double, kSoilLayerSlots> kh{};         // kN/m3
  std::array<double, kSoilLayerSlots> e0{};         // kN/m2
  bool operator==(const SoilLayerTable&) const = default;
};

// 土質条件 screen.
struct SoilConditions {
  SoilLayerTable soil1;  // 主働側
  SoilLayerTable soil2;  // 受働側
  std::array<SoilLayerTable, kPerPileSoilTables> perPileSoil{};  // 棚杭計算用
  int perPileSoilUsed = 0;  // check
  std::array<double, 2> alpha{};  // 0 = the method's standard value
  double subgradeKh = 0;          // kN/m3
  double shownPileColumn = 0;     // per-pile column shown; not stored
  bool operator==(const SoilConditions&) const = default;
};

// Superstructure tables (上部工). Each table is a vector of slots; a slot holds a live
// entry (id >= 1), a deleted one (id kDeletedId) or nothing yet (id 0). The count is the
// number of slots filled so far, live or deleted. References between tables are slot
// indices in memory and ids in the project file.
struct StructurePoint {
  int pointId = 0;
  double pointX = 0;  // m
  double pointY = 0;  // m, elevation
  bool operator==(const StructurePoint&) const = default;
};

struct StructureSegment {
  int segmentId = 0;
  int segmentP1 = 0;  // point slot
  int segmentP2 = 0;  // point slot
  bool operator==(const StructureSegment&) const = default;
};

struct StructureBlock {
  int blockId = 0;
  double blockLabelX = 0;
  double blockLabelY = 0;
  int blockPointCount = 0;
  std::vector<int> blockPoints;      // point slots of the closed outline, in order
  std::array<double, 4> blockWeight{};  // kN/m3: [0] in air, [1] under water, [2] saturated
  std::string blockName;             // Text(16)
  bool operator==(const StructureBlock&) const = default;
};

struct StructureCheckPoint {
  int checkId = 0;
  int checkPoint = 0;  // point slot
  int checkBlockCount = 0;
  std::vector<int> checkBlocks;        // block slots (関連ﾌﾞﾛｯｸ)
  int checkActionCount = 0;
  std::vector<int> checkActionPoints;  // point slots (土圧作用点)
  double checkMu = 0;                  // 静止摩擦係数
  bool operator==(const StructureCheckPoint&) const = default;
};

struct SuperstructureGeometry {
  int pointCount = 0;
  std::vector<StructurePoint> points = std::vector<StructurePoint>(kStructureSlotsSpare);
  int segmentCount = 0;
  std::vector<StructureSegment> segments =
      std::vector<StructureSegment>(kStructureSlotsSpare);
  int blockCount = 0;
  std::vector<StructureBlock> blocks = std::vector<StructureBlock>(kStructureSlotsSpare);
  int checkCount = 0;
  std::vector<StructureCheckPoint> checks =
      std::vector<StructureCheckPoint>(kStructureSlotsSpare);
  bool operator==(const SuperstructureGeometry&) const = default;
};

// Selections in the tie-member and wale catalogues. The entry counts are those of the
// catalogues loaded at start-up (copied here by the catalogue loader); the flags are the
// project's. Slot 0 is the select-all (全選択) row, slots 1..count the entries.
struct MemberCatalogueSelection {
  std::array<int, kTieKinds> tieCount{};
  std::array<std::array<int, kCatalogueSlots>, kTieKinds> tieSelected{};
  int waleCount = 0;
  std::array<int, kCatalogueSlots> waleSelected{};
  MemberCatalogueSelection() {
    for (auto& kind : tieSelected) kind.fill(1);
    waleSelected.fill(1);
  }
  bool operator==(const MemberCatalogueSelection&) const = default;
};

// One section of the steel sheet-pile library.
struct SheetPileSection {
  int number = 0;       // standard: item 1 of its table line; added: 1..100
  std::string name;     // Text(32)
  double z = 0;         // cm3/m
  double i = 0;         // cm4/m
  double spare = 0;     // not used
  double width = 0;     // mm
  double area = 0;      // cm2/m
  int added = 0;        // 0 standard, 1 added
  bool operator==(const SheetPileSection&) const = default;
};

// The steel sheet-pile library: the standard sections first (YAITA.D01-D04 in order),
// then the added sections. At most kSheetPileLibrarySlots sections.
struct SheetPileTable {
  std::vector<SheetPileSection> sections;
  int count() const { return static_cast<int>(sections.size()); }
  bool operator==(const SheetPileTable&) const = default;
};

struct ProjectData {
  BasicConditions basic;
  ExternalForceTable forces;
  FrontSheetPile sheetPile;
  TieMember tie;
  PileConditions piles;
  SoilConditions soil;
  SuperstructureGeometry structure;
  MemberCatalogueSelection catalogue;
  SheetPileTable sheetPiles;  // not stored in the project file
  bool operator==(const ProjectData&) const = default;
};

// Clears a soil table the way the reader and the grids do: count 0, every value 0 in the
// first `slots` slots except negativeFriction 1 and kMethod 1.
void clear_soil_table(SoilLayerTable& table, int slots = kSoilLayerSlots);

// Number of live entries (id >= 1) of a superstructure table.
int live_points(const SuperstructureGeometry& g);
int live_segments(const SuperstructureGeometry& g);
int live_blocks(const SuperstructureGeometry& g);
int live_checks(const SuperstructureGeometry& g);

}  // namespace krq::core
