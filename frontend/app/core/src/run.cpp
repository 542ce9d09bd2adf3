#include "krq/core/run.hpp"

#include "krq/core/calc_input.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;

namespace krq::core {

bool write_design_warnings(const ProjectData& project, const fs::path& program_dir) {
  const std::vector<std::string> warnings = design_warnings(project);
  platform::TextWriter out;
  out.line(std::to_string(warnings.size()));
  for (std::string w : warnings) {
    // One warning a line: a line break inside a text would split it.
    for (char& c : w) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    out.line(w);
  }
  return out.write(platform::resolve_nocase(program_dir, design_warnings_name));
}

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
  // A file of the run that could not be written: the run ends, and the project as
  // calculated of this run is removed with any CAL_FILE.DAT.
  auto file_failed = [&](const std::string& name, bool remove_cal_file,
                         const char* what = "が作成できません.") {
    result.status = RunStatus::file_failed;
    result.program = name;
    result.reason = "(ERROR)-ファイル(" + name + ")" + what;
    if (remove_cal_file) {
      std::error_code ec;
      for (const char* file : {cal_file_name, running_project_name}) {
        if (auto p = platform::find_nocase(folder, file)) fs::remove(*p, ec);
      }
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
  // Every problem of the project at once, before anything of the run is written.
  if (!check_before_run(project, title, hooks)) {
    const std::vector<std::string> found = run_refusals(project, title);
    return refuse(found.empty() ? std::string(warnings_stopped_text) : refusal_list_text(found));
  }

  // The run starts afresh: the mark of a finished calculation and every file the chain
  // will write again go first, so that nothing of an earlier run can pass as this one's.
  std::string failed;
  if (!remove_run_outputs(folder, failed)) return file_failed(failed, false, "が削除できません.");
  // The project as calculated: the input checklist and the design conditions print it.
  // It becomes CAL_FILE.DAT, the mark of a finished calculation, only at the chain's end.
  if (!hooks.write_project_file(at(running_project_name))) {
    return file_failed(running_project_name, true);
  }
  if (!hooks.write_added_sheet_piles(at(kouyaita_name))) return file_failed(kouyaita_name, true);
  if (!write_run_info_file(folder, title, project.basic.jobName, options.clock())) {
    return file_failed(cal_data_inf_name, true);
  }
  if (!write_calc_inputs(project, folder, &failed)) return file_failed(failed, true);
  if (!write_design_warnings(project, folder)) return file_failed(design_warnings_name, true);
  result = run_engine_chain(folder, hooks, options.chain, options.programs);
  if (!result.ok()) {
    std::error_code ec;
    if (auto p = platform::find_nocase(folder, running_project_name)) fs::remove(*p, ec);
    return result;
  }
  std::error_code ec;
  fs::rename(at(running_project_name), at(cal_file_name), ec);
  if (ec) {
    std::vector<std::string> started = std::move(result.started);
    file_failed(cal_file_name, true);
    result.started = std::move(started);
  }
  return result;
}

}  // namespace krq::core
