// A stand-in for an engine or the viewer. Copied into a program folder under a program's
// name, it appends "<NAME> <arguments>" to STARTS.LOG in its working folder and then does
// what the lines of STUB_PLAN.TXT for its name say, in order:
//   NAME sleep <ms>    waits
//   NAME box           asks a warning with Yes and No through the box layer and logs
//                      "NAME answer <yes|no>"
//   NAME exit <code>   ends with that exit code
//   NAME crash         ends abnormally
//   NAME writes <file> copies the file from the folder's STUB_FILES, as an engine writes
//                      its result file
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "krq/platform/box.hpp"

namespace {

std::string program_name(const char* argv0) {
  std::string name = std::filesystem::path(argv0).filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.substr(name.size() - 4) == ".EXE") name.resize(name.size() - 4);
  return name;
}

void log_line(const std::string& line) {
  std::ofstream log("STARTS.LOG", std::ios::app);
  log << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = program_name(argv[0]);
  std::string start = name;
  for (int i = 1; i < argc; ++i) start += std::string(" ") + argv[i];
  log_line(start);
  std::ifstream plan("STUB_PLAN.TXT");
  std::string who, what;
  while (plan >> who >> what) {
    long value = 0;
    std::string file;
    if (what == "sleep" || what == "exit") plan >> value;
    if (what == "writes") plan >> file;
    if (who != name) continue;
    if (what == "writes") {
      std::error_code ec;
      std::filesystem::copy_file(std::filesystem::path("STUB_FILES") / file, file,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (what == "sleep") std::this_thread::sleep_for(std::chrono::milliseconds(value));
    if (what == "exit") return static_cast<int>(value);
    if (what == "crash") std::abort();
    if (what == "box") {
      krq::platform::BoxRequest box;
      box.caption = "WARNING";
      box.text = "(注意!!)-" + name + "の確認";
      box.icon = krq::platform::BoxIcon::warning;
      box.buttons = krq::platform::BoxButtons::yes_no;
      box.default_answer = krq::platform::BoxAnswer::yes;
      auto answer = krq::platform::show_box(box);
      log_line(name + " answer " + krq::platform::answer_name(answer));
    }
  }
  return 0;
}
