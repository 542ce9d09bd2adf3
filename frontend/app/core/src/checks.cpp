#include "krq/core/checks.hpp"
#include "krq/core/catalogues.hpp"

#include <cctype>
#include <cmath>
#include <optional>

#include "krq/core/calc_input.hpp"
#include "krq/core/design_checks.hpp"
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

void check_lines(Refusals& r, const char* file, const std::string& bytes) {
  std::size_t start = 0;
  int line = 1;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    if (end - start > engine_line_limit) {
      r.add(std::string(file) + "の" + num(line) + "行目が" +
            num(static_cast<long>(engine_line_limit)) + "バイトを超えています.");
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
  // CAL_DATA.INF: the engines keep the first run_title_limit and job_name_limit bytes
  // of the title and the job name.
  r.shown_text("プロジェクト名", title);
  r.shown_text("業務名称", p.basic.jobName);

  // Soil tables: the slots of the project, the stability engine's table of soil
  // table 1 and the pile engine's column per pile.
  check_soil_count(r, "土質条件(主働側)", p.soil.soil1, kSoilLayerSlots);
  check_soil_count(r, "土質条件(受働側)", p.soil.soil2, kSoilLayerSlots);
  r.count("上部工安定計算用の土質条件(主働側)の層数", p.soil.soil1.layerCount,
          stability_layer_limit);

  for (std::string& text : value_refusals(p)) r.add(std::move(text));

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
    for (const CalcInputFile& item : calc_input_files()) {
      check_lines(files, item.name, item.format(p));
    }
    found = files.take();
  }
  return found;
}

bool check_before_run(const ProjectData& p, const std::string& title, MessageSink& sink) {
  auto found = run_refusals(p, title);
  if (found.empty()) return check_design(p, sink);
  sink.show_message({check_caption, found.front(), MessageIcon::error});
  return false;
}

}  // namespace krq::core
