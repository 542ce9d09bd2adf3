#include "krq/tie_member/job.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "krq/embedment/neire_dat.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/tie_member/inputs.hpp"
#include "krq/tie_member/outputs.hpp"
#include "krq/tie_member/sizing.hpp"

namespace krq::tie_member {

namespace {

namespace fs = std::filesystem;
using platform::c_format;

std::string create_error(const char* name) {
  return c_format("(ERROR)-出力ファイル(%s)が作成できません.", name);
}

// The depth at which the collapse line of case c starts.
double start_depth(const hikae_input& in, const embedment::neire_dat_case& block) {
  if (in.collapse_start == 1) return in.design_seabed_depth;
  if (in.sheet_pile_method == 1) return block.seabed.seabed_depth;
  const embedment::moment_diagram& d = block.diagram;
  const int k = d.spare;
  if (k < 0 || k >= static_cast<int>(d.points.size())) {
    frame::fail(c_format("(ERROR)-根入れデータファイル(NEIRE.DAT)の仮想海底面の行(%d)が"
                         "曲げモーメントデータ(0～%d)にありません.",
                         k, static_cast<int>(d.points.size()) - 1));
  }
  return d.points[k].depth;
}

}  // namespace

int run_anchorage_calc(const fs::path& folder) {
  // The output files of an earlier run go first, so that a run that stops, for whatever
  // reason, leaves none of them to be taken for its own; this run's are written whole at
  // its end.
  frame::remove_earlier_outputs(folder, {hikae_trl_file, hikae_sik_file, normal_collapse_file,
                                         seismic_collapse_file, reaction_file});
  frame::RunInfo& info = frame::run_info();
  frame::read_cal_data(info, folder);

  const hikae_input in = read_hikae_cal(platform::resolve_nocase(folder, hikae_cal_file));
  if (in.case_count != 1 && in.case_count != 2) {
    frame::fail(c_format("(ERROR)-控え工計算用ファイル(HIKAE.CAL)の検討ケース(%d)が正しくありません.",
                         in.case_count));
  }
  const bool two_cases = in.case_count == 2;

  output_file trl(hikae_trl_file, create_error(hikae_trl_file));
  output_file sik(hikae_sik_file, create_error(hikae_sik_file));
  const fs::path trl_path = platform::resolve_nocase(folder, hikae_trl_file);
  const fs::path sik_path = platform::resolve_nocase(folder, hikae_sik_file);
  write_hikae_sik_header(sik, in);

  const auto neire = embedment::read_neire_dat(platform::resolve_nocase(folder, embedment::neire_dat_name),
                                               in.case_count, in.sheet_pile_method == 1);
  double reaction[2] = {0, 0};
  for (int c = 0; c < in.case_count; ++c) {
    reaction[c] = neire[c].reaction.tie;
    if (!std::isfinite(reaction[c])) {
      frame::fail("(ERROR)-根入れデータファイル(NEIRE.DAT)の矢板反力が数値ではありません.");
    }
  }

  trial_table trials;
  if (in.tie_kind == 1) {
    const auto rods = read_tie_rod_catalogue(folder);
    const tie_rod_check rod = size_tie_rod(in, reaction, rods, trials);
    write_tie_rod_section(sik, rod, "$ タイロッド許容応力データ");
  } else {
    const auto members = read_other_tie_catalogue(folder, in.tie_kind);
    const other_tie_check tie = size_other_tie(in, reaction, members, trials);
    write_other_tie_section(sik, tie, "$ タイロッド以外許容応力データ");
  }

  // The wale carries the tie force per tie along the wall, l × R, whatever the tie's
  // inclination.
  double wale_force[2];
  for (int c = 0; c < 2; ++c) wale_force[c] = frame::round_decimal(in.load_width * reaction[c], 3);
  const auto wales = read_wale_catalogue(folder);
  const wale_check wale = size_wale(in, wale_force, wales, trials);
  write_wale_section(sik, wale, "$ 腹起こし許容応力データ");

  if (in.structure_type == 1) {
    const auto layers = read_tnzita(platform::resolve_nocase(folder, tnzita_file), in.case_count);
    std::vector<collapse_line> lines;
    for (int c = 0; c < in.case_count; ++c) {
      lines.push_back(trace_collapse_line(layers[c], start_depth(in, neire[c])));
    }
    // The stability and pile-reaction engines compute both cases whatever the project
    // holds: with the normal case alone the seismic file repeats the normal line, so that
    // no file of an earlier run is ever read in its place.
    const collapse_line& seismic = two_cases ? lines[1] : lines[0];
    output_file normal_out(normal_collapse_file,
                           c_format("(ERROR)-杭の突出長を求める為の座標の書き出しファイル(%s)がオープンできません.",
                                    normal_collapse_file));
    write_collapse_line(normal_out, lines[0]);
    normal_out.write(platform::resolve_nocase(folder, normal_collapse_file));
    output_file seismic_out(seismic_collapse_file,
                            c_format("(ERROR)-杭の突出長を求める為の座標の書き出しファイル(%s)がオープンできません.",
                                     seismic_collapse_file));
    write_collapse_line(seismic_out, seismic);
    seismic_out.write(platform::resolve_nocase(folder, seismic_collapse_file));

    output_file reactions(reaction_file, "(ERROR)-矢板反力用ファイル(YIT_HAN.DAT)がオープンできません.");
    write_reactions(reactions, reaction);
    reactions.write(platform::resolve_nocase(folder, reaction_file));
  }

  sik.write(sik_path);
  for (const std::string& l : trials.tie_lines) trl.line(l);
  for (const std::string& l : trials.wale_lines) trl.line(l);
  trl.write(trl_path);

  // Written back as read: the report programs print the embedment engine's start time.
  if (frame::write_cal_data(info, folder) != 0) {
    frame::fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が書き込めません.");
  }
  return 0;
}

}  // namespace krq::tie_member
