// Pages of the basic conditions, the superstructure and the front sheet pile.
#include <cstddef>
#include <vector>

#include "krq/checklist/pages.hpp"
#include "krq/embedment/sections.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::checklist {

namespace {

// Turns the loaded project inputs into the text of the first checklist pages, one function per
// page or group of pages, all appending to the same PageText. A page starts with a line beginning
// with "@", which split_form_pages later uses to cut the text into forms, so no other line here
// may start with that character. Pages that do not apply are left out, and lines for the
// earthquake case appear when the case count is 2. In the paired values index 0 is the normal case
// and index 1 the earthquake case. The inputs are read and not changed.
bool two_cases(const ProjectInputs& in) { return in.basic.case_count == 2; }

// The letter of a block: its own number counted from "A", so that a block keeps its letter
// when a block before it has been deleted, as the editor shows it.
int block_letter(int number) { return 64 + number; }

// Prints one component of each force with the coordinate that belongs to it: v with x, or h with
// y. A force with h=3, y=2 reads 3.000 and 2.000 in the horizontal table. Callers run it twice
// over the same list, so a row number means the same force in both tables, and a force without one
// component still keeps its row there with 0.000.
void force_table(PageText& out, const std::vector<ExternalForce>& forces, bool vertical) {
  out.put(vertical ? "  ◇ [鉛直外力]\n" : "  ◇ [水平外力]\n");
  out.put("   No       外力名称           作用力(kN/m)      作用位置(m)\n");
  int row = 0;
  for (const ExternalForce& f : forces) {
    ++row;
    out.put("    %d %-20s %16.3f %16.3f\n", row, f.name, vertical ? f.v : f.h,
            vertical ? f.x : f.y);
  }
}

}  // namespace

// Writes the first page. The codes tested with a two-way choice have no error text: whatever is
// not the tested value prints as the second choice, so a new code needs its own branch here.
void write_basic_conditions_1(PageText& out, const ProjectInputs& in) {
  const BasicConditions& b = in.basic;
  out.put("@-1\n");
  out.put("【基本条件-その１】\n\n");
  out.put(" ◎ 業務名称 [%-64s]\n", b.job_name);
  // The notes were collected by note_cut_run_texts before the pages are written. They can concern
  // the project name as well as the job name, and both kinds are printed here under the job name.
  for (const std::string& note : b.cut_notes) out.put("   ※ %s\n", note);
  out.put(" ◎ 設計基準                  ");
  out.put(b.design_standard == 1 ? "港湾基準\n" : "漁港基準\n");
  out.put(" ◎ 検討ケース                ");
  // Here the test is for 1, while two_cases tests for 2. The text and the earthquake lines of the
  // other pages agree because the count is taken to be 1 or 2.
  out.put(b.case_count == 1 ? "常時のみ検討\n" : "常時・地震時共に検討\n");
  // The joint design method depends on the layout state, as do the natural failure angles on the
  // second page.
  if (b.layout_state != 0) {
    out.put(" ◎ 結合計算設計方法          ");
    out.put(b.joint_design_method == 1 ? "許容応力度法\n" : "限界状態設計法\n");
  }
  out.put(" ◎ 丸め方法                  ");
  // Rule A rounds a tie to the even digit and rule B rounds it up, so 2.5 becomes 2 under A and 3
  // under B. The line just reports the setting; the numbers on these pages are rounded by their
  // own print formats.
  out.put(b.rounding_rule == 0 ? "五捨五入(JIS Z8401 規則A)\n" : "四捨五入(JIS Z8401 規則B)\n");
  out.put(" ◎ 形状・高さ\n");
  out.put("  ◇ 地表面天端高(m)          %16.2lf\n", b.ground_top);
  out.put("  ◇ 矢板天端高(m)            %16.2lf\n", b.sheet_pile_top);
  out.put("  ◇ 棚天端高(m)              %16.2lf\n", b.deck_top);
  out.put("  ◇ 棚底面高(m)              %16.2lf\n", b.deck_bottom);
  out.put("  ◇ 棚底面幅(m)              %16.2lf\n", b.deck_width);
  out.put("  ◇ 設計海底面高(m)          %16.2lf\n", b.seabed_level);
  out.put("  ◇ 海底面傾斜角(度)         %15.1lf\n", b.seabed_slope);
  out.put("  ◇ 土圧計算範囲下限高(m)    %16.2lf\n", b.pressure_lower_limit);
  out.put("\n");
}

void write_basic_conditions_2(PageText& out, const ProjectInputs& in) {
  const BasicConditions& b = in.basic;
  out.put("@-2\n");
  out.put("【基本条件-その２】\n\n");
  out.put(" ◎ 設計潮位(m)\n");
  out.put("  ◇ H.W.L.                   %16.2lf\n", b.hwl);
  out.put("  ◇ L.W.L.                   %16.2lf\n", b.lwl);
  out.put(" ◎ 残留水位\n");
  out.put("  ◇ 計算SW                   ");
  // Code 0 is direct input, 1 takes α=2/3, and any other value reads as α=1. The water level below
  // is printed in all three cases, whether entered or calculated.
  out.put(b.rwl_method == 0 ? "直接入力\n" : b.rwl_method == 1 ? "α=2/3で計算\n" : "α=1で計算\n");
  out.put("  ◇ 残留水位(m)              %16.2lf\n", b.rwl);
  out.put(" ◎ 水の単位体積重量(kN/m$U3$Z)   %16.2lf\n", b.water_unit_weight);
  // Printed without decimals, so a strength of 24.0 reads 24 and a fraction would not be visible
  // on the page.
  out.put(" ◎ ｺﾝｸﾘｰﾄ基準強度(N/mm$U2$Z)     %16.0lf\n", b.concrete_strength);
  out.put(" ◎ 粘着基準高(m)             %16.2lf\n", b.cohesion_datum);
  out.put(" ◎ 粘性土崩壊角既定値\n");
  out.put("  ◇ 常  時                   %15.1lf\n", b.clay_failure_angle[0]);
  if (two_cases(in)) out.put("  ◇ 地震時                   %15.1lf\n", b.clay_failure_angle[1]);
  if (b.layout_state != 0) {
    out.put(" ◎ 粘性土自然崩壊角既定値\n");
    out.put("  ◇ 常  時                   %15.1lf\n", b.natural_failure_angle[0]);
    if (two_cases(in)) {
      out.put("  ◇ 地震時                   %15.1lf\n", b.natural_failure_angle[1]);
    }
  }
  out.put(" ◎ 粘性土主働土圧計算式[常時]");
  // These codes count from 0, whereas pressure_formula on the earthquake page offers the same
  // three choices counted from 1. The value 1 therefore means formula 1 alone here but the
  // comparison of both formulas there.
  out.put(b.cohesive_active_formula == 0   ? "２式の比較\n"
          : b.cohesive_active_formula == 1 ? "(式-１)のみで計算\n"
                                           : "(式-２)のみで計算\n");
  out.put(" ◎ 上載荷重(kN/m$U2$Z)\n");
  out.put("  ◇ 開始Ｘ座標               %16.3lf\n", b.surcharge_start_x);
  out.put("  ◇ 常　時                   %16.3lf\n", b.surcharge[0]);
  if (two_cases(in)) out.put("  ◇ 地震時                   %16.3lf\n", b.surcharge[1]);
  out.put("\n");
}

// Writes nothing at all without an earthquake case, not even the closing empty line, so the
// following pages move up by one form.
void write_seismic_conditions(PageText& out, const ProjectInputs& in) {
  if (!two_cases(in)) return;
  const BasicConditions& b = in.basic;
  out.put("@-3\n");
  out.put("【基本条件-地震時】\n\n");
  out.put(" ◎ 設計震度\n");
  // The switch between direct input and calculation, with its factors, is shown for design
  // standard 1 alone. The resulting coefficient after this block is printed for either standard.
  if (b.design_standard == 1) {
    out.put("  ◇ 計算SW                   ");
    if (b.seismic_coef_mode == 0) {
      out.put("直接入力\n");
    } else {
      out.put("設計震度を係数から計算\n");
      out.put("  ◇ 地域別震度               %16.2lf\n", b.region_coef);
      out.put("  ◇ 地盤種別係数             %16.2lf\n", b.ground_coef);
      out.put("  ◇ 重要度係数               %16.2lf\n", b.importance_coef);
      out.put(" ◎ 設計震度丸め方法          ");
      // This switch is held as a floating-point number, so just an exact 0 selects ordinary
      // rounding. The other rule brings the last digit to 0 or 5: 0.12 becomes 0.10, 0.13 and 0.17
      // become 0.15, and 0.18 becomes 0.20.
      out.put(b.seismic_coef_rounding == 0.0 ? "四捨五入\n" : "二捨三入・七捨八入\n");
    }
  }
  out.put("  ◇ 設計震度                 %16.2lf\n", b.design_seismic_coef);
  out.put(" ◎ 見かけの震度\n");
  out.put("  ◇ 計算SW                   ");
  // The apparent coefficient itself is printed for direct input alone. For the other methods the
  // page names the formula and gives no value.
  switch (b.apparent_method) {
    case 0:
      out.put("直接入力\n");
      out.put("  ◇ 見かけの震度             %16.2lf\n", b.apparent_coef);
      break;
    case 1: out.put("γ／（γ－１０）･ｋで計算\n"); break;
    case 2: out.put("二建の提案式で計算\n"); break;
    default: out.put("荒井・横井の提案式で計算\n"); break;
  }
  out.put("  ◇ 動水圧作用SW             ");
  out.put(b.hydrodynamic == 1 ? "1:作用する\n" : "2:作用しない\n");
  // Rounding matters just for a calculated coefficient, so direct input leaves these lines out.
  if (b.apparent_method != 0) {
    out.put(" ◎ みかけの震度丸め方法      ");
    out.put(b.apparent_rounding == 0 ? "四捨五入\n" : "二捨三入・七捨八入\n");
  }
  // Method 2 has no choice of coefficient at the two water levels, so its page goes straight on to
  // the cohesive soil.
  if (b.apparent_method == 0 || b.apparent_method == 1 || b.apparent_method == 3) {
    out.put(" ◎ 震度の取り扱い\n");
    out.put("  ◇ R.W.L.位置               ");
    out.put(b.rwl_handling == 1 ? "上側空中震度・下側見かけの震度\n" : "上下共に空中震度\n");
    out.put("  ◇ L.W.L.位置               ");
    out.put(b.lwl_handling == 1 ? "上側空中震度・下側見かけの震度\n" : "上下共に空中震度\n");
  }
  out.put(" ◎ 粘性土の取り扱い\n");
  out.put("  ◇ 土圧強度式               ");
  // Counted from 1: 1 compares both formulas, 2 is formula 1, and any other value is formula 2.
  out.put(b.pressure_formula == 1   ? "２式の比較\n"
          : b.pressure_formula == 2 ? "(式-１)のみで計算\n"
                                    : "(式-２)のみで計算\n");
  out.put("  ◇ √内が負の値の場合       ");
  out.put(b.negative_root_choice == 0   ? "崩壊角既定値で計算\n"
          : b.negative_root_choice == 1 ? "岡部の式で計算\n"
          : b.negative_root_choice == 2 ? "常時土圧式で計算\n"
                                        : "Σγｈ＋ｗで計算\n");
  out.put("  ◇ 土圧計算方法             ");
  out.put(b.pressure_method == 1   ? "土層下限値のみ直線補完(土圧強度)\n"
          : b.pressure_method == 2 ? "直線補完をかけない\n"
          : b.pressure_method == 3 ? "土層上限・下限値共に直線補完(見かけの震度)\n"
                                   : "土層上限・下限値共に直線補完(土圧強度)\n");
  out.put("  ◇ 土圧採用値(海底面～-10ｍ)");
  out.put(b.compare_upper == 0 ? "土層上限や海底面での土圧強度と比較しない\n"
                               : "土層上限や海底面での土圧強度と比較する\n");
  out.put("  ◇ 土圧採用値(海底面以深)   ");
  out.put(b.compare_deep == 0 ? "土層上限の土圧強度と比較しない\n"
                              : "土層上限の土圧強度と比較する\n");
  out.put("\n");
}

// Writes the page when either case has a force. Each case prints its vertical table and then its
// horizontal one from the same list, and an empty list is skipped so that no table stands with a
// bare header.
void write_other_forces(PageText& out, const ProjectInputs& in) {
  const auto& normal = in.forces.forces[0];
  const auto& seismic = in.forces.forces[1];
  if (!normal.empty() || !seismic.empty()) {
    out.put("@-4\n");
    out.put("【基本条件-その他外力】\n\n");
    if (!normal.empty()) {
      out.put(" ◎ 常  時\n");
      force_table(out, normal, true);
      force_table(out, normal, false);
    }
    if (two_cases(in) && !seismic.empty()) {
      out.put(" ◎ 地震時\n");
      force_table(out, seismic, true);
      force_table(out, seismic, false);
    }
  }
  // Written also without the page: the empty line then closes the page before.
  out.put("\n");
}

// The row numbers count from 1 in list order. They are the numbers by which the segment, block and
// check point pages refer to these coordinates, so the list must be printed whole and unsorted.
void write_structure_points(PageText& out, const ProjectInputs& in) {
  out.put("@-5\n");
  out.put("【上部工-構成座標】\n\n");
  out.put("           X座標       Y座標\n");
  int row = 0;
  for (const StructurePoint& p : in.structure.points) {
    out.put("  (%2d)  %8.2lf    %8.2lf\n", ++row, p.x, p.y);
  }
  out.put("\n");
}

void write_structure_segments(PageText& out, const ProjectInputs& in) {
  out.put("@-6\n");
  out.put("【上部工-構成線分】\n\n");
  out.put("             始点        終点\n");
  int row = 0;
  for (const StructureSegment& s : in.structure.segments) {
    // The ends are stored as indices from 0 and shown as the row numbers of the coordinate page: a
    // segment from 0 to 3 prints as 1 and 4.
    out.put("  (%2d)  %8d    %8d\n", ++row, s.start + 1, s.end + 1);
  }
  out.put("\n");
}

// Gives each block a page of its own, with the section heading on the first one. The position must
// lie within the block list, since at() throws for one outside it.
void write_structure_block(PageText& out, const ProjectInputs& in, int position) {
  const StructureBlock& blk = in.structure.blocks.at(static_cast<std::size_t>(position));
  out.put("@-7-%d\n", position);
  if (position == 0) out.put("【上部工-構成ブロック】\n\n");
  // The letter comes from the block's own number and not from its position: number 3 at position 1
  // prints as C on page "@-7-1".
  out.put(" ◎ %c：%s\n", block_letter(blk.number), blk.name);
  out.put("  ◇ 構成座標番号\n");
  int row = 0;
  for (int p : blk.points) out.put("   (%2d)  %8d\n", ++row, p + 1);
  out.put("  ◇ 空  中の単位体積重量(kN/m$U3$Z)  %16.3lf\n", blk.unit_weight[0]);
  out.put("  ◇ 水  中の単位体積重量(kN/m$U3$Z)  %16.3lf\n", blk.unit_weight[1]);
  out.put("  ◇ 飽和した単位体積重量(kN/m$U3$Z)  %16.3lf\n", blk.unit_weight[2]);
  out.put("\n");
}

void write_check_points(PageText& out, const ProjectInputs& in) {
  out.put("@-8\n");
  out.put("【上部工-検討点】\n\n");
  int row = 0;
  for (const StructureCheckPoint& ch : in.structure.checks) {
    out.put(" ◎ 検討点 No.%2d  座標番号:%2d\n", ++row, ch.point + 1);
    out.put("  ◇ 関連ブロック\n");
    int k = 0;
    for (int b : ch.blocks) {
      // A related block is stored as its position in the block list, and its letter is looked up
      // through the number found there, which gives the same letter as on the block's page. The
      // access has no bounds check, so the stored position must be valid.
      out.put("   (%2d)         %c\n", ++k,
              block_letter(in.structure.blocks[static_cast<std::size_t>(b)].number));
    }
    out.put("  ◇ 土圧作用点\n");
    // The counter is used again for the second list, which numbers its points from 1.
    k = 0;
    for (int p : ch.action_points) out.put("   (%2d)  %8d\n", ++k, p + 1);
    out.put("  ◇ 静止摩擦係数 %16.1lf\n", ch.friction);
  }
  out.put("\n");
}

// Writes the calculation settings of the front sheet pile. The free earth support factors are
// printed for every method, while the later groups depend on the method and on the choices made
// before them.
void write_sheet_pile_method(PageText& out, const ProjectInputs& in) {
  const FrontSheetPile& s = in.sheet_pile;
  out.put("@-9\n");
  out.put("【前面矢板-計算条件】\n\n");
  out.put(" ◎ 矢板の計算方法            ");
  out.put(s.method == 1 ? "フリーアースサポート法\n" : s.method == 2 ? "たわみ曲線法\n" : "ﾛｳの方法\n");
  out.put(" ◎ ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法根入れ安全率 \n");
  // The soil choice selects just the caption with its usual factor. The factors in use are the
  // values on the next lines and may differ from it.
  out.put(s.fes_soil == 1 ? "  ◇                          砂質土 F=1.5\n"
                          : "  ◇                          粘性土 F=1.2\n");
  out.put("  ◇ 常  時                   %16.1lf\n", s.fes_safety[0]);
  if (two_cases(in)) out.put("  ◇ 地震時                   %16.1lf\n", s.fes_safety[1]);
  if (s.method == 2) {
    out.put(" ◎ たわみ曲線法根入れ安全率  \n");
    out.put("  ◇ 常  時                   %16.1lf\n", s.deflection_safety[0]);
    if (two_cases(in)) out.put("  ◇ 地震時                   %16.1lf\n", s.deflection_safety[1]);
  }
  if (s.method == 1 || s.method == 3) {
    out.put(" ◎ モーメントの計算範囲      ");
    out.put(s.moment_range == 1 ? "棚版底面～仮想海底面の範囲\n" : "棚版底面～海底面までの範囲\n");
  }
  // The virtual seabed matters when the moment range reaches down to it, and its level is shown
  // when it was entered. Method 1 with range 1 and mode 1 prints all of it; mode 0 stops after the
  // balance text; method 2 prints none of it.
  if (s.method != 2 && s.moment_range == 1) {
    out.put(" ◎ 仮想海底面                ");
    out.put(s.virtual_seabed_mode == 0 ? "主働側･受働側強度のつりあい位置\n" : "任意指定\n");
    if (s.virtual_seabed_mode == 1) {
      out.put(" ◎ 仮想海底面位置(m)\n");
      out.put("  ◇ 常  時                   %16.3lf\n", s.virtual_seabed[0]);
      if (two_cases(in)) out.put("  ◇ 地震時                   %16.3lf\n", s.virtual_seabed[1]);
    }
  }
  out.put(" ◎ 主働土圧計算方法\n");
  out.put("  ◇ 崩壊面が棚版と交わらない ");
  out.put(s.active_method == 1   ? "背面土と上載荷重を考慮せずに土圧を計算\n"
          : s.active_method == 2 ? "背面土と上載荷重を考慮して土圧を計算\n"
                                 : "自然崩壊角を用いて土圧を計算\n");
  out.put(" ◎ 棚前面からの距離(m)       %16.2lf\n", s.deck_front_distance);
  if (s.method == 3) {
    out.put(" ◎ ロウの方法\n");
    out.put("  ◇ 地盤反力係数(MN/m$U3$Z)      %16.1lf\n", s.rowe_subgrade);
    out.put("  ◇ Mmax,ﾀｲ材取付点反力修正用\n");
    out.put("     断面性能                 ");
    out.put(s.rowe_section == 0 ? "腐食前を使用\n" : "腐食後を使用\n");
  }
  // The "m" after the number is plain text and not part of the format: a unit of 0.5 prints as
  // "0.5m".
  out.put(" ◎ 根入れ長丸め単位(m)       %1.1lfm 単位で丸める\n", s.embed_round_unit);
  out.put(" ◎ 根入れ深度                ");
  out.put(s.embed_depth_given == 1 ? "根入れ深度に入力値を使用\n" : "根入れ深度に計算値を使用\n");
  if (s.embed_depth_given == 1) out.put("  ◇ 根入れ深度(m)            %16.2lf\n", s.embed_depth);
  out.put("\n");
}

void write_sheet_pile_conditions(PageText& out, const ProjectInputs& in) {
  const FrontSheetPile& s = in.sheet_pile;
  out.put("@-10\n");
  out.put("【前面矢板-矢板条件】\n\n");
  out.put(" ◎ 矢板の形式                ");
  switch (s.kind) {
    case 1: out.put("U型矢板\n"); break;
    case 2: out.put("Z型矢板\n"); break;
    case 3: out.put("矢板任意指定\n"); break;
    case 4: out.put("鋼管矢板指定\n"); break;
    default: out.put("\n"); break;  // no text for an unknown kind, but the line ends
  }
  if (s.kind == 1) {
    out.put(" ◎ U型矢板形式              ");
    out.put(s.u_type == 1 ? "改良型[添え字A,Lがつく]\n" : s.u_type == 2 ? "一般型\n" : "広幅型\n");
  }
  out.put(" ◎ 矢板の材質                ");
  // Pipe piles keep their grade in a field of its own with its own codes, so code 1 means SKY400
  // for kind 4 and SY295 for the other kinds.
  if (s.kind == 4) {
    out.put(s.pipe_material == 1 ? "SKY400\n" : "SKY490\n");
  } else {
    out.put(s.material == 1 ? "SY295\n" : "SY390\n");
  }
  out.put(" ◎ 矢板の許容応力度(N/mm2)\n");
  out.put("  ◇ 常  時                   %16.1f\n", s.allowable_stress[0]);
  if (two_cases(in)) out.put("  ◇ 地震時                   %16.1f\n", s.allowable_stress[1]);
  out.put(" ◎ ヤング係数(kN/mm$U2$Z)        %16.1lf\n", s.young_modulus);
  out.put(" ◎ 腐食速度(mm/年)\n");
  out.put("  ◇ 海側                     %16.3lf\n", s.corrosion_sea);
  out.put("  ◇ 陸側                     %16.3lf\n", s.corrosion_land);
  out.put(" ◎ 耐用年数(年)              %16d\n", s.service_years);
  if (s.kind == 3) out.put(" ◎ 矢板の低減率              %16.1lf\n", s.reduction);
  out.put(" ◎ 鋼矢板腐食後断面性能SW    ");
  out.put(s.corroded_section_method == 0 ? "断面係数から断面二次ﾓｰﾒﾝﾄを算出\n"
                                         : "残存断面性能から断面係数･断面二次ﾓｰﾒﾝﾄを算出\n");
  out.put(" ◎ 鋼矢板の有効桁数          ");
  // 0 is not a number of digits but selects rounding at the first decimal. Other values are
  // printed as the digit count, so 3 gives "3 桁".
  if (s.section_digits == 0) {
    out.put("0:小数点以下１桁目を四捨五入\n");
  } else {
    out.put("%d 桁\n", s.section_digits);
  }
  out.put("\n");
}

// Lists the freely chosen sections with the values from the section tables. Other kinds return
// before any table is read, so their runs do not depend on those files.
void write_selected_sections(PageText& out, const ProjectInputs& in,
                             const std::filesystem::path& folder) {
  const FrontSheetPile& s = in.sheet_pile;
  if (s.kind != 3) return;
  // The sections NEIRE tries, taken by the same library: a number that no table holds
  // stops here as it would stop the calculation.
  struct Row {
    std::string name;
    double i, z, a;
  };
  // The rows are gathered before the page line is written. Standard sections come first and added
  // ones after them under one running number: two standard and one added section print as 1, 2 and
  // 3.
  std::vector<Row> rows;
  if (!s.standard_sections.empty()) {
    for (const auto& r :
         embedment::select_sections(embedment::read_standard_tables(folder), s.standard_sections)) {
      rows.push_back({r.name, r.i, r.z, r.area});
    }
  }
  // The added table is read just when a section was chosen from it, so a project without such a
  // choice does not need the file.
  if (!s.added_sections.empty()) {
    const auto table = embedment::read_added_table(platform::resolve_nocase(folder, "KOUYAITA.APD"));
    for (const auto& r : embedment::select_sections(table, s.added_sections)) {
      rows.push_back({r.name, r.i, r.z, r.area});
    }
  }
  out.put("@-11\n");
  out.put("【前面矢板-矢板任意指定】\n\n");
  out.put(" NO      矢板の名称      Ｉ(cm$U4$Z/m)　  Ｚ(cm$U3$Z/m)　  Ａ(cm$U2$Z/m)\n");
  int row = 0;
  for (const Row& r : rows) {
    out.put(" %2d  %-18s  %10.0lf  %10.0lf  %10.1lf\n", ++row, r.name, r.i, r.z, r.a);
  }
  out.put("\n");
}

// Prints two tables over the same pipes, first dimensions and joint, then section values. The
// number in the first column ties their rows together, so both loops must keep the same order.
void write_steel_pipe_sheet_piles(PageText& out, const ProjectInputs& in) {
  const FrontSheetPile& s = in.sheet_pile;
  if (s.kind != 4) return;
  out.put("@-12\n");
  out.put("【前面矢板-鋼管矢板指定】\n\n");
  out.put(" NO   外径(mm)   厚さ(mm)   継手有効間隔(mm)   継ぎ手SW\n");
  int row = 0;
  for (const SteelPipeSheetPile& p : s.pipes) {
    // The joint code selects the profile text, and a code outside 1 to 5 prints dashes so that the
    // row stays complete.
    const char* joint = p.joint == 1   ? "(L-T)型[L-65x65x8]"
                        : p.joint == 2 ? "(P-T)型[φ165.2xt9.0]"
                        : p.joint == 3 ? "(P-P)型[φ165.2xt11.0]"
                        : p.joint == 4 ? "(L-T)型[L-75x75x9]"
                        : p.joint == 5 ? "(L-T)型[L-100x75x10]"
                                       : " -----";
    out.put(" %2d    %7.1lf    %7.1lf    %15.1lf    %s\n", ++row, p.diameter, p.thickness,
            p.joint_spacing, joint);
  }
  out.put("\n");
  out.put(" NO    Ｉ(cm$U4$Z/m)　  Ｚ(cm$U3$Z/m)　  Ａ(cm$U2$Z/m)\n");
  row = 0;
  for (const SteelPipeSheetPile& p : s.pipes) {
    out.put(" %2d   %10.0lf   %10.0lf   %10.1lf\n", ++row, p.i, p.z, p.area);
  }
  // This page ends after its last row, without an empty line.
}

}  // namespace krq::checklist
