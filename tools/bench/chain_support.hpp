// A temporary program folder holding a copy of the build's program folder, in which the
// sample project's input files are written as a run writes them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/platform/process.hpp"

namespace krq::chain {

// The thirteen programs in the order of the chain.
inline const char* const chain_programs[] = {"PARDOME", "BRELUND", "NEIRE",  "HIKAE", "GOGAN",
                                             "ZEPHAL",  "VORNIK",  "FENDIX", "TRASOK", "QUORAB",
                                             "MOLVIT",  "LUMTEX",  "GASKOR"};
// The input checklist and the five calculations, in the order of the chain.
inline const char* const calculation_programs[] = {"PARDOME", "BRELUND", "NEIRE", "HIKAE",
                                                   "GOGAN",   "ZEPHAL"};
// The report programs that run after the calculations, in the order of the chain (the
// summary report GASKOR last).
inline const char* const report_programs[] = {"VORNIK", "FENDIX", "TRASOK", "QUORAB",
                                              "MOLVIT", "LUMTEX", "GASKOR"};

class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& name);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  const std::filesystem::path& path() const { return dir_; }
  // Writes CAL_FILE.DAT, KOUYAITA.APD, CAL_DATA.INF and the five calculation input files of
  // the project, as the run does before it starts the programs. False with a message on
  // failure.
  bool write_inputs(const std::string& project, std::string& message);
  // Runs a program of the folder in the folder, questions answered by their defaults.
  platform::ProcessOutcome run(const std::string& program, const std::vector<std::string>& args = {},
                               const std::string& answers = "");
  std::string stderr_text() const;

 private:
  std::filesystem::path dir_;
};

// The project of the folder as a run reads it; false with a message.
bool load_project(const ProgramFolder& folder, const std::string& file, core::ProjectData& out,
                  std::string& message);
// The project saved as name.kq2 beside its added sheet piles, as the window saves it.
bool save_project(const ProgramFolder& folder, core::ProjectData p, const std::string& name);

}  // namespace krq::chain
