#include "krq/core/checks.hpp"
#include "krq/core/catalogues.hpp"

#include <cctype>
#include <cmath>
#include <optional>

#include "krq/core/calc_input.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/core/engine_checks.hpp"
#include "krq/core/number_text.hpp"
#include "krq/core/value_checks.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::core {

namespace {

bool live(int id) { return id >= 1; }

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

std::string num(long v) { return std::to_string(v); }

// A name that the engines read as one blank-separated token: not empty, no blank, not
// the lone "-" (read as an absent value), not opening a quote and not beginning with
// "$" (a caption line where the name starts its line).
std::optional<std::string> token_fault(const std::string& name) {
  if (name.empty()) return "が空です";
  if (name.find(' ') != std::string::npos || name.find('\t') != std::string::npos) {
    return "に空白が含まれています";
  }
  if (name == "-") return "に「-」だけは使えません";
  if (name[0] == '\'' ) return "の先頭に「'」は使えません";
  if (name[0] == '$') return "の先頭に「$」は使えません";
  return std::nullopt;
}

class Refusals {
 public:
  void add(std::string text) { list_.push_back(std::move(text)); }
  void count(const std::string& item, int n, int limit) {
    if (n > limit) add(item + "が" + num(limit) + "を超えています. (" + num(n) + ")");
    if (n < 0) add(item + "が負の値です. (" + num(n) + ")");
  }
  void bytes(const std::string& item, const std::string& utf8, std::size_t limit) {
    if (!platform::utf8_to_cp932(utf8)) {
      add(item + "「" + utf8 + "」にシステムで扱えない文字が含まれています.");
      return;
    }
    std::size_t w = platform::cp932_width(utf8);
    if (w > limit) {
      add(item + "「" + utf8 + "」が" + num(static_cast<long>(limit)) + "バイトを超えています.");
    }
  }
  // A text that is only shown: the engines cut it to their field on a character
  // boundary (and the checklist says so); only a character without a CP932 form stops.
  void shown_text(const std::string& item, const std::string& utf8) {
    if (!platform::utf8_to_cp932(utf8)) {
      add(item + "「" + utf8 + "」にシステムで扱えない文字が含まれています.");
    }
  }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
};

void check_soil_count(Refusals& r, const std::string& item, const SoilLayerTable& t,
                      int limit) {
  r.count(item + "の層数", t.layerCount, limit);
}

// A project value that the calculation input files write, with the screen and field it
// is typed in (as the window shows them) and the width of its printed form.
struct Field {
  const void* at;
  std::string caption;
  std::size_t width;
};

class FieldList {
 public:
  void real(const double& v, std::string caption) {
    list_.push_back({&v, std::move(caption), FormatGeneral(v).size()});
  }
  void list(const void* at, std::string caption, std::size_t entries) {
    list_.push_back({at, std::move(caption), entries});
  }
  const Field* find(const void* at) const {
    for (const Field& f : list_) {
      if (f.at == at) return &f;
    }
    return nullptr;
  }

 private:
  std::vector<Field> list_;
};

void soil_fields(FieldList& f, const std::string& table, const SoilLayerTable& t) {
  for (int k = 0; k < kSoilLayerSlots; ++k) {
    const auto s = static_cast<std::size_t>(k);
    const std::string row = table + " " + num(k + 1) + "行目: ";
    f.real(t.topLevel[s], row + "層上限の標高(m)");
    f.real(t.gammaT[s], row + "単位体積重量[湿潤](kN/m3)");
    f.real(t.gammaSat[s], row + "単位体積重量[飽和](kN/m3)");
    f.real(t.phi[s], row + "内部摩擦角(度)");
    f.real(t.c0[s], row + "粘着基準面での粘着力 C0(kN/m2)");
    f.real(t.cohesionGradient[s], row + "粘着勾配 K");
    f.real(t.nValue[s], row + "N値(回)");
    f.real(t.kh[s], row + "地盤反力係数 kh(kN/m3)");
    f.real(t.e0[s], row + "変形係数 E0(kN/m2)");
  }
}

FieldList project_fields(const ProjectData& p) {
  FieldList f;
  const BasicConditions& b = p.basic;
  const std::string basic = "基本条件: ";
  f.real(b.groundTopLevel, basic + "地表面天端高");
  f.real(b.sheetPileTopLevel, basic + "矢板の天端高");
  f.real(b.deckTopLevel, basic + "棚天端高");
  f.real(b.deckBottomLevel, basic + "棚底面高");
  f.real(b.deckSlabWidth, basic + "棚底版幅");
  f.real(b.designSeabedLevel, basic + "設計海底面高");
  f.real(b.seabedSlopeAngle, basic + "海底面の傾斜角");
  f.real(b.pressureLowerLimitLevel, basic + "土圧計算範囲下限高");
  f.real(b.waterUnitWeight, basic + "水の単位体積重量");
  f.real(b.hwl, basic + "設計潮位 Ｈ．Ｗ．Ｌ．");
  f.real(b.lwl, basic + "設計潮位 Ｌ．Ｗ．Ｌ．");
  f.real(b.rwl, basic + "残留水位");
  f.real(b.cohesionDatumLevel, basic + "粘着基準高");
  f.real(b.surcharge[0][0], basic + "上載荷重 常時");
  f.real(b.surcharge[1][0], basic + "上載荷重 地震時");
  f.real(b.surchargeStartX[0], basic + "上載荷重開始位置Ｘ座標");
  f.real(b.naturalFailureAngle[0], basic + "主働側自然崩壊角既定値 常時");
  f.real(b.naturalFailureAngle[1], basic + "主働側自然崩壊角既定値 地震時");
  f.real(b.activeFailureAngle[0], basic + "主働側崩壊角既定値 常時");
  f.real(b.activeFailureAngle[1], basic + "主働側崩壊角既定値 地震時");
  f.real(b.designSeismicCoef, basic + "設計震度");
  f.real(b.apparentSeismicCoef, basic + "みかけの震度");

  const FrontSheetPile& s = p.sheetPile;
  for (int k = 0; k < kSheetPipeRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const std::string row = "前面矢板 鋼管矢板 " + num(k + 1) + "行目: ";
    f.real(s.pipeDiameter[i], row + "外径 (mm)");
    f.real(s.pipeThickness[i], row + "厚さ (mm)");
    f.real(s.pipeJointSpacing[i], row + "継手の有効間隔 (mm)");
    f.real(s.pipeI[i], row + "断面二次ﾓｰﾒﾝﾄ(cm4/m)");
    f.real(s.pipeZ[i], row + "断面係数(cm3/m)");
    f.real(s.pipeA[i], row + "断面積(cm2/m)");
  }
  f.real(s.youngModulus, "前面矢板: 矢板のヤング係数");
  f.real(p.tie.loadWidth, "タイ材: タイ材の負担幅");

  const PileConditions& c = p.piles;
  for (int k = 0; k < kPileRows; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const std::string row = "杭条件 鋼管杭 P" + num(k + 1) + ": ";
    f.real(c.pileDistance[i], row + "距離 (m)");
    f.real(c.pileLength[i], row + "杭長 (m)");
    f.real(c.pileDiameter[i], row + "杭径 (mm)");
    f.real(c.pileThickness1[i], row + (c.method == 1 ? "厚さ (mm)" : "厚さ1 (mm)"));
    f.real(c.embedLength[i], row + "埋込長 l (m)");
    f.real(c.pushEffectiveDepth[i], row + "押込有効厚 d (m)");
    f.real(c.pullEffectiveDepth[i], row + "引抜有効厚 d' (m)");
    f.real(c.pw[i], row + "二方向の鉄筋に対する平均値 Pw");
    f.real(c.pw2[i], row + "二方向の鉄筋に対する平均値 Pw'");
  }

  soil_fields(f, "土質条件 主働側", p.soil.soil1);
  soil_fields(f, "土質条件 受働側", p.soil.soil2);
  for (int k = 0; k < kPerPileSoilTables; ++k) {
    soil_fields(f, "土質条件 棚杭計算用 P" + num(k + 1),
                p.soil.perPileSoil[static_cast<std::size_t>(k)]);
  }

  // Superstructure: a point's coordinates, and the lists a block or a check point writes
  // on one line (a long list overflows as surely as a long number).
  const SuperstructureGeometry& g = p.structure;
  int point_no = 0;
  for (const StructurePoint& pt : g.points) {
    if (!live(pt.pointId)) continue;
    ++point_no;
    f.real(pt.pointX, "上部工: 点" + num(point_no) + "のＸ座標");
    f.real(pt.pointY, "上部工: 点" + num(point_no) + "のＹ座標");
  }
  for (const StructureBlock& blk : g.blocks) {
    if (!live(blk.blockId)) continue;
    const std::string block = "上部工: ブロック「" + blk.blockName + "」の";
    f.list(&blk.blockPoints, block + "外周の点", blk.blockPoints.size());
    f.real(blk.blockLabelX, block + "名称表示位置Ｘ座標");
    f.real(blk.blockLabelY, block + "名称表示位置Ｙ座標");
    for (std::size_t k = 0; k < 3; ++k) f.real(blk.blockWeight[k], block + "単位体積重量");
  }
  int check_no = 0;
  for (const StructureCheckPoint& ch : g.checks) {
    if (!live(ch.checkId)) continue;
    ++check_no;
    const std::string item = "上部工: 検討点" + num(check_no) + "の";
    f.list(&ch.checkBlocks, item + "関連ブロック", ch.checkBlocks.size());
    f.list(&ch.checkActionPoints, item + "土圧作用点", ch.checkActionPoints.size());
    f.real(ch.checkMu, item + "静止摩擦係数");
  }
  return f;
}

// The engines read a line of at most engine_line_limit bytes before its CR LF. A line
// beyond it is refused naming the project field written on it; of several fields on one
// line, the one printed widest. A line of values only derived while writing keeps the
// file and line alone.
// The list of fields, with a caption and a printed width for every value of the project,
// is made only for a line that is too long (`fields` holds it from then on).
void check_lines(Refusals& r, std::optional<FieldList>& fields, const CalcInputFile& file,
                 const ProjectData& p) {
  std::vector<std::vector<const void*>> sources;
  const std::string bytes = format_traced(file, p, sources);
  std::size_t start = 0;
  std::size_t line = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    if (end - start > engine_line_limit) {
      const std::string where = std::string(file.name) + "の" + num(static_cast<long>(line + 1)) +
                                "行目が" + num(static_cast<long>(engine_line_limit)) +
                                "バイトを超えています";
      const Field* widest = nullptr;
      if (line < sources.size()) {
        if (!fields) fields = project_fields(p);
        for (const void* at : sources[line]) {
          const Field* f = fields->find(at);
          if (f && (!widest || f->width > widest->width)) widest = f;
        }
      }
      if (widest) {
        r.add(widest->caption + " の値が計算入力データの1行に収まりません. (" + where + ")");
      } else {
        r.add(where + ".");
      }
    }
    start = end + 2;
    ++line;
  }
}

}  // namespace

int CheckSlabBottom(const ProjectData& p, MessageSink& sink) {
  const SuperstructureGeometry& g = p.structure;
  // A table whose points are all deleted passes like an empty one: the project file
  // keeps live points only, so the result must not change when it is saved and read.
  int n = std::min<int>(g.pointCount, static_cast<int>(g.points.size()));
  bool any_live = false;
  for (int s = 0; s < n; ++s) {
    const StructurePoint& pt = g.points[s];
    if (!live(pt.pointId)) continue;
    any_live = true;
    if (std::fabs(pt.pointY - p.basic.deckBottomLevel) < 0.001) return 0;
  }
  if (!any_live) return 0;
  sink.show_message({check_caption, slab_bottom_text, MessageIcon::error});
  return 1;
}

std::vector<std::string> run_refusals(const ProjectData& p, const std::string& title) {
  Refusals r;
  // CAL_DATA.INF: the engines keep the first 32 bytes of the title and 66 of the job
  // name, cut on a character boundary.
  r.shown_text("プロジェクト名", title);
  r.shown_text("業務名称", p.basic.jobName);

  // Soil tables: the slots of the project, the stability engine's table of soil
  // table 1 and the pile engine's column per pile.
  check_soil_count(r, "土質条件(主働側)", p.soil.soil1, kSoilLayerSlots);
  check_soil_count(r, "土質条件(受働側)", p.soil.soil2, kSoilLayerSlots);
  r.count("上部工安定計算用の土質条件(主働側)の層数", p.soil.soil1.layerCount,
          stability_layer_limit);

  for (std::string& text : value_refusals(p)) r.add(std::move(text));
  for (std::string& text : design_refusals(p)) r.add(std::move(text));

  const PileConditions& c = p.piles;
  if (c.kind != 4) {
    r.add("杭形式は鋼管杭のみ計算できます. (杭形式 " + num(c.kind) + ")");
  }
  // The per-pile soil tables of the project file and the report programs' pile-row lists
  // hold ten rows; the screen's table holds one more.
  r.count("鋼管杭の本数", c.pipeCount, pile_row_limit);
  for (int i = 0; i < c.pipeCount && i < kPileRows; ++i) {
    bool own = p.soil.perPileSoilUsed == 1 && i < kPerPileSoilTables;
    const SoilLayerTable& t = own ? p.soil.perPileSoil[i] : p.soil.soil1;
    std::string item = own ? "杭No." + num(i + 1) + "の土質条件の層数"
                           : "杭の計算に用いる土質条件(主働側)の層数";
    r.count(item, t.layerCount, pile_column_layer_limit);
    if (!own) break;  // the same table for every pile: one message
  }

  // Tie members: the calculation tries the selected rows of the chosen kind's list and
  // of the wale list, and has nothing to try without one.
  {
    static const char* const kTieLists[kTieKinds] = {"タイロッド", "タイブル", "タイケーブル", "タイロープ"};
    const int kind = p.tie.kind >= 1 && p.tie.kind <= kTieKinds ? p.tie.kind : kTieKinds;
    const auto k = static_cast<std::size_t>(kind - 1);
    if (EncodeSelection(p.catalogue.tieSelected[k], p.catalogue.tieCount[k]) == std::vector<int>{0}) {
      r.add(std::string("タイ材(") + kTieLists[k] + ")の一覧で選択された部材がありません.");
    }
    if (EncodeSelection(p.catalogue.waleSelected, p.catalogue.waleCount) == std::vector<int>{0}) {
      r.add("腹おこし材の一覧で選択された部材がありません.");
    }
  }

  // Front sheet pile: steel-pipe rows and the selected sections of the library.
  const FrontSheetPile& s = p.sheetPile;
  r.count("鋼管矢板の本数", s.pipeCount, sheet_pipe_row_limit);
  r.count("選択された標準鋼矢板の数", s.standardCount, kSectionSlots);
  r.count("選択された追加鋼矢板の数", s.addedCount, kSectionSlots);
  auto in_library = [&](int number, int added) {
    for (const SheetPileSection& sec : p.sheetPiles.sections) {
      if (sec.number == number && sec.added == added) return true;
    }
    return false;
  };
  for (int k = 0; k < s.standardCount && k < kSectionSlots; ++k) {
    if (!in_library(s.standardNumbers[k], 0)) {
      r.add("選択された標準鋼矢板の番号 " + num(s.standardNumbers[k]) +
            " が鋼矢板一覧にありません.");
    }
  }
  for (int k = 0; k < s.addedCount && k < kSectionSlots; ++k) {
    if (!in_library(s.addedNumbers[k], 1)) {
      r.add("選択された追加鋼矢板の番号 " + num(s.addedNumbers[k]) +
            " が鋼矢板一覧にありません.");
    }
  }

  // Other external forces: five a case reach the earth-pressure engine and the report
  // programs (the screen's table holds six); names are read as one token of at most 19
  // bytes.
  const char* case_names[2] = {"常時", "地震時"};
  for (int cs = 0; cs < 2; ++cs) {
    int n = p.forces.forceCount[cs];
    r.count(std::string("その他外力(") + case_names[cs] + ")の数", n, force_limit);
    for (int k = 0; k < n && k < kForceRows; ++k) {
      const std::string& name = p.forces.forceName[cs][k];
      std::string item = std::string("その他外力(") + case_names[cs] + ")" + num(k + 1) +
                         "行目の外力名称";
      if (!name.empty()) {
        if (auto f = token_fault(name)) r.add(item + "「" + name + "」" + *f + ".");
      }
      r.bytes(item, name, force_name_limit);
    }
  }

  // Superstructure: counts, names and references.
  const SuperstructureGeometry& g = p.structure;
  int npoints = std::min<int>(g.pointCount, static_cast<int>(g.points.size()));
  auto live_point = [&](int slot) {
    return slot >= 0 && slot < npoints && live(g.points[slot].pointId);
  };
  int nblocks = std::min<int>(g.blockCount, static_cast<int>(g.blocks.size()));
  auto live_block = [&](int slot) {
    return slot >= 0 && slot < nblocks && live(g.blocks[slot].blockId);
  };
  r.count("上部工のブロック数", live_blocks(g), block_limit);
  for (int b = 0; b < nblocks; ++b) {
    const StructureBlock& blk = g.blocks[b];
    if (!live(blk.blockId)) continue;
    std::string item = "ブロック名称";
    if (auto f = token_fault(blk.blockName)) {
      r.add(item + "「" + blk.blockName + "」" + *f + ".");
    }
    r.bytes(item, blk.blockName, block_name_limit);
    // The engine inputs name a check point's related blocks by name: two blocks of one
    // name (letter case ignored) could not be told apart.
    for (int other = 0; other < b; ++other) {
      if (live(g.blocks[other].blockId) &&
          same_name_ignoring_case(g.blocks[other].blockName, blk.blockName)) {
        r.add(item + "「" + blk.blockName + "」が複数のブロックで使われています.");
        break;
      }
    }
    int outline = blk.blockPointCount - 1;
    if (blk.blockPointCount > static_cast<int>(blk.blockPoints.size())) {
      r.add("ブロック「" + blk.blockName + "」の外周の点数が外周の点の並びと一致しません.");
    }
    for (int k = 0; k < outline && k < static_cast<int>(blk.blockPoints.size()); ++k) {
      if (!live_point(blk.blockPoints[k])) {
        r.add("ブロック「" + blk.blockName + "」の外周に削除された点が含まれています.");
        break;
      }
    }
  }
  r.count("上部工の検討点数", live_checks(g), check_point_limit);
  int ncheck = std::min<int>(g.checkCount, static_cast<int>(g.checks.size()));
  int check_no = 0;
  for (int k = 0; k < ncheck; ++k) {
    const StructureCheckPoint& ch = g.checks[k];
    if (!live(ch.checkId)) continue;
    ++check_no;
    std::string item = "検討点" + num(check_no);
    if (!live_point(ch.checkPoint)) r.add(item + "の点が削除されています.");
    r.count(item + "の関連ブロック数", ch.checkBlockCount, related_block_limit);
    r.count(item + "の土圧作用点数", ch.checkActionCount, action_point_limit);
    if (ch.checkBlockCount > static_cast<int>(ch.checkBlocks.size()) ||
        ch.checkActionCount > static_cast<int>(ch.checkActionPoints.size())) {
      r.add(item + "の関連ブロック数または土圧作用点数が並びと一致しません.");
    }
    for (int j = 0; j < ch.checkBlockCount && j < static_cast<int>(ch.checkBlocks.size());
         ++j) {
      if (!live_block(ch.checkBlocks[j])) {
        r.add(item + "の関連ブロックに削除されたブロックが含まれています.");
        break;
      }
    }
    for (int j = 0;
         j < ch.checkActionCount && j < static_cast<int>(ch.checkActionPoints.size()); ++j) {
      if (!live_point(ch.checkActionPoints[j])) {
        r.add(item + "の土圧作用点に削除された点が含まれています.");
        break;
      }
    }
  }

  // What a calculation engine would stop on, and pile layouts no deck can hold.
  for (std::string& text : engine_refusals(p)) r.add(std::move(text));
  for (std::string& text : pile_layout_refusals(p)) r.add(std::move(text));

  // The engines read a line of at most 254 bytes with its CR: a longer line would
  // arrive in two pieces and shift every value after it (checked with the files below).
  // No value that is not a number, or infinite, may reach an engine, and no line may be
  // longer than an engine's line buffer.
  std::vector<std::string> found = r.take();
  if (found.empty()) {
    Refusals files;
    if (count_non_finite_reals(p) > 0) {
      files.add("計算入力データに数値でない値(NaN または無限大)が含まれています.");
    }
    std::optional<FieldList> fields;
    for (const CalcInputFile& item : calc_input_files()) check_lines(files, fields, item, p);
    found = files.take();
  }
  return found;
}

std::string refusal_list_head(std::size_t count) {
  return "計算を始める前に次の " + std::to_string(count) + " 件を直してください.";
}

std::string refusal_list_text(const std::vector<std::string>& problems) {
  std::string text = refusal_list_head(problems.size());
  for (const std::string& line : problems) text += "\n" + line;
  return text;
}

void MessageSink::show_refusals(const std::vector<std::string>& problems) {
  show_message({refusal_list_caption, refusal_list_text(problems), MessageIcon::error});
}

std::string warning_list_head(std::size_t count) {
  return "次の " + std::to_string(count) + " 件の警告があります. 計算を続けますか?";
}

bool MessageSink::confirm_warnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) return true;
  std::string text = warning_list_head(warnings.size());
  for (const std::string& line : warnings) text += "\n" + line;
  show_message({warning_list_caption, text, MessageIcon::warning});
  return true;
}

bool check_before_run(const ProjectData& p, const std::string& title, MessageSink& sink) {
  auto found = run_refusals(p, title);
  if (found.empty()) return check_design(p, sink);
  sink.show_refusals(found);
  return false;
}

}  // namespace krq::core
