#include "stub_engine.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "krq/core/run_chain.hpp"
#include "krq/platform/box.hpp"

namespace fs = std::filesystem;

namespace stub {

namespace {

fs::path self_exe() { return fs::read_symlink("/proc/self/exe"); }

bool is_chain_name(const std::string& name) {
  for (auto p : krq::core::engine_chain) {
    if (name == p) return true;
  }
  return false;
}

int stub_main(const std::string& name) {
  {
    std::ofstream log("STARTS.LOG", std::ios::app);
    log << name << "\n";
  }
  std::ifstream plan_file("STUB_PLAN.TXT");
  std::string plan_line;
  int code = 0;
  // One line a step, so that the argument of another program's step is never taken for
  // a program name.
  while (std::getline(plan_file, plan_line)) {
    std::istringstream plan(plan_line);
    std::string who, what;
    if (!(plan >> who >> what) || who != name) continue;
    if (what == "crash") std::abort();
    if (what == "exit") plan >> code;
    if (what == "writes") {
      // Its result file, taken from the folder's STUB_FILES.
      std::string file;
      plan >> file;
      std::error_code ec;
      fs::copy_file(fs::path("STUB_FILES") / file, file, fs::copy_options::overwrite_existing, ec);
    }
    if (what == "waitfor") {
      // Holds the chain until the test makes the file (or 20 s have gone), its process id
      // left in PIDS.LOG so that a test can see whether it outlived the run.
      std::string file;
      plan >> file;
      std::ofstream(fs::path("PIDS.LOG"), std::ios::app) << ::getpid() << "\n";
      for (int i = 0; i < 2000 && !fs::exists(file); ++i) ::usleep(10000);
      std::ofstream("STARTS.LOG", std::ios::app) << name << " went on\n";
    }
    if (what == "box") {
      krq::platform::BoxRequest box;
      box.caption = "確認";
      box.text = name + "の問い";
      box.icon = krq::platform::BoxIcon::question;
      box.buttons = krq::platform::BoxButtons::yes_no;
      box.default_answer = krq::platform::BoxAnswer::yes;
      std::cout << "engine says hello\n" << krq::platform::encode_box(box) << std::endl;
      std::string answer;
      std::getline(std::cin, answer);
      std::ofstream log("STARTS.LOG", std::ios::app);
      log << "answer " << answer << "\n";
    }
  }
  return code;
}

// Runs before the test program's main when the executable carries a chain name.
const bool stub_dispatch = [] {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && is_chain_name(exe.filename().string())) {
    int code = stub_main(exe.filename().string());
    std::cout.flush();
    std::_Exit(code);
  }
  return false;
}();

}  // namespace

void make_program_folder(const fs::path& folder, const std::vector<std::string>& names) {
  fs::create_directories(folder);
  fs::path exe = self_exe();
  for (const auto& n : names) {
    std::error_code ec;
    fs::remove(folder / n, ec);
    fs::create_hard_link(exe, folder / n, ec);
    if (ec) fs::copy_file(exe, folder / n, fs::copy_options::overwrite_existing);
  }
}

std::vector<std::string> starts(const fs::path& folder) {
  std::vector<std::string> out;
  std::ifstream in(folder / "STARTS.LOG");
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

void write_plan(const fs::path& folder, const std::string& plan) {
  std::ofstream(folder / "STUB_PLAN.TXT") << plan;
}

}  // namespace stub
