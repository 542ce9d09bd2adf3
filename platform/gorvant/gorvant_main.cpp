// GORVANT: picks one of the candidate levels in GORVANT.DAT (current folder) and writes the
// chosen zero-based index back into that file. It starts on the candidate an engineer takes
// (the calling engine names it in KRQ_CHOICE_START, or the file's own values decide). With
// a display (and the desktop build) it asks the engineer in a dialog; without one it takes
// KRQ_CHOICE, or else that candidate. Either way one line on standard output names the
// candidates, the one taken and how. Exit code 0 when an index was written.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "gorvant_file.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

#ifdef KRQ_GORVANT_WITH_QT
#include "gorvant_dialog.hpp"
#endif

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool display_available() {
  if (env("QT_QPA_PLATFORM") == "offscreen") return false;
  return !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace krq;
  const std::filesystem::path file = platform::resolve_nocase(".", "GORVANT.DAT");
  std::string error;
  const auto request = gorvant::read_request(file, error);
  if (!request) {
    std::cerr << "GORVANT: " << error << "\n";
    return 1;
  }
  const gorvant::Proposal proposal =
      gorvant::engineers_choice(*request, env(gorvant::start_variable));
  int index = proposal.index;
  std::string how;
#ifdef KRQ_GORVANT_WITH_QT
  if (display_available()) {
    index = gorvant::choose_in_dialog(argc, argv, *request, proposal);
    if (index < 0) {
      std::cerr << "GORVANT: no candidate was chosen\n";
      return 1;
    }
    how = "chosen in the dialog";
  }
#else
  (void)argc;
  (void)argv;
  (void)display_available;
#endif
  if (how.empty()) {
    const std::string given = env("KRQ_CHOICE");
    if (given.empty()) {
      how = "no display; " + gorvant::reason_text(proposal.reason);
    } else {
      long value = 0;
      if (!platform::parse_int_strict(given, value)) {
        std::cerr << "GORVANT: KRQ_CHOICE=\"" << given << "\" is not an index\n";
        return 1;
      }
      // Written as given: the engine that asked checks the range and reports it.
      index = static_cast<int>(value);
      how = "no display; from KRQ_CHOICE";
    }
  }
  std::cout << gorvant::taken_line(*request, index, how) << std::endl;
  if (!gorvant::write_answer(file, index)) {
    std::cerr << "GORVANT: cannot write " << file.filename().string() << "\n";
    return 1;
  }
  return 0;
}
