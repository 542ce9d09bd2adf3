/*
 * Gives each test or benchmark a private copy of the built programs to run in. The constructor
 * makes the copy and the destructor deletes it. In between, write_inputs turns a project into the
 * files the programs read, and run starts one program on whatever the folder then holds, so
 * callers write inputs first and run programs in chain order.
 */
#include "chain_support.hpp"

#include <unistd.h>

#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;

namespace krq::chain {

// The process id keeps parallel test processes apart: "sample" in process 4321 gives
// krq_chain_sample_4321. Within one process names must differ, since a second folder of the same
// name wipes the first.
ProgramFolder::ProgramFolder(const std::string& name) {
  dir_ = fs::temp_directory_path() / ("krq_chain_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::copy(KRQ_PROGRAM_DIR, dir_, fs::copy_options::recursive);
}

// The error code overload keeps a failed removal from throwing out of the destructor.
ProgramFolder::~ProgramFolder() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

// Stops at the first failure, leaving the files already written in place.
bool ProgramFolder::write_inputs(const std::string& project, std::string& message) {
  core::BatchProject batch;
  if (!core::open_batch_project(dir_ / project, dir_, batch, message)) return false;
  // The project as calculated and its added sheet piles, read by the input checklist and
  // the embedment engine.
  if (!core::SaveFile(batch.data, dir_ / core::cal_file_name).ok) {
    message = std::string(core::cal_file_name) + " cannot be written";
    return false;
  }
  if (!core::SaveAddYaita(dir_ / core::kouyaita_name, batch.data.sheetPiles)) {
    message = std::string(core::kouyaita_name) + " cannot be written";
    return false;
  }
  if (!core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                 core::local_run_clock())) {
    message = "CAL_DATA.INF cannot be written";
    return false;
  }
  std::string failed;
  if (!core::write_calc_inputs(batch.data, dir_, &failed)) {
    message = failed + " cannot be written";
    return false;
  }
  return true;
}

platform::ProcessOutcome ProgramFolder::run(const std::string& program,
                                            const std::vector<std::string>& args,
                                            const std::string& answers) {
  platform::ProcessOptions o;
  o.working_dir = dir_;
  // A program that reads standard input meets its end at once instead of waiting for a person.
  o.null_stdin = true;
  o.stderr_file = dir_ / "stderr.txt";
  o.extra_env["KRQ_ANSWERS"] = answers;
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  return platform::run_and_wait(dir_ / program, args, o);
}

std::string ProgramFolder::stderr_text() const {
  return platform::read_bytes(dir_ / "stderr.txt").value_or("");
}

bool load_project(const ProgramFolder& folder, const std::string& file, core::ProjectData& out,
                  std::string& message) {
  core::BatchProject batch;
  if (!core::open_batch_project(folder.path() / file, folder.path(), batch, message)) return false;
  // Reached only on success, so a failed load leaves out untouched.
  out = batch.data;
  return true;
}

// The sheet piles are not written when saving the project fails.
bool save_project(const ProgramFolder& folder, core::ProjectData p, const std::string& name) {
  return core::SaveFile(p, folder.path() / (name + ".kq2")).ok &&
         core::SaveAddYaita(folder.path() / (name + ".KYT"), p.sheetPiles).ok;
}

}  // namespace krq::chain
