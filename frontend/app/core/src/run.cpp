#include "krq/core/run.hpp"

#include "krq/core/calc_input.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;

namespace krq::core {

RunResult run_calculation(const ProjectData& project, RunHooks& hooks,
                          const RunOptions& options) {
  RunResult result;
  const fs::path folder = fs::absolute(options.program_dir);
  auto at = [&](const char* name) { return platform::resolve_nocase(folder, name); };

  auto refuse = [&](std::string reason) {
    result.status = RunStatus::refused;
    result.reason = std::move(reason);
    return result;
  };
  // A file of the run that could not be written: the run ends, and a CAL_FILE.DAT of
  // this run (or of the last one, now out of step with the other files) is removed.
  auto file_failed = [&](const std::string& name, bool remove_cal_file,
                         const char* what = "が作成できません.") {
    result.status = RunStatus::file_failed;
    result.program = name;
    result.reason = "(ERROR)-ファイル(" + name + ")" + what;
    if (remove_cal_file) {
      std::error_code ec;
      if (auto cal = platform::find_nocase(folder, cal_file_name)) fs::remove(*cal, ec);
    }
    hooks.show_message({run_error_caption, result.reason, MessageIcon::error});
    return result;
  };

  if (CheckSlabBottom(project, hooks) != 0) return refuse(slab_bottom_text);
  hooks.store_current_screen();

  // Backups and the comparison with the snapshots of the last open or save.
  if (!hooks.write_project_file(at(inpdata_bak_name))) return file_failed(inpdata_bak_name, false);
  if (!hooks.write_added_sheet_piles(at(edt_kyt_bak_name))) return file_failed(edt_kyt_bak_name, false);
  if (!hooks.write_project_file(at(inpdata_chk_name))) return file_failed(inpdata_chk_name, false);
  if (!hooks.write_added_sheet_piles(at(edt_kyt_dat_name))) return file_failed(edt_kyt_dat_name, false);
  bool changed = text_files_differ(at(inpdata_chk_name), at(org_dat_name)) ||
                 text_files_differ(at(edt_kyt_dat_name), at(org_kyt_name)) ||
                 hooks.project_upgraded();
  if (changed && hooks.ask_save_changes()) hooks.save_project();

  std::string title = hooks.project_title();
  {
    auto refusals = run_refusals(project, title);
    if (!refusals.empty()) {
      hooks.show_message({check_caption, refusals.front(), MessageIcon::error});
      return refuse(refusals.front());
    }
  }
  if (!check_design(project, hooks)) return refuse(design_refusals(project).front());

  // The project as calculated: the input checklist and the design conditions print it,
  // and printing takes it as the mark of a finished calculation.
  if (!hooks.write_project_file(at(cal_file_name))) return file_failed(cal_file_name, true);
  if (!hooks.write_added_sheet_piles(at(kouyaita_name))) return file_failed(kouyaita_name, true);
  if (!write_run_info_file(folder, title, project.basic.jobName, options.clock())) {
    return file_failed(cal_data_inf_name, true);
  }
  std::string failed;
  if (!write_calc_inputs(project, folder, &failed)) return file_failed(failed, true);
  if (!platform::remove_by_extension_nocase(folder, ".PDT")) {
    return file_failed("*.PDT", true, "が削除できません.");
  }
  return run_engine_chain(folder, hooks, options.chain, options.programs);
}

}  // namespace krq::core
