#include "krq/core/run_chain.hpp"

#include <algorithm>
#include <utility>

#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;

namespace krq::core {

std::string_view engine_job(std::string_view program) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> jobs = {{
      {"PARDOME", "入力データチェックリスト"},
      {"BRELUND", "土圧の計算"},
      {"NEIRE", "根入れの計算"},
      {"HIKAE", "タイ材・腹起し材の計算"},
      {"GOGAN", "上部工の安定計算"},
      {"ZEPHAL", "杭の反力の計算"},
      {"VORNIK", "土圧計算書"},
      {"FENDIX", "根入れ計算書"},
      {"TRASOK", "控え工計算書"},
      {"QUORAB", "安定計算書"},
      {"MOLVIT", "杭反力計算書"},
      {"LUMTEX", "設計条件書"},
      {"GASKOR", "計算結果一覧"},
  }};
  for (const auto& [name, job] : jobs)
    if (name == program) return job;
  return {};
}

std::string engine_progress_text(std::string_view program) {
  std::size_t step = 0;
  while (step < engine_chain.size() && engine_chain[step] != program) ++step;
  std::string text = "計算中";
  if (step < engine_chain.size()) {
    text += " (" + std::to_string(step + 1) + "/" + std::to_string(engine_chain.size()) + ")";
  }
  text += " " + std::string(program);
  const std::string_view job = engine_job(program);
  if (!job.empty()) text += ": " + std::string(job);
  return text;
}


namespace {

std::string upper_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string program_text(std::string_view program, const char* what) {
  return "(ERROR)-プログラム(" + std::string(program) + ")" + what;
}

// Hands every complete channel line to the window: box lines are answered, other lines
// are passed on as output.
void drain_channel(platform::ChildProcess& child, RunHooks& hooks, bool can_answer) {
  while (auto line = child.read_channel_line()) {
    if (auto box = platform::decode_box(*line)) {
      platform::BoxAnswer answer = hooks.answer_engine_box(*box);
      if (can_answer) child.write_channel_line(platform::answer_name(answer));
    } else {
      hooks.engine_output(*line);
    }
  }
}

}  // namespace

fs::path find_program(const fs::path& program_dir, std::string_view program) {
  if (auto p = platform::find_nocase(program_dir, program)) {
    if (fs::is_regular_file(*p)) return fs::absolute(*p);
  }
  std::string with_ext = std::string(program) + ".EXE";
  if (auto p = platform::find_nocase(program_dir, with_ext)) {
    if (fs::is_regular_file(*p)) return fs::absolute(*p);
  }
  return {};
}

RunResult run_engine_chain(const fs::path& program_dir, RunHooks& hooks,
                           const ChainOptions& options,
                           const std::vector<std::string_view>& chain) {
  RunResult result;
  const fs::path folder = fs::absolute(program_dir);

  // A stopped chain keeps nothing that claims a finished calculation.
  auto stop = [&](RunStatus status, std::string_view program, std::string reason,
                  bool show) {
    result.status = status;
    result.program = std::string(program);
    result.reason = reason;
    std::error_code ec;
    if (auto cal = platform::find_nocase(folder, cal_file_name)) fs::remove(*cal, ec);
    hooks.set_window_enabled(true);
    if (show) hooks.show_message({run_error_caption, reason, MessageIcon::error});
    return result;
  };

  hooks.set_window_enabled(false);
  for (std::string_view program : chain) {
    fs::path path = find_program(folder, program);
    if (path.empty()) {
      return stop(RunStatus::missing_program, program,
                  program_text(program, "が見つかりません."), true);
    }
    platform::ChildProcess child;
    platform::ProcessOptions popts;
    popts.working_dir = folder;
    popts.extra_env = options.engine_env;
    popts.box_channel = hooks.use_box_channel();
    hooks.program_started(program);
    if (!child.start(path, {}, popts)) {
      return stop(RunStatus::cannot_start, program,
                  program_text(program, "が起動できません.") + " " + child.error(), true);
    }
    result.started.emplace_back(program);
    while (!child.poll()) {
      if (popts.box_channel) drain_channel(child, hooks, true);
      hooks.wait_for_child(child);
    }
    if (popts.box_channel) drain_channel(child, hooks, false);
    const platform::ProcessOutcome& out = child.outcome();
    if (!out.exited_normally) {
      return stop(RunStatus::abnormal_end, program,
                  program_text(program, "が異常終了しました."), true);
    }
    if (out.exit_code != 0) {
      result.exit_code = out.exit_code;
      // Exit code 1 is an engine's own stop after its error box; any other code is not
      // one an engine gives, so the controller says what happened.
      bool own_stop = out.exit_code == 1;
      return stop(RunStatus::exit_code, program,
                  program_text(program, "が終了コード ") + std::to_string(out.exit_code) +
                      " で終了しました.",
                  !own_stop);
    }
  }
  hooks.set_window_enabled(true);
  return result;
}

bool text_files_differ(const fs::path& a, const fs::path& b) {
  auto la = platform::read_lines(a);
  auto lb = platform::read_lines(b);
  if (!la && !lb) return false;
  if (!la || !lb) return true;
  return *la != *lb;
}

bool remove_run_outputs(const fs::path& program_dir, std::string& failed) {
  // One listing of the folder finds every victim, in every case of its name. They go in
  // the order of the lists: CAL_FILE.DAT, the mark of a finished run, before anything else.
  // Whatever stands under an output's name goes, not only a regular file: a link (never
  // what it points to), a FIFO, an empty folder. Left in place, the next program would
  // meet it where it reads or writes that output.
  std::vector<std::vector<fs::path>> named(1 + run_output_names.size());
  std::vector<std::vector<fs::path>> by_extension(run_output_extensions.size());
  std::vector<fs::path> forms;
  std::error_code ec;
  for (fs::directory_iterator it(program_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = upper_ascii(it->path().filename().string());
    if (name == cal_file_name) {
      named[0].push_back(it->path());
      continue;
    }
    const auto n = std::find(run_output_names.begin(), run_output_names.end(), name);
    if (n != run_output_names.end()) {
      named[1 + static_cast<std::size_t>(n - run_output_names.begin())].push_back(it->path());
      continue;
    }
    const std::string ext = upper_ascii(it->path().extension().string());
    const auto e = std::find(run_output_extensions.begin(), run_output_extensions.end(), ext);
    if (e != run_output_extensions.end()) {
      by_extension[static_cast<std::size_t>(e - run_output_extensions.begin())].push_back(it->path());
    } else if (ext == ".PFM") {
      for (std::string_view prefix : generated_form_prefixes) {
        if (name.rfind(prefix, 0) == 0) forms.push_back(it->path());
      }
    }
  }
  if (ec) {
    failed = "*" + std::string(run_output_extensions[0]);
    return false;
  }
  // What the folder's lists of this process still hold of the removed names is stale.
  platform::forget_folder_listings();
  // The name itself is removed (unlink, or rmdir for a folder): a folder that holds files
  // is not emptied, and the run is refused naming it.
  // A fixed name is named as the system spells it, any other as it stands in the folder.
  auto remove_all_of = [&](const std::vector<fs::path>& victims, bool fixed = false) {
    for (const fs::path& p : victims) {
      std::error_code rec;
      fs::remove(p, rec);  // a name gone since the listing is no failure
      if (rec) {
        failed = fixed ? upper_ascii(p.filename().string()) : p.filename().string();
        return false;
      }
    }
    return true;
  };
  for (const auto& victims : named) {
    if (!remove_all_of(victims, true)) return false;
  }
  for (const auto& victims : by_extension) {
    if (!remove_all_of(victims)) return false;
  }
  return remove_all_of(forms);
}

namespace {

// A regular file with something in it: an empty one was truncated, not written.
bool written_file(const fs::path& program_dir, std::string_view name) {
  const auto p = platform::find_nocase(program_dir, name);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) return false;
  const auto size = fs::file_size(*p, ec);
  return !ec && size > 0;
}

}  // namespace

bool finished_run(const fs::path& program_dir) {
  if (!written_file(program_dir, cal_file_name)) return false;
  for (std::string_view name : result_file_names) {
    if (!written_file(program_dir, name)) return false;
  }
  return true;
}

PrintDecision decide_print(const fs::path& program_dir) {
  if (!finished_run(program_dir)) return PrintDecision::not_calculated;
  const fs::path cal = platform::resolve_nocase(program_dir, cal_file_name);
  fs::path chk = platform::resolve_nocase(program_dir, inpdata_chk_name);
  fs::path apd = platform::resolve_nocase(program_dir, kouyaita_name);
  fs::path edt = platform::resolve_nocase(program_dir, edt_kyt_dat_name);
  if (text_files_differ(chk, cal) || text_files_differ(apd, edt)) {
    return PrintDecision::results_stale;
  }
  return PrintDecision::print;
}

}  // namespace krq::core
