// Pages of the tie member and wale, the pile conditions and the soil tables, and the
// order of all pages.
#include <cstddef>
#include <vector>

#include "krq/checklist/pages.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::checklist {

namespace {

// Writes the checklist pages from the tie member to the soil tables and the page of design
// warnings, and sets the order of the whole checklist in write_checklist_pages, which also calls
// the writers of the front pages. The writers append to one PageText, and their "@" lines mark
// where it is later cut into forms. Catalogue texts are read from the project folder just when
// single entries were selected. The warnings are written by a separate call that has to come after
// write_checklist_pages, because the run treats them as the last page.
bool two_cases(const ProjectInputs& in) { return in.basic.case_count == 2; }

// Pairs a catalogue's file name with the full error text for its absence. Both point to string
// literals, so the struct can be returned by value without anything to own or free.
struct CatalogueFile {
  const char* name;
  const char* missing_text;
};

// Kind 0 is the wale catalogue, 1 to 4 the tie kinds.
CatalogueFile catalogue_file(int kind) {
  // Any kind outside 0 to 3 ends in the last catalogue, matching write_tie_member, which turns
  // unknown tie kinds into 4.
  switch (kind) {
    case 0: return {"HROKS.DAT", "(ERROR)-腹おこし標準寸法ファイル(HROKS.DAT)が見つかりません."};
    case 1: return {"TIRDD.DAT", "(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません."};
    case 2: return {"TIBL.DAT", "(ERROR)-タイブル標準寸法ファイル(TIBL.DAT)が見つかりません."};
    case 3: return {"TIKBL.DAT", "(ERROR)-タイケーブル標準寸法ファイル(TIKBL.DAT)が見つかりません."};
    default: return {"TIROP.DAT", "(ERROR)-タイロープ標準寸法ファイル(TIROP.DAT)が見つかりません."};
  }
}

// The texts of the selected entries in selection order; an entry number outside the
// catalogue has no text and writes nothing.
void selected_entries(PageText& out, const char* format, const std::vector<std::string>& texts,
                      const std::vector<int>& entries) {
  // Entry numbers count from 0, so entry 2 prints the third text. The test for a negative number
  // has to come before the conversion to an unsigned index, which would turn it into a huge one.
  for (int e : entries) {
    if (e >= 0 && e < static_cast<int>(texts.size())) {
      out.put(format, report::Cp932Text{texts[static_cast<std::size_t>(e)]});
    }
  }
}

// The text for an unknown code starts with a space to be six characters long like the grade names,
// which keeps the table columns in line.
const char* material_text(int code) {
  // Only the two grades of the pile screen have a name; another code is shown as unknown,
  // as an unknown joint code of the steel-pipe sheet piles is.
  return code == 1 ? "SKK400" : code == 2 ? "SKK490" : " -----";
}

// A pile counts as jointed when its method is not 1, a position of change is given, and the lower
// part really differs in material or thickness. A change at 10.0 m from 12.0 to 9.0 mm counts;
// 12.0 to 12.0 in the same material does not. Both tables of write_steel_pipe_piles rely on this
// one test.
bool is_joint_pile(const PileConditions& p, const PileRow& r) {
  if (p.method == 1 || r.thickness_change == 0.0) return false;
  return r.material2 != r.material1 || r.thickness2 != r.thickness1;
}

// Heads the tables that soil_rows fills, so a change of column width has to be made in both. The
// passive side has fewer columns and writes its own header.
void soil_header(PageText& out) {
  out.put(" NO  標  高    γ      γt    φ　　  C0         K     FSW SW  N値     K値      E0\n");
  out.put("       (m)  (kN/m$U3$Z) (kN/m$U3$Z)  (度)  (kN/m$U2$Z)                     (回)\n");
}

// One table of the active side or of a pile row (γ with three or two decimals).
void soil_rows(PageText& out, const SoilTable& table, const char* gamma_format) {
  int row = 0;
  for (const SoilLayer& l : table) {
    out.put(" %2d  ", ++row);
    out.put("%6.2lf  ", l.level);
    // The two formats in use differ in decimals but not in width: 18 prints as "18.000" or "
    // 18.00", and the columns after it stay in place.
    out.put(gamma_format, l.gamma);
    out.put("%6.3lf  ", l.gamma_t);
    out.put("%4.1lf  ", l.phi);
    // A layer with a friction angle shows dashes for cohesion and its increase, even if values are
    // stored. With φ=30 the two columns are dashed; with φ=0 they show c0 and k. The four
    // double-byte dashes take eight columns, the width of the numbers they replace.
    if (l.phi > 0) {
      out.put("────  ");
      out.put("────  ");
    } else {
      out.put("%8.3lf  ", l.c0);
      out.put("%8.3lf  ", l.k);
    }
    out.put("%2d  ", l.fsw);
    out.put("%2d  ", l.sw);
    out.put("%4.1lf ", l.n);
    // Shows just the value that the layer's method starts from: the entered K value for code 1 and
    // E0 for code 5. The other codes work from the N value printed before, so both columns are
    // dashed. The codes are those explained by soil_legend.
    if (l.sw == 1) {
      out.put("%8.1lf ", l.kh);
      out.put("────\n");
    } else if (l.sw == 5) {
      out.put("──── ");
      out.put("%8.1lf\n", l.e0);
    } else {
      out.put("──── ");
      out.put("────\n");
    }
  }
}

// Explains the FSW and SW codes printed by soil_rows. Written once per page, after the last table,
// even when the page holds several tables.
void soil_legend(PageText& out) {
  out.put("\nFSW:負の周面摩擦SW  1.作用しない\n");
  out.put("                    2.作用する\n");
  out.put("                    3.支持地盤\n");
  out.put("\nSW :Ｋ値の計算方法  1.K値直接入力\n");
  out.put("                    2.K=1500N\n");
  out.put("                    3.N値->K値(横山の図)\n");
  out.put("                    4.N値->K値(道路橋示方書)\n");
  out.put("                    5.E0->K値(道路橋示方書)\n");
  out.put("                    6.粘性土 qu->N->K値\n");
  out.put("\n");
}

// Lists the forces of one case with the kind of each. The numbering follows the force list, so it
// agrees with the external force page. A kind other than 1 or 2, including the 0 used past the end
// of the array, prints as a permanent load.
void load_kind_table(PageText& out, const char* caption, const std::vector<ExternalForce>& forces,
                     const std::array<double, load_kind_forces>& kinds) {
  out.put(caption);
  out.put("   No       外力名称       荷重種別\n");
  for (std::size_t k = 0; k < forces.size(); ++k) {
    out.put("    %d %-20s ", static_cast<int>(k + 1), forces[k].name);
    // Only the first three forces of a case carry a load kind.
    const double kind = k < load_kind_forces ? kinds[k] : 0.0;
    out.put(kind == 1.0 ? "偶発荷重\n" : kind == 2.0 ? "変動荷重\n" : "永久荷重\n");
  }
}

}  // namespace

// Reads one catalogue into display texts whose positions are the entry numbers used by the
// selections. The first line holds the count, and each further line is one entry. The texts are in
// CP932, which is why selected_entries hands them on as Cp932Text.
std::vector<std::string> read_catalogue_texts(int kind, const std::filesystem::path& folder) {
  const CatalogueFile file = catalogue_file(kind);
  frame::TokenFile in;
  const auto path = platform::find_nocase(folder, file.name);
  // A catalogue is the engineer's to edit: its last line may lack its line end.
  if (!path || !in.open(*path, file.name, frame::LastLine::may_lack_end)) {
    // The reading below relies on this call not returning, as the file is not open at this point.
    frame::fail(file.missing_text);
  }
  frame::TokenLine line = in.require_line();
  const long count = line.next_int();
  // A negative count is reported like a file that ends too early. A count of 0 is accepted and
  // gives an empty list, from which no selection prints anything.
  if (count < 0) frame::fail(frame::truncated_file_text(file.name));
  std::vector<std::string> texts;
  for (long k = 0; k < count; ++k) {
    // A catalogue that counts more entries than it holds ends here, naming the file.
    line = in.require_line();
    if (kind == 0) {
      // The four sizes are read in separate initialisers because these run from left to right. As
      // direct arguments of the format call their order would be unspecified, and the sizes could
      // change places.
      const double h = line.next_real(), b = line.next_real(), t1 = line.next_real(),
                   t2 = line.next_real();
      // Each size is padded to five characters so that the entries line up under the H, B, t1 and
      // t2 captions: 200, 90, 8 and 13.5 give "200.0x 90.0x  8.0x 13.5".
      texts.push_back(platform::c_format("%5.1lfx%5.1lfx%5.1lfx%5.1lf", h, b, t1, t2));
    } else if (kind == 1) {
      // The first token of a rod line is read and dropped, and the second one becomes the text: a
      // line with the tokens 1 and 25 gives "φ 25". The prefix is converted first so that the
      // joined text has a single encoding.
      line.next_token();
      texts.push_back(platform::to_cp932("φ ") + line.next_token());
    } else {
      // Takes just the first token of the line as the text; what follows it is not used.
      texts.push_back(line.next_token());
    }
  }
  return texts;
}

// Writes the tie and wale settings and then the chosen catalogue entries of both. The steel grade
// and the corrosion of the tie itself are shown for rods alone, while the wale corrosion is shown
// for every kind.
void write_tie_member(PageText& out, const ProjectInputs& in, const std::filesystem::path& folder) {
  const TieMember& t = in.tie;
  out.put("@-13\n");
  out.put("【タイ材】\n\n");
  out.put(" ◎ タイ材の種類              ");
  out.put(t.kind == 1 ? "タイロッド\n" : t.kind == 2 ? "タイブル\n" : t.kind == 3 ? "タイケーブル\n" : "タイロープ\n");
  if (t.kind == 1) {
    out.put(" ◎ タイロッドの種別          ");
    out.put(t.rod_steel == 1   ? "SS400\n"
            : t.rod_steel == 2 ? "SS490\n"
            : t.rod_steel == 3 ? "高張力鋼490\n"
            : t.rod_steel == 4 ? "高張力鋼590\n"
            : t.rod_steel == 5 ? "高張力鋼690\n"
                               : "高張力鋼740\n");
  }
  out.put(" ◎ タイ材の負担幅            %16.2lf\n", t.load_width);
  if (t.kind == 1) {
    out.put(" ◎ 腐食速度(mm/年) [タイ材]  %16.3lf\n", t.tie_corrosion);
    out.put(" ◎ 耐用年数(年)              %16d\n", t.tie_years);
  }
  out.put(" ◎ 腐食速度(mm/年) [腹おこし]%16.3lf\n", t.wale_corrosion);
  out.put(" ◎ 耐用年数(年)              %16d\n", t.wale_years);

  // Brings the kind into 1 to 4 before it is used as an index, with the same fallback as the name
  // printed above. A kind of 7 becomes 4, which takes the selection at index 3 and the TIROP.DAT
  // catalogue.
  const int kind = t.kind >= 1 && t.kind <= 3 ? t.kind : 4;
  const CatalogueSelection& tie = in.catalogue.tie[static_cast<std::size_t>(kind - 1)];
  // When everything is selected the catalogue is not opened, so a missing file stops the checklist
  // just when single entries have to be looked up. The wale below follows the same rule.
  if (tie.all) {
    out.put(" ◎ タイ材選択                全選択\n");
  } else {
    const auto texts = read_catalogue_texts(kind, folder);
    out.put(kind == 1   ? " ◎ タイロッド選択              径\n"
            : kind == 2 ? " ◎ タイブル選択               型番\n"
            : kind == 3 ? " ◎ タイケーブル選択           型番\n"
                        : " ◎ タイロープ選択             型番\n");
    selected_entries(out, "                              %s\n", texts, tie.entries);
  }
  const CatalogueSelection& wale = in.catalogue.wale;
  if (wale.all) {
    out.put(" ◎ 腹おこし材選択            全選択\n");
  } else {
    const auto texts = read_catalogue_texts(0, folder);
    out.put(" ◎ 腹おこし材選択            H     B     t1    t2\n");
    selected_entries(out, "                            %s\n", texts, wale.entries);
  }
  out.put("\n");
}

// Writes the calculation settings of the piles. Method 1 has neither a tip condition nor a choice
// of section moment; method 2 has the moment choice; method 3 has both.
void write_pile_method(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  out.put("@-14\n");
  out.put("【杭条件-計算条件】\n\n");
  out.put(" ◎ 計算方法                  ");
  out.put(p.method == 1 ? "設計基準の方法[仮想固定法]\n" : p.method == 2 ? "変位法[無限長]\n" : "変位法[有限長]\n");
  if (p.method == 3) {
    out.put(" ◎ 杭先端の支持条件          ");
    out.put(p.tip_condition == 1 ? "ヒンジ\n" : "自由\n");
  }
  if (p.method != 1) {
    out.put(" ◎ 断面計算使用曲げモーメント");
    out.put(p.section_moment == 1 ? "杭頭固定\n" : "杭頭固定・杭頭ピンの大きい方\n");
  }
  out.put(" ◎ 杭の形式                  ");
  out.put(p.kind == 4 ? "鋼管杭\n" : p.kind == 8 ? "H形鋼杭\n" : "任意杭\n");
  out.put(" ◎ ヤング係数(kN/mm$U2$Z)        %16.1lf\n", p.young_modulus);
  out.put(" ◎ 杭の縦方向の間隔(m)       %16.2lf\n", p.spacing);
  out.put(" ◎ 腐食速度(mm/年)           %16.3lf\n", p.corrosion_rate);
  out.put(" ◎ 耐用年数(年)              %16d\n", p.service_years);
  // The reduction belongs to kind 9, the same value that selects the page of
  // write_arbitrary_piles.
  if (p.kind == 9) out.put(" ◎ 任意杭の低減率            %16.1lf\n", p.arbitrary_reduction);
  out.put(" ◎ 崩壊面開始位置(突出長)    ");
  if (p.collapse_start == 1) {
    out.put("設計海底面\n");
  } else {
    // Unless the collapse surface starts at the design seabed, its start depends on the method of
    // the front sheet pile: method 1 gives the virtual seabed, the others the first zero point of
    // the bending moment. This line can therefore change although no pile input did.
    out.put(in.sheet_pile.method == 1 ? "仮想海底面\n" : "曲げモーメント第一０点\n");
  }
  out.put(" ◎ 粘性土 qu=N/X の分母値(X)%16.1lf\n", p.qu_divisor);
  out.put(" ◎ 座屈長計算方法            ");
  out.put(p.buckling_length == 1 ? "突出長+1/β\n" : "突出長のみ\n");
  out.put(" ◎ 連結位置の杭の低減率      ");
  out.put(p.joint_reduction == 0 ? "考慮しない\n" : "考慮する\n");
  // The "%" of the caption is printed as it stands.
  if (p.joint_reduction != 0) out.put(" ◎ 低減率(%%)                %16.0lf\n", p.joint_reduction_rate);
  out.put(" ◎ 杭の軸方向バネ定数の設定  \n");
  out.put(p.axial_spring == 0 ? "  ◇ H8年道路橋示方書\n" : "  ◇ H14年道路橋示方書\n");
  out.put("\n");
}

// Writes the construction method and the weights used for bearing. The same installation and
// bored_tip codes decide in write_steel_pipe_piles which bearing values are listed.
void write_pile_bearing(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  out.put("@-15\n");
  out.put("【杭条件-支持力】\n\n");
  out.put(" ◎ 打設工法                  ");
  switch (p.installation) {
    case 1: out.put("打ち込み杭\n"); break;
    case 2:
      // The line is left open here, and each branch of the inner switch ends it, including the one
      // for an unknown tip method.
      out.put("中堀り杭[道路橋]");
      switch (p.bored_tip) {
        case 1: out.put("(最終打撃方式)\n"); break;
        case 2: out.put("(ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式[先端砂層])\n"); break;
        case 3: out.put("(ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式[先端砂礫砂層])\n"); break;
        case 4: out.put("(ｺﾝｸﾘｰﾄ打設方式[砂礫層及び砂層])\n"); break;
        case 5: out.put("(ｺﾝｸﾘｰﾄ打設方式[硬質粘土層])\n"); break;
        case 6: out.put("(ｺﾝｸﾘｰﾄ打設方式[良質な砂礫層])\n"); break;
        default: out.put("\n"); break;  // no text for an unknown tip method, but the line ends
      }
      // The breaks above leave just the inner switch. Without this one a bored pile would run on
      // into the text of the next method.
      break;
    case 3: out.put("埋込み杭[漁港]\n"); break;
    default:
      out.put("場所打ち杭");
      out.put(p.cast_tip == 4 ? "(砂礫層及び砂層[N≧30])\n" : "(硬質粘土層)\n");
      break;
  }
  // The estimate of skin friction is a choice for bored piles alone.
  if (p.installation == 2) {
    out.put(" ◎ 杭周面に働くfiの推定      \n");
    out.put(p.skin_friction == 0 ? "  ◇ (H8)  砂質土　N≦50，粘性土　0.5c（≦100）\n"
                                 : "  ◇ (H14) 砂質土　2N（≦100），粘性土　0.8c（≦100）\n");
  }
  // Pushed and pulled piles have separate switches, so one may use the weight before corrosion and
  // the other the weight after it.
  out.put(" ◎ 支持力で使用する杭重量    \n");
  out.put("  ◇ 押込み杭                 ");
  out.put(p.push_weight == 0 ? "腐食前\n" : "腐食後\n");
  out.put("  ◇ 引抜き杭                 ");
  out.put(p.pull_weight == 0 ? "腐食前\n" : "腐食後\n");
  out.put("\n");
}

// Writes up to three tables for steel pipe piles: the main data, the jointed piles and the bearing
// values. The row number is the position in the pile list in all of them, so a pile can be
// followed from one table to the next.
void write_steel_pipe_piles(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  if (p.kind != 4) return;
  out.put("@-16\n");
  out.put("【杭条件-鋼管杭】\n\n");
  out.put(" NO    距離(m)    杭長(m)   外径(mm)  厚さ1(mm)  材質1 傾斜角(度) 工法\n");
  for (std::size_t k = 0; k < p.rows.size(); ++k) {
    const PileRow& r = p.rows[k];
    // The list of head methods may be shorter than the pile list. A pile without an entry counts
    // as 0 and prints as the conventional method.
    const int method = k < p.head_method.size() ? p.head_method[k] : 0;
    out.put(" %2d    %7.2lf    %7.2lf    %7.1lf    %7.1lf %s    %7.1lf %s\n",
            static_cast<int>(k + 1), r.distance, r.length, r.diameter, r.thickness1,
            material_text(r.material1), r.batter, method == 0 ? "従来" : "ｽﾘｯﾌﾟﾚｲﾔ");
  }
  out.put("\n");
  // The piles are searched first so that the caption and header appear just when at least one row
  // will follow.
  bool any_joint = false;
  for (const PileRow& r : p.rows) any_joint = any_joint || is_joint_pile(p, r);
  if (any_joint) {
    out.put("［連結杭］\n");
    out.put(" NO 杭厚さ変化位置(m)  厚さ2(mm)  材質2\n");
    for (std::size_t k = 0; k < p.rows.size(); ++k) {
      const PileRow& r = p.rows[k];
      // Skipped piles keep their number: if the first and third piles are jointed, the rows read 1
      // and 3.
      if (!is_joint_pile(p, r)) continue;
      out.put(" %2d           %7.2lf    %7.1lf  %s\n", static_cast<int>(k + 1), r.thickness_change,
              r.thickness2, material_text(r.material2));
    }
    out.put("\n");
  }
  // The bearing values that the construction method uses.
  const char* header = nullptr;
  if (p.installation == 1) {
    header = " NO 杭先端位置でのN値  杭先端から4BまでのN値\n";
  } else if (p.installation == 2 && p.bored_tip == 1) {
    header = " NO a:換算根入れ/杭径  N:先端地盤平均N値\n";
  } else if (p.installation == 2 && (p.bored_tip == 2 || p.bored_tip == 3)) {
    header = " NO N:杭先端位置でのN値\n";
  } else if (p.installation == 2 && p.bored_tip == 5) {
    header = " NO  qu:一軸圧縮強度\n";
  } else if (p.installation == 3) {
    header = " NO η:開端杭の閉塞効力    N:先端抵抗N値\n";
  }
  // The page is already closed at this point, since the table before has written its empty line.
  if (header == nullptr) return;
  out.put("［支持力］\n");
  out.put(header);
  for (std::size_t k = 0; k < p.rows.size(); ++k) {
    const PileRow& r = p.rows[k];
    const int row = static_cast<int>(k + 1);
    // These branches repeat the choice made for the header. Once installations 1 and 3 are
    // handled, just installation 2 with tip method 1, 2, 3 or 5 is left, and the last branch is 5.
    // A new header needs a branch here too, or its rows would print qu.
    if (p.installation == 1) {
      out.put(" %2d  %16.2lf       %16.2lf\n", row, r.bearing_n[0], r.bearing_n[1]);
    } else if (p.installation == 3) {
      out.put(" %2d    %16.2lf %16.2lf\n", row, r.eta, r.tip_resistance_n);
    } else if (p.bored_tip == 1) {
      out.put(" %2d  %16.2lf   %16.2lf\n", row, r.a, r.bearing_n[2]);
    } else if (p.bored_tip == 2 || p.bored_tip == 3) {
      // Each tip method has its own slot in bearing_n: method 2 reads index 3 and method 3 reads
      // index 4. Index 2 belongs to tip method 1, and indices 0 and 1 to driven piles.
      out.put(" %2d    %16.2lf\n", row, r.bearing_n[p.bored_tip == 2 ? 3 : 4]);
    } else {
      out.put(" %2d %16.2lf\n", row, r.qu);
    }
  }
  out.put("\n");
}

// Writes the coefficients of limit state design and is left out for the allowable stress method.
// The page label "16a" does not affect the numbering, because forms are counted by their position.
void write_joint_conditions_1(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  if (in.basic.joint_design_method == 1) return;
  out.put("@-16a\n");
  out.put("【杭条件-結合条件１】\n\n");
  out.put(" ◎ 検討SW\n");
  // The order of these captions is the order of limit_checks and also of the four gamma_b values
  // printed below.
  const char* checks[4] = {"  ◇ 押し抜き／引き抜きせん断  ", "  ◇ 押し込み／引き抜き力      ",
                           "  ◇ 曲げモーメント            ", "  ◇ 水平方向押し抜きせん断    "};
  for (std::size_t k = 0; k < 4; ++k) {
    out.put(checks[k]);
    out.put(p.limit_checks[k] == 1 ? "[検討する]\n" : "[検討しない]\n");
  }
  out.put(" ◎ 部材係数(γb)\n");
  out.put("  ◇ 押し抜き／引き抜きせん断  %16.2lf\n", p.gamma_b[0]);
  out.put("  ◇ 押し込み／引き抜き力      %16.2lf\n", p.gamma_b[1]);
  out.put("  ◇ 曲げモーメント            %16.2lf\n", p.gamma_b[2]);
  out.put("  ◇ 水平方向押し抜きせん断    %16.2lf\n", p.gamma_b[3]);
  out.put(" ◎ 材料係数(γm)              %16.2lf\n", p.gamma_m);
  out.put(" ◎ 構造物係数(γi)\n");
  out.put("  ◇ 常  時                    %16.2lf\n", p.gamma_i[0]);
  if (two_cases(in)) out.put("  ◇ 地震時                    %16.2lf\n", p.gamma_i[1]);
  // Most loads have two factors, the second under the bracketed heading. The seismic and
  // accidental loads have one, so their second column stays blank.
  out.put(" ◎ 荷重係数(γf)                          γf            (γf)\n");
  const auto& f = p.gamma_f;
  out.put("  ◇ 土圧(H)･水圧,矢板反力     %16.2lf%16.2lf\n", f[0][0], f[0][1]);
  out.put("  ◇ 土圧(V),棚重量            %16.2lf%16.2lf\n", f[1][0], f[1][1]);
  out.put("  ◇ 上載荷重                  %16.2lf%16.2lf\n", f[2][0], f[2][1]);
  out.put("  ◇ 地震時慣性力,動水圧       %16.2lf\n", f[3][0]);
  out.put("  ◇ その他荷重(偶発荷重)      %16.2lf\n", f[4][0]);
  out.put("  ◇ その他荷重(変動荷重)      %16.2lf%16.2lf\n", f[5][0], f[5][1]);
  out.put("  ◇ その他荷重(永久荷重)      %16.2lf%16.2lf\n", f[6][0], f[6][1]);
  // Index 0 is the normal case and 1 the earthquake case, in the force lists as in the load kinds,
  // so both arguments of a call must use the same index.
  const auto& forces = in.forces.forces;
  if (!forces[0].empty()) {
    out.put(" ◎ その他の荷重荷重種別\n");
    load_kind_table(out, "  ◇ [常  時]\n", forces[0], in.forces.load_kind[0]);
  }
  if (two_cases(in) && !forces[1].empty()) {
    out.put(" ◎ その他の荷重荷重種別\n");
    load_kind_table(out, "  ◇ [地震時]\n", forces[1], in.forces.load_kind[1]);
  }
  out.put("\n");
}

// Writes the connection table of steel pipe piles in one of two forms. The allowable stress method
// adds the horizontal punching check; limit state design adds the reinforcement ratios and is
// headed as part 2, after the page of write_joint_conditions_1.
void write_joint_conditions(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  if (p.kind != 4) return;
  out.put("@-17\n");
  int row = 0;
  if (in.basic.joint_design_method == 1) {
    out.put("【杭条件-結合条件】\n\n");
    out.put(" NO    埋込長(m)    押込み有効厚(m)    引抜き有効厚(m)\n");
    for (const PileRow& r : p.rows) {
      out.put(" %2d    %9.2lf    %15.2lf    %15.2lf\n", ++row, r.embed_length, r.push_depth,
              r.pull_depth);
    }
    out.put("\n");
    out.put(" ◎ 水平方向押抜き\n");
    out.put("    せん断応力計算            ");
    out.put(p.punching_check == 1 ? "計算する\n" : "計算しない\n");
  } else {
    out.put("【杭条件-結合条件２】\n\n");
    out.put(" NO    埋込長(m)    押込み有効厚(m)    鉄筋比    引抜き有効厚(m)    鉄筋比\n");
    for (const PileRow& r : p.rows) {
      // The ratios have six decimals because they are small: 0.0125 prints as 0.012500, while two
      // decimals would leave 0.01.
      out.put(" %2d    %9.2lf    %15.2lf %9.6lf    %15.2lf %9.6lf\n", ++row, r.embed_length,
              r.push_depth, r.push_ratio, r.pull_depth, r.pull_ratio);
    }
  }
  out.put("\n");
}

// H-section piles are kept in a list of their own, apart from the pipe piles, and their page is
// written for kind 8 alone.
void write_h_section_piles(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  if (p.kind != 8) return;
  out.put("@-18\n");
  out.put("【杭条件-H形鋼杭】\n\n");
  out.put(" NO    距離(m)    杭長(m)   高さ(mm)     幅(mm)   ｳｴﾌﾞ長さ  ﾌﾗﾝｼﾞ長さ 傾斜角(度)\n");
  int row = 0;
  for (const HPileRow& r : p.h_rows) {
    out.put(" %2d    %7.2lf    %7.2lf    %7.1lf    %7.1lf    %7.1lf    %7.1lf    %7.1lf\n", ++row,
            r.distance, r.length, r.height, r.width, r.web, r.flange, r.batter);
  }
  out.put("\n");
}

// Arbitrary piles are described by their moment of inertia instead of dimensions, and come from a
// third list used for kind 9.
void write_arbitrary_piles(PageText& out, const ProjectInputs& in) {
  const PileConditions& p = in.piles;
  if (p.kind != 9) return;
  out.put("@-19\n");
  out.put("【杭条件-任意杭】\n\n");
  out.put(" NO    距離(m)    杭長(m)   断面二次ﾓｰﾒﾝﾄ(cm$U4$Z) 傾斜角(度)\n");
  int row = 0;
  for (const ArbitraryPileRow& r : p.arbitrary_rows) {
    out.put(" %2d    %7.2lf    %7.2lf    %17.0lf    %7.1lf\n", ++row, r.distance, r.length,
            r.inertia, r.batter);
  }
  out.put("\n");
}

// Writes the soil layers of the active side with legend and coefficients. The last line says
// whether the piles have soil tables of their own; write_checklist_pages adds that page when the
// switch is 1.
void write_active_soil(PageText& out, const ProjectInputs& in) {
  const SoilConditions& s = in.soil;
  out.put("@-20\n");
  out.put("【土質定数(主働側)】\n\n");
  soil_header(out);
  soil_rows(out, s.active, "%6.3lf  ");
  soil_legend(out);
  out.put(" ◎ 地盤反力係数の推定に用いる係数α\n");
  out.put("  ◇ 常  時                    %16.0lf\n", s.alpha[0]);
  if (two_cases(in)) out.put("  ◇ 地震時                    %16.0lf\n", s.alpha[1]);
  out.put("\n");
  out.put(" ◎ 杭毎の土質定数            ");
  out.put(s.per_pile_used == 0 ? "設定しない\n" : "設定する\n");
  out.put("\n");
}

// Uses the same rule for φ as the active side, but has no columns for skin friction, N, K value or
// E0. Instead one subgrade reaction for the whole side follows the table.
void write_passive_soil(PageText& out, const ProjectInputs& in) {
  const SoilConditions& s = in.soil;
  out.put("@-21\n");
  out.put("【土質定数(受働側)】\n\n");
  out.put(" NO  標  高    γ      γt    φ　　  C0         K\n");
  out.put("       (m)  (kN/m$U3$Z) (kN/m$U3$Z)  (度)  (kN/m$U2$Z)\n");
  int row = 0;
  for (const SoilLayer& l : s.passive) {
    out.put(" %2d  ", ++row);
    out.put("%6.2lf  ", l.level);
    out.put("%6.3lf  ", l.gamma);
    out.put("%6.3lf  ", l.gamma_t);
    out.put("%4.1lf  ", l.phi);
    if (l.phi > 0) {
      out.put("────  ");
      // K is the last column on this page, so its dashes also have to end the line.
      out.put("────\n");
    } else {
      out.put("%8.3lf  ", l.c0);
      out.put("%8.3lf\n", l.k);
    }
  }
  out.put("\n");
  out.put(" ◎ 地盤反力係数(kN/m$U3$Z)       %16.1lf\n", s.passive_subgrade);
  out.put("\n");
}

void write_pile_soil(PageText& out, const ProjectInputs& in) {
  out.put("@-22\n");
  out.put("【土質定数(杭計算用)】\n\n");
  // Prints just the rows for which there is both a pile and a table: three piles with five tables
  // give three. This also keeps the index within the table list.
  const std::size_t rows = std::min(in.piles.rows.size(), in.soil.per_pile.size());
  for (std::size_t i = 0; i < rows; ++i) {
    out.put(" [第%2d列]\n", static_cast<int>(i + 1));
    soil_header(out);
    soil_rows(out, in.soil.per_pile[i], "%6.2lf  ");
    out.put("\n");
  }
  soil_legend(out);
}

namespace {

// Cuts a CP932 text into lines of at most `columns` columns, never inside a double-byte
// character (a lead byte 0x81-0x9F or 0xE0-0xFC takes two columns with its trail byte) nor
// inside a word or number of single-byte characters, and never so that a line begins with a
// closing bracket or a stop: those stay at the end of the line before, past the columns.
// The spaces stay where they stand, so that the lines joined again are the text.
std::vector<std::string> wrap_cp932(const std::string& text, std::size_t columns) {
  // Takes an unsigned byte because plain char may be signed, and a byte such as 0x81 would then be
  // negative and miss both ranges.
  auto is_lead = [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
  // The text in units: a double-byte character, a space, or a run of other single bytes.
  std::vector<std::string> units;
  // If the text ends in a lead byte without its partner, substr returns the one byte that is left
  // and the index moves past the end, so the loop still stops.
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = is_lead(b) ? 2 : 1;
    if (!is_lead(b) && b != ' ') {
      while (i + n < text.size() && text[i + n] != ' ' &&
             !is_lead(static_cast<unsigned char>(text[i + n]))) {
        ++n;
      }
    }
    units.push_back(text.substr(i, n));
    i += n;
  }
  // The marks are converted because they are compared with the text byte by byte.
  const std::string closing[] = {")", "]", ",", ".", platform::to_cp932("）"),
                                 platform::to_cp932("」"), platform::to_cp932("』"),
                                 platform::to_cp932("］"), platform::to_cp932("、"),
                                 platform::to_cp932("。"), platform::to_cp932("，"),
                                 platform::to_cp932("．")};
  // Tests how the unit begins, so a run of single bytes such as ")," also counts. A unit starts on
  // a whole character, so a match cannot begin at the second byte of one.
  auto may_not_begin = [&](const std::string& u) {
    for (const std::string& c : closing) {
      if (u.compare(0, c.size(), c) == 0) return true;
    }
    return false;
  };
  // Starts with one empty line, so the result has a first line even for an empty text, and
  // write_design_warnings may call front() without a test.
  std::vector<std::string> lines(1);
  for (const std::string& u : units) {
    std::string& line = lines.back();
    if (line.size() + u.size() <= columns || u == " " || (!line.empty() && may_not_begin(u))) {
      line += u;
      continue;
    }
    // Adding a line may move the vector's storage and leave the reference "line" dangling, which
    // is why the code after this uses lines.back().
    if (!line.empty()) lines.emplace_back();
    // A word longer than a whole line is cut where the line ends.
    for (std::size_t k = 0; k < u.size(); k += columns) {
      if (k > 0) lines.emplace_back();
      lines.back() += u.substr(k, columns);
    }
  }
  return lines;
}

}  // namespace

// Writes no page for an empty list. The checklist run tests the same list to decide whether the
// last form gets a page of its own, so both must see the same warnings.
void write_design_warnings(PageText& out, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  out.put("@-23\n");
  out.put("【計算前チェックの警告】\n\n");
  out.put(" 計算の前のチェックで次の警告が表示されました.\n\n");
  int k = 0;
  for (const std::string& w : warnings) {
    // Numbered " (%2d) " and wrapped under its own text, within the page's 92 columns.
    const auto lines = wrap_cp932(platform::to_cp932(w), 80);
    // The number with its brackets and spaces takes six columns, as does the indent of the
    // continuation lines. With 80 columns of text that makes 86, which leaves six for closing
    // marks that hang over the end.
    out.put(" (%2d) %s\n", ++k, report::Cp932Text{lines.front()});
    for (std::size_t i = 1; i < lines.size(); ++i) {
      out.put("      %s\n", report::Cp932Text{lines[i]});
    }
  }
  out.put("\n");
}

// The order of these calls is the order of the printed pages, as forms are numbered by position. A
// writer that skips its page moves all later ones up, so no other code can count on a fixed form
// number for a page.
void write_checklist_pages(PageText& out, const ProjectInputs& in,
                           const std::filesystem::path& folder) {
  write_basic_conditions_1(out, in);
  write_basic_conditions_2(out, in);
  write_seismic_conditions(out, in);
  write_other_forces(out, in);
  write_structure_points(out, in);
  write_structure_segments(out, in);
  // Without blocks there is no block page and no block heading either, as the heading is written
  // with position 0.
  for (std::size_t p = 0; p < in.structure.blocks.size(); ++p) {
    write_structure_block(out, in, static_cast<int>(p));
  }
  write_check_points(out, in);
  write_sheet_pile_method(out, in);
  write_sheet_pile_conditions(out, in);
  write_selected_sections(out, in, folder);
  write_steel_pipe_sheet_piles(out, in);
  write_tie_member(out, in, folder);
  write_pile_method(out, in);
  write_pile_bearing(out, in);
  write_steel_pipe_piles(out, in);
  write_joint_conditions_1(out, in);
  write_joint_conditions(out, in);
  write_h_section_piles(out, in);
  write_arbitrary_piles(out, in);
  write_active_soil(out, in);
  write_passive_soil(out, in);
  // write_pile_soil has no test of its own for this switch, so the condition has to stand here.
  if (in.soil.per_pile_used == 1) write_pile_soil(out, in);
}

}  // namespace krq::checklist
