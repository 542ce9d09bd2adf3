// GORVANT: picks one of the candidate levels in GORVANT.DAT (current folder) and writes the
// chosen zero-based index back into that file. With a display (and the desktop build) it
// asks the engineer in a dialog; without one it takes KRQ_CHOICE, or else the first
// candidate, and says so on standard error. Exit code 0 when an index was written.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "gorvant_file.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

#ifdef KRQ_GORVANT_WITH_QT
namespace krq::gorvant {
// Shows the dialog; the chosen index, or -1 when the engineer closed it without a choice.
int choose_in_dialog(int argc, char** argv, const ChoiceRequest& request);
}  // namespace krq::gorvant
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
  const int count = static_cast<int>(request->candidates.size());
  int index = 0;
  bool asked = false;
#ifdef KRQ_GORVANT_WITH_QT
  if (display_available()) {
    index = gorvant::choose_in_dialog(argc, argv, *request);
    if (index < 0) {
      std::cerr << "GORVANT: no candidate was chosen\n";
      return 1;
    }
    asked = true;
  }
#else
  (void)argc;
  (void)argv;
  (void)display_available;
#endif
  if (!asked) {
    const std::string given = env("KRQ_CHOICE");
    if (given.empty()) {
      index = 0;
      std::cerr << "GORVANT: no display; " << gorvant::case_name(request->case_index) << " "
                << gorvant::kind_name(request->kind) << ": first of " << count
                << " candidates taken (" << request->candidates[0] << ")\n";
    } else {
      long value = 0;
      if (!platform::parse_int_strict(given, value)) {
        std::cerr << "GORVANT: KRQ_CHOICE=\"" << given << "\" is not an index\n";
        return 1;
      }
      index = static_cast<int>(value);
      std::cerr << "GORVANT: no display; " << gorvant::case_name(request->case_index) << " "
                << gorvant::kind_name(request->kind) << ": index " << index
                << " taken from KRQ_CHOICE";
      if (index >= 0 && index < count) {
        std::cerr << " (" << request->candidates[static_cast<std::size_t>(index)] << ")\n";
      } else {
        // Written as given: the engine that asked checks the range and reports it.
        std::cerr << ", outside the " << count << " candidates\n";
      }
    }
  }
  if (!gorvant::write_answer(file, index)) {
    std::cerr << "GORVANT: cannot write " << file.filename().string() << "\n";
    return 1;
  }
  return 0;
}
