/*
 * Builds the page text of the design-conditions chapter from the project inputs. The entry point
 * at the end calls one writer per group in print order, and they all append to the same PageText.
 * A group opens with a mark line such as "@-9", whose number is fixed, while the heading numbers
 * from the allowable stresses on come from a shared counter. The seismic writer sets that counter,
 * so it has to run before the groups that print and advance it. The helpers at the top supply the
 * stress lines, using preset values where the project gives none.
 */
#include <string>

#include "krq/design_conditions/design_conditions.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::design_conditions {

namespace {

// Allowable stresses (N/mm2) of the materials when the project gives none.
constexpr double seismic_increase = 1.5;

// One member line of the allowable-stress group. Names are padded to their column as CP932
// bytes by the formatter.
void member_line(PageText& out, const ProjectInputs& in, bool wide_name, const char* name,
                 double normal, double seismic) {
  const bool one_case = in.basic.case_count == 1;
  // Both name widths lead to the same value column: 4 + 32 + 4 and 4 + 22 + 14 both put 40 columns
  // before the first value. With one case the padding grows to 18 and 28, so the single value
  // starts after 54 columns in either layout. A change to one format string has to be matched in
  // the others.
  if (wide_name) {
    if (one_case) out.put("    %32s                  %6.1lf N/mm$U2$Z\n", name, normal);
    else out.put("    %32s    %6.1lf N/mm$U2$Z  %6.1lf N/mm$U2$Z\n", name, normal, seismic);
  } else {
    if (one_case) out.put("    %22s                            %6.1lf N/mm$U2$Z\n", name, normal);
    else out.put("    %22s              %6.1lf N/mm$U2$Z  %6.1lf N/mm$U2$Z\n", name, normal, seismic);
  }
}

// Kind 4 is the pipe sheet pile and takes its steel from pipe_material; every other kind reads
// material. In both branches a code other than 1 selects the stronger steel, so an unset code
// prints as SKY490 or SY390.
void sheet_pile_line(PageText& out, const ProjectInputs& in) {
  const auto& s = in.sheet_pile;
  const char* name;
  double normal;
  if (s.kind == 4) {
    const bool sky400 = s.pipe_material == 1;
    name = sky400 ? " 鋼管矢板 (SKY400)    " : " 鋼管矢板 (SKY490)    ";
    normal = sky400 ? 140.0 : 185.0;
  } else {
    const bool sy295 = s.material == 1;
    name = sy295 ? " 鋼 矢 板 (SY295)     " : " 鋼 矢 板 (SY390)     ";
    normal = sy295 ? 180.0 : 235.0;
  }
  // Derived from the preset before the project's own values are looked at, for example 140.0 * 1.5
  // = 210.0 for SKY400. The two values are then replaced independently: a given normal stress of
  // 160 with no seismic one prints 160.0 and 210.0.
  double seismic = normal * seismic_increase;
  // A given allowable below 0.1 N/mm2 is taken as not given.
  if (s.allowable_stress[0] > 0.1) normal = s.allowable_stress[0];
  if (s.allowable_stress[1] > 0.1) seismic = s.allowable_stress[1];
  member_line(out, in, false, name, normal, seismic);
}

// Kinds 2 to 4 print a name only, without a stress. Every other kind is treated as a tie rod and
// goes by its steel.
void tie_member_lines(PageText& out, const ProjectInputs& in) {
  const auto& t = in.tie;
  if (t.kind == 2 || t.kind == 3 || t.kind == 4) {
    static const char* const names[] = {"タイブル                        ",
                                        "タイケーブル                    ",
                                        "タイロープ                      "};
    // The kind test above keeps the index within 0 to 2. A further kind needs both a new name here
    // and a new term in that test.
    out.put("    %32s\n", names[t.kind - 2]);
    return;
  }
  auto rod = [&](const char* name, double normal) {
    member_line(out, in, true, name, normal, frame::round_decimal(normal * seismic_increase, 0.0));
  };
  // Steels 1 and 2 print two lines, one per diameter range, whatever the diameter of the project's
  // rod. The second name is blank up to its range, so that it reads as a continuation of the
  // first. Codes outside 1 to 5, zero included, fall to the 740 steel.
  switch (t.rod_steel) {
    case 1:
      rod("タイロッド(SS400)     [φ≦40mm]", 94.0);
      rod("                      [40mm＜φ]", 86.0);
      break;
    case 2:
      rod("タイロッド(SS490)     [φ≦40mm]", 110.0);
      rod("                      [40mm＜φ]", 102.0);
      break;
    case 3: rod("タイロッド(高張力鋼490)         ", 130.0); break;
    case 4: rod("タイロッド(高張力鋼590)         ", 156.0); break;
    case 5: rod("タイロッド(高張力鋼690)         ", 176.0); break;
    default: rod("タイロッド(高張力鋼740)         ", 216.0); break;
  }
}

// Pipe piles (kind 4) list the steels found in their rows, while the other kinds print exactly one
// line.
void pile_lines(PageText& out, const ProjectInputs& in) {
  const auto& p = in.piles;
  if (p.kind == 4) {
    bool skk400 = false, skk490 = false;
    auto note = [&](int material) {
      if (material == 1) skk400 = true;
      if (material == 2) skk490 = true;
    };
    for (const auto& row : p.rows) {
      note(row.material1);
      // The second material exists only below a thickness change, and the design-standard
      // method takes the pile as one section.
      if (row.thickness_change != 0.0 && p.method != 1) note(row.material2);
    }
    // Each steel is listed once however many rows use it, and the labels 材1 and 材2 appear only
    // when both occur. Rows with neither code 1 nor 2 leave the group without a pile line.
    if (skk400 && skk490) {
      member_line(out, in, false, " 杭    材1(SKK400)    ", 140.0, 210.0);
      member_line(out, in, false, " 杭    材2(SKK490)    ", 185.0, 277.5);
    } else if (skk400) {
      member_line(out, in, false, " 杭    材 (SKK400)    ", 140.0, 210.0);
    } else if (skk490) {
      member_line(out, in, false, " 杭    材 (SKK490)    ", 185.0, 277.5);
    }
    return;
  }
  const bool h_section = p.kind == 8;
  const bool shk400 = p.h_material == 1;
  const char* name = !h_section ? " 任 意 杭             "
                     : shk400   ? " 杭    材 (SHK400)    "
                                : " 杭    材 (SHK490)    ";
  // A pile that is neither pipe nor H section has no preset, so it prints 0.0 unless the project
  // gives its stresses. Here any given value above zero counts, unlike the 0.1 limit used for
  // sheet piles.
  double normal = !h_section ? 0.0 : shk400 ? 140.0 : 185.0;
  double seismic = normal * seismic_increase;
  if (p.given_allowable[0] > 0) normal = p.given_allowable[0];
  if (p.given_allowable[1] > 0) seismic = p.given_allowable[1];
  member_line(out, in, false, name, normal, seismic);
}

}  // namespace

void write_shape_group(PageText& out, const ProjectInputs& in) {
  const auto& b = in.basic;
  out.put("@-2\n");
  out.put(" 1-1.形状寸法\n");
  out.put("    地表面の天端高                                   %7.2lf m\n", b.ground_top);
  out.put("    棚天端高                                         %7.2lf m\n", b.deck_top);
  out.put("    棚版の底面高                                     %7.2lf m\n", b.deck_bottom);
  out.put("    棚版の底面幅                                     %7.2lf m\n", b.deck_width);
  out.put("    矢板の天端高                                     %7.2lf m\n", b.sheet_pile_top);
  out.put("    矢板前面の海底面の高さ                           %7.2lf m\n", b.seabed_level);
  out.put("    矢板前面の海底面の傾き                           %6.1lf  度\n", b.seabed_slope);
  out.put("\n");
}

void write_tide_group(PageText& out, const ProjectInputs& in) {
  out.put("@-3\n");
  out.put(" 1-2.設計潮位\n");
  out.put("    Ｈ．Ｗ．Ｌ     （Ｈ．Ｗ．Ｏ．Ｓ．Ｔ）            %7.2lf m\n", in.basic.hwl);
  out.put("    Ｌ．Ｗ．Ｌ     （Ｌ．Ｗ．Ｏ．Ｓ．Ｔ）            %7.2lf m\n", in.basic.lwl);
  out.put("\n");
}

void write_residual_water_group(PageText& out, const ProjectInputs& in) {
  out.put("@-4\n");
  out.put(" 1-3.残留水位      （Ｒ．Ｗ．Ｌ）                    %7.2lf m\n", in.basic.rwl);
  out.put("\n");
}

void write_cohesion_datum_group(PageText& out, const ProjectInputs& in) {
  out.put("@-5\n");
  out.put(" 1-4.粘着基準線    （Ｃ．Ｄ．Ｌ）                    %7.2lf m\n",
          in.basic.cohesion_datum);
  out.put("\n");
}

void write_surcharge_group(PageText& out, const ProjectInputs& in) {
  out.put("@-6\n");
  out.put(" 1-5.上載荷重\n");
  out.put("                                            常  時   %7.3lf kN/m$U2$Z\n",
          in.basic.surcharge[0]);
  // The second surcharge belongs to the earthquake case and is printed only when the project has
  // two cases.
  if (in.basic.case_count == 2) {
    out.put("                                            地震時   %7.3lf kN/m$U2$Z\n",
            in.basic.surcharge[1]);
  }
  out.put("\n");
}

void write_water_weight_group(PageText& out, const ProjectInputs& in) {
  out.put("@-7\n");
  out.put(" 1-6.水の単位体積重量                                %7.2lf kN/m$U3$Z\n",
          in.basic.water_unit_weight);
  out.put("\n");
}

// Sets the counter for the headings that follow. With one case the group is left out, mark
// included, and the next heading becomes 1-7; with two cases this group takes 1-7 itself and the
// next is 1-8.
void write_seismic_group(PageText& out, const ProjectInputs& in, int& counter) {
  const auto& b = in.basic;
  counter = 7;
  if (b.case_count != 2) return;
  out.put("@-8\n");
  if (b.design_standard == 1 && b.seismic_coef_mode == 1) {
    // The product is printed as computed; the coefficient used is the project's, rounded
    // by its own rule when it was entered.
    const double product = b.region_coef * b.ground_coef * b.importance_coef;
    // The sample project prints 0.15 x 1.00 x 1.00 = 0.150 = 0.15: the product to three decimals,
    // then the project's own coefficient to two.
    out.put(" 1-7.設計震度        %5.2lf x %5.2lf x %5.2lf = %6.3lf = %5.2lf\n", b.region_coef,
            b.ground_coef, b.importance_coef, product, b.design_seismic_coef);
  } else {
    out.put(" 1-7.設計震度                                          %5.2lf\n",
            b.design_seismic_coef);
  }
  out.put("\n");
  counter = 8;
}

void write_allowable_stress_group(PageText& out, const ProjectInputs& in, int& counter) {
  out.put("@-9\n");
  out.put(" 1-%d.許容応力度\n", counter++);
  if (in.basic.case_count == 1) {
    out.put("                                                   　   　常　時\n");
  } else {
    out.put("                                             常　時　   　地震時\n");
  }
  sheet_pile_line(out, in);
  member_line(out, in, false, " 一般鋼材 (SS400)     ", 140.0, 210.0);
  tie_member_lines(out, in);
  pile_lines(out, in);
  out.put("\n");
}

// The mark and the closing blank line are written even when nothing corrodes. The heading is not,
// and the counter then stays put, so the embedment group takes the number this group would have
// had.
void write_corrosion_group(PageText& out, const ProjectInputs& in, int& counter) {
  out.put("@-10\n");
  bool heading = false;
  auto head = [&] {
    if (heading) return;
    out.put(" 1-%d.腐食しろ\n\n", counter++);
    heading = true;
  };
  // Rounding happens before formatting, so the printed result follows round_decimal and not the
  // formatter's own rounding.
  auto allowance = [](double c) { return frame::round_decimal(c, 2.0); };
  const auto& s = in.sheet_pile;
  // One positive rate is enough to print both faces; the other then shows a zero allowance. At
  // 0.040 mm a year, 50 years give 2.00 mm.
  if (s.corrosion_sea > 0 || s.corrosion_land > 0) {
    head();
    const int years = s.service_years;
    if (s.kind == 4) {
      out.put("     鋼管矢板   （海側）       %6.3lf mm/年 x%3d 年 = %5.2lf  mm\n", s.corrosion_sea,
              years, allowance(years * s.corrosion_sea));
    } else {
      out.put("     鋼 矢 板   （海側）       %6.3lf mm/年 x%3d 年 = %5.2lf  mm\n", s.corrosion_sea,
              years, allowance(years * s.corrosion_sea));
    }
    out.put("                （陸側）       %6.3lf mm/年 x%3d 年 = %5.2lf  mm\n", s.corrosion_land,
            years, allowance(years * s.corrosion_land));
  }
  // Tie rods and wales lose thickness on both faces.
  const auto& t = in.tie;
  // Only kind 1 has this line; the wale line below depends on its rate alone. Two faces at 0.030
  // mm over 50 years give 3.00 mm.
  if (t.kind == 1 && t.tie_corrosion > 0) {
    head();
    out.put("    タイロッド             2 x %6.3lf mm/年 x%3d 年 = %5.2lf  mm\n", t.tie_corrosion,
            t.tie_years, allowance(2 * t.tie_corrosion * t.tie_years));
  }
  if (t.wale_corrosion > 0) {
    head();
    out.put("     腹おこし              2 x %6.3lf mm/年 x%3d 年 = %5.2lf  mm\n", t.wale_corrosion,
            t.wale_years, allowance(2 * t.wale_corrosion * t.wale_years));
  }
  const auto& p = in.piles;
  if (p.corrosion_rate > 0 && p.kind != 9) {
    head();
    out.put("     杭    材              2 x %6.3lf mm/年 x%3d 年 = %5.2lf  mm\n", p.corrosion_rate,
            p.service_years, allowance(2 * p.corrosion_rate * p.service_years));
  }
  out.put("\n");
}

void write_embedment_group(PageText& out, const ProjectInputs& in, int& counter) {
  const auto& s = in.sheet_pile;
  const bool two_cases = in.basic.case_count == 2;
  // A factor below 0.001 counts as not given and yields to the preset.
  auto factor = [](double given, double preset) { return given >= 0.001 ? given : preset; };
  out.put("@-11\n");
  // Methods 1 and 3 print a safety factor, the others a multiple of the computed embedment length.
  // The normal-case preset for the first form depends on the soil, 1.5 for fes_soil 1 and 1.2
  // otherwise; the remaining presets are all 1.2.
  if (s.method == 1 || s.method == 3) {
    out.put(" 1-%d.矢板の根入れ安全率\n", counter++);
    out.put("                            （常　時）                %3.1lf倍\n",
            factor(s.fes_safety[0], s.fes_soil == 1 ? 1.5 : 1.2));
    if (two_cases) {
      out.put("                            （地震時）                %3.1lf倍\n",
              factor(s.fes_safety[1], 1.2));
    }
  } else {
    out.put(" 1-%d.矢板の根入れ長（たわみ曲線法）\n", counter++);
    out.put("                            （常　時）  計算根入れ長の%3.1lf倍\n",
            factor(s.deflection_safety[0], 1.2));
    if (two_cases) {
      out.put("                            （地震時）  計算根入れ長の%3.1lf倍\n",
              factor(s.deflection_safety[1], 1.2));
    }
  }
}

// The calls stand in print order, and the forms are cut from the text in that same order. The
// starting zero is never printed, because write_seismic_group overwrites it in both of its paths.
void write_design_condition_groups(PageText& out, const ProjectInputs& in) {
  out.put("@-1\n");
  out.put("1.設計条件\n");
  out.put("\n");
  int counter = 0;
  write_shape_group(out, in);
  write_tide_group(out, in);
  write_residual_water_group(out, in);
  write_cohesion_datum_group(out, in);
  write_surcharge_group(out, in);
  write_water_weight_group(out, in);
  write_seismic_group(out, in, counter);
  write_allowable_stress_group(out, in, counter);
  write_corrosion_group(out, in, counter);
  write_embedment_group(out, in, counter);
}

}  // namespace krq::design_conditions
