// The choice program without a display: the candidate it starts on (the engine's, or the
// one the file's own values give), KRQ_CHOICE over it, and the line that tells the run
// which candidates there were and which was taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gorvant_file.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::gorvant {
namespace {

namespace fs = std::filesystem;

ChoiceRequest request(int case_index, int kind, std::vector<std::string> lines) {
  ChoiceRequest r;
  r.case_index = case_index;
  r.kind = kind;
  r.candidates = std::move(lines);
  return r;
}

TEST(GorvantChoice, StartsOnTheCandidateAnEngineerTakes) {
  using R = Proposal::Reason;
  const std::vector<std::string> seabed = {"-10.000", "-10.350", "-18.000"};
  struct Case {
    const char* what;
    ChoiceRequest req;
    std::string engine_start;
    int index;
    R reason;
  };
  const Case cases[] = {
      {"virtual seabed, the engine's candidate", request(1, 0, seabed), "2", 2,
       R::passive_holds_below},
      {"the engine's first candidate is taken as given", request(1, 0, seabed), "0", 0,
       R::passive_holds_below},
      // Without a valid index from the engine the file decides: the deepest level.
      {"no engine index", request(1, 0, seabed), "", 2, R::deepest},
      {"engine index past the list", request(1, 0, seabed), "3", 2, R::deepest},
      {"engine index below the list", request(1, 0, seabed), "-1", 2, R::deepest},
      {"engine index not a number", request(1, 0, seabed), "x", 2, R::deepest},
      // Balance depth: the deepest of levels in any order.
      {"balance depth", request(0, 2, {"-19.500", "-21.250", "-20.000"}), "", 1, R::deepest},
      // Maximum-moment position: the largest bending moment in size, of either sign; of two
      // equal in size the first.
      {"maximum moment, the negative one larger",
       request(0, 1, {" -12.000,   350.000", " -15.000,  -420.000"}), "", 1,
       R::largest_moment},
      {"maximum moment, 0.001 smaller first",
       request(0, 1, {" -12.000,   419.999", " -15.000,  -420.000"}), "", 1,
       R::largest_moment},
      {"maximum moment, 0.001 larger first",
       request(0, 1, {" -12.000,   420.001", " -15.000,  -420.000"}), "", 0,
       R::largest_moment},
      {"maximum moment, equal in size",
       request(0, 1, {" -12.000,   420.000", " -15.000,  -420.000"}), "", 0,
       R::largest_moment},
      {"maximum moment, the engine's proposal", request(0, 1, {" -12.000,   420.000",
                                                               " -15.000,  -420.000"}),
       "1", 1, R::engine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Proposal p = engineers_choice(c.req, c.engine_start);
    EXPECT_EQ(p.index, c.index);
    EXPECT_EQ(p.reason, c.reason);
  }
}

// GORVANT run in a folder of its own, as an engine starts it, without a display.
struct GorvantRun {
  int exit_code = -1;
  std::string answer, out, err;
};

GorvantRun run_gorvant(const std::string& request_bytes,
                       const std::map<std::string, std::string>& env) {
  static int serial = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("krq_gorvant_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(KRQ_PROGRAM_DIR) / "GORVANT", dir / "GORVANT");
  platform::write_bytes(dir / "GORVANT.DAT", request_bytes);
  platform::ProcessOptions o;
  o.working_dir = dir;
  o.extra_env = env;
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  o.extra_env["DISPLAY"] = "";
  o.extra_env["WAYLAND_DISPLAY"] = "";
  const auto outcome =
      platform::run_and_wait("/bin/sh", {"-c", "./GORVANT </dev/null >out.txt 2>err.txt"}, o);
  GorvantRun r;
  r.exit_code = outcome.exited_normally ? outcome.exit_code : -1;
  r.answer = platform::read_bytes(dir / "GORVANT.DAT").value_or("");
  r.out = platform::read_bytes(dir / "out.txt").value_or("");
  r.err = platform::read_bytes(dir / "err.txt").value_or("");
  fs::remove_all(dir);
  return r;
}

TEST(GorvantChoice, WithoutADisplayTakesTheEngineersCandidateOrKrqChoiceAndSaysWhich) {
  const std::string seabed = "1\r\n0\r\n -10.000\r\n -10.350\r\n -18.000\r\n";
  const std::string listed = "GORVANT: 地震時 仮想海底面: candidates -10.000, -10.350, -18.000; ";
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string answer, line;
  };
  const Case cases[] = {
      {"the engine's candidate", {{"KRQ_CHOICE_START", "2"}, {"KRQ_CHOICE", ""}}, "2\r\n",
       listed + "taken -18.000 (no display; the deepest below which the passive pressure "
                "stays at least the active)\n"},
      {"KRQ_CHOICE over it", {{"KRQ_CHOICE_START", "2"}, {"KRQ_CHOICE", "0"}}, "0\r\n",
       listed + "taken -10.000 (no display; from KRQ_CHOICE)\n"},
      // Written as given for the engine to refuse, and said so.
      {"KRQ_CHOICE past the list", {{"KRQ_CHOICE_START", "2"}, {"KRQ_CHOICE", "3"}}, "3\r\n",
       listed + "taken index 3, outside the list (no display; from KRQ_CHOICE)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GorvantRun r = run_gorvant(seabed, c.env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.answer, c.answer);
    EXPECT_EQ(r.out, c.line);
  }
  // A KRQ_CHOICE that is no index writes nothing and fails.
  const GorvantRun bad = run_gorvant(seabed, {{"KRQ_CHOICE", "second"}});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.answer, seabed);
  EXPECT_EQ(bad.out, "");
}

}  // namespace
}  // namespace krq::gorvant
