// The test executable doubles as a stub engine: copied into a temporary program folder
// under the name of a chain program and started from there, it does what the folder's
// STUB_PLAN.TXT tells for its name ("NAME exit N", "NAME crash", "NAME box", "NAME writes
// FILE" from the folder's STUB_FILES, "NAME waitfor FILE" until the file exists) and
// appends its name to STARTS.LOG. Started under any other name it is the test program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace stub {

// Makes a program folder with the test executable copied under every given name.
void make_program_folder(const std::filesystem::path& folder,
                         const std::vector<std::string>& names);
// The lines of STARTS.LOG in the folder.
std::vector<std::string> starts(const std::filesystem::path& folder);
void write_plan(const std::filesystem::path& folder, const std::string& plan);

}  // namespace stub
