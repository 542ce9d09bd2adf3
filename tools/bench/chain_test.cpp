// The programs of the chain run one after another on the shipped sample project, as the
// chain runs them, and hand their files on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chain_support.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"
#include "krq/stability/readers.hpp"

namespace fs = std::filesystem;
using krq::chain::ProgramFolder;

TEST(SampleChain, CalculationProgramsRunOnTheSampleProject) {
  ProgramFolder folder("sample");
  std::string message;
  ASSERT_TRUE(folder.write_inputs("sample.kq2", message)) << message;
  for (const char* program : krq::chain::calculation_programs) {
    auto outcome = folder.run(program);
    ASSERT_TRUE(outcome.success()) << program << " exit " << outcome.exit_code << "\n"
                                   << folder.stderr_text();
  }
  // The input checklist: its chapter and one generated form a page, all sound.
  const auto chapter = krq::report::read_chapter_file(folder.path() / "CHECKLST.PDT");
  ASSERT_TRUE(chapter.has_value());
  EXPECT_EQ(chapter->forms().size(), 20u);
  for (const char* file : {"PFMTEMP.TMP", "PFMCNT.TMP", "CHKLST0.PFM", "CHKLST19.PFM"}) {
    EXPECT_TRUE(fs::exists(folder.path() / file)) << file;
  }
  for (const auto& finding : krq::report::check_folder(folder.path())) {
    ADD_FAILURE() << krq::report::to_string(finding);
  }
  // What the later programs read has been handed on.
  for (const char* file : {"GAIRYOK.DAT", "TNZITA.DAT", "DOATSU.SIK", "NEIRE.DAT", "NEIRE.SIK",
                           "NEIRE.TRL", "HIKAE.SIK", "HIKAE.TRL", "YIT_HAN.DAT", "JYO_TOSS.DAT",
                           "JIS_TOSS.DAT", "KAJYUU.DAT", "GOGAN.SIK", "ZEPHAL.SIK", "ZEPHAL.KEK"}) {
    auto bytes = krq::platform::read_bytes(folder.path() / file);
    ASSERT_TRUE(bytes.has_value()) << file;
    EXPECT_FALSE(bytes->empty()) << file;
    EXPECT_EQ(bytes->find("nan"), std::string::npos) << file;
    EXPECT_EQ(bytes->find("inf"), std::string::npos) << file;
  }
  // The embedment engine's trial table ends with the governing embedment and its check.
  auto trial = krq::platform::read_lines(folder.path() / "NEIRE.TRL");
  ASSERT_TRUE(trial.has_value());
  ASSERT_GE(trial->size(), 2u);
  EXPECT_EQ((*trial)[trial->size() - 2].rfind("ZNEIR,", 0), 0u) << (*trial)[trial->size() - 2];
  EXPECT_EQ(trial->back().rfind("ZNCHK,1,", 0), 0u) << trial->back();
  // The sample is a sound design: the section finally chosen carries both cases within its
  // allowable stress ("ZSGMn,moment,stress,allowable").
  for (const char* key : {"ZSGM1,", "ZSGM2,"}) {
    std::string last;
    for (const auto& line : *trial) {
      if (line.rfind(key, 0) == 0) last = line;
    }
    ASSERT_FALSE(last.empty()) << key;
    double moment = 0, stress = 0, allowable = 0;
    ASSERT_EQ(std::sscanf(last.c_str() + 6, "%lf,%lf,%lf", &moment, &stress, &allowable), 3);
    EXPECT_GT(moment, 0.0);
    EXPECT_LE(stress, allowable) << last;
  }

  // The tie and the wale taken last in the tie-member engine's trial table carry both
  // cases: the rod's stress within its allowable ("T_TAn,tension,stress,allowable,..."),
  // the wale's bending stress below its allowable ("RSGMn,moment,stress,allowable").
  auto tie_trial = krq::platform::read_lines(folder.path() / "HIKAE.TRL");
  ASSERT_TRUE(tie_trial.has_value());
  ASSERT_FALSE(tie_trial->empty());
  EXPECT_EQ(tie_trial->front().rfind("TIZAI,1,", 0), 0u) << "the sample has tie rods";
  for (const char* key : {"T_TA1,", "T_TA2,", "RSGM1,", "RSGM2,"}) {
    std::string last;
    for (const auto& line : *tie_trial) {
      if (line.rfind(key, 0) == 0) last = line;
    }
    ASSERT_FALSE(last.empty()) << key;
    double force = 0, stress = 0, allowable = 0;
    ASSERT_EQ(std::sscanf(last.c_str() + 6, "%lf,%lf,%lf", &force, &stress, &allowable), 3);
    EXPECT_GT(force, 0.0) << last;
    EXPECT_GT(stress, 0.0) << last;
    if (key[0] == 'R') {
      EXPECT_LT(stress, allowable) << last;
    } else {
      EXPECT_LE(stress, allowable) << last;
    }
  }
  // The tie-level reactions go on to the stability engine, one a case.
  auto reactions = krq::platform::read_lines(folder.path() / "YIT_HAN.DAT");
  ASSERT_TRUE(reactions.has_value());
  ASSERT_EQ(reactions->size(), 2u);
  for (const auto& r : *reactions) EXPECT_GT(std::strtod(r.c_str(), nullptr), 0.0) << r;
}

// The stability engine hands the whole deck's loads per pile spacing on to the piles: both
// cases, read back as the pile-reaction engine reads them, the tie-member engine's
// reactions among them, and its report data whole.
TEST(SampleChain, TheStabilityEngineHandsOnThePileLoads) {
  ProgramFolder folder("sample_gogan");
  std::string message;
  ASSERT_TRUE(folder.write_inputs("sample.kq2", message)) << message;
  for (const char* program : krq::chain::calculation_programs) {
    ASSERT_TRUE(folder.run(program).success()) << program << "\n" << folder.stderr_text();
  }
  const auto loads = krq::stability::read_kajyuu_dat(folder.path() / "KAJYUU.DAT");
  ASSERT_EQ(loads.cases.size(), 2u);
  ASSERT_GE(loads.rows.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(loads.rows[c].case_index, c);
    EXPECT_GT(loads.rows[c].v, 0.0);  // the deck's weight bears on the piles
    EXPECT_GT(loads.rows[c].h, 0.0);  // the earth pressure and the tie reaction push seaward
  }
  EXPECT_GT(loads.rows[1].h, loads.rows[0].h);  // the seismic case pushes harder
  const auto sik = krq::stability::read_gogan_sik(folder.path() / "GOGAN.SIK");
  EXPECT_EQ(sik.levels.size(), static_cast<std::size_t>(sik.header.levels));
  ASSERT_EQ(sik.deck.cases.size(), static_cast<std::size_t>(sik.header.cases));
  // The whole deck's sum table carries the tie-member engine's reaction of each case.
  auto reactions = krq::platform::read_lines(folder.path() / "YIT_HAN.DAT");
  ASSERT_TRUE(reactions.has_value());
  for (std::size_t c = 0; c < sik.deck.cases.size(); ++c) {
    bool found = false;
    for (const auto& row : sik.deck.cases[c].sums.rows) {
      if (row.name == "矢板反力") {
        found = true;
        EXPECT_NEAR(row.v[1].value(), std::strtod((*reactions)[c].c_str(), nullptr), 1e-6);
      }
    }
    EXPECT_TRUE(found) << c;
  }
}

// The desktop program's run goes through all thirteen programs, in the order of the chain,
// and keeps what claims a finished calculation.
TEST(SampleChain, TheRunGoesThroughTheWholeChain) {
  ProgramFolder folder("krq_run_whole");
  auto outcome = folder.run("krq_run", {"sample.kq2"});
  ASSERT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exit_code, 0) << folder.stderr_text();
  const std::string err = folder.stderr_text();
  std::size_t at = 0;
  for (const char* p : krq::chain::chain_programs) {
    at = err.find(p, at);
    EXPECT_NE(at, std::string::npos) << p << " was not started in its place:\n" << err;
  }
  EXPECT_EQ(krq::stability::read_kajyuu_dat(folder.path() / "KAJYUU.DAT").rows.size(), 2u) << err;
  EXPECT_TRUE(krq::platform::find_nocase(folder.path(), "CAL_FILE.DAT").has_value());
  EXPECT_TRUE(krq::platform::find_nocase(folder.path(), "DQBL0000.PDT").has_value());
}

TEST(SampleChain, ReportProgramsWriteSoundChaptersAfterTheCalculations) {
  ProgramFolder folder("reports");
  std::string message;
  ASSERT_TRUE(folder.write_inputs("sample.kq2", message)) << message;
  for (const char* program : krq::chain::calculation_programs) {
    ASSERT_TRUE(folder.run(program).success()) << program << "\n" << folder.stderr_text();
  }
  const std::string run_info = krq::platform::read_bytes(folder.path() / "CAL_DATA.INF").value_or("");
  for (const char* program : krq::chain::report_programs) {
    auto outcome = folder.run(program);
    ASSERT_TRUE(outcome.success()) << program << " exit " << outcome.exit_code << "\n"
                                   << folder.stderr_text();
    // The anchorage-work report hands on the last chapter number before the revetment report.
    if (std::string(program) == "TRASOK") {
      EXPECT_EQ(krq::platform::read_bytes(folder.path() / "PRT_NO.DAT").value_or(""), "4\r\n");
    }
  }
  // Every chapter, and every figure and generated form it names, follows the grammar.
  for (const auto& f : krq::report::check_folder(folder.path())) {
    ADD_FAILURE() << krq::report::to_string(f);
  }
  for (const char* chapter : {"DQBL0000.PDT", "DQBL0001.PDT", "DQBL1000.PDT", "DQBL1001.PDT",
                              "DQBL3000.PDT", "DQBL3010.PDT", "DQBL3020.PDT", "SJOKEN.PZK"}) {
    EXPECT_TRUE(krq::platform::find_nocase(folder.path(), chapter).has_value()) << chapter;
  }
  // The revetment report takes one chapter per check level and one for the whole deck, and
  // hands on the last number.
  const auto sik = krq::stability::read_gogan_sik(folder.path() / "GOGAN.SIK");
  const int levels = sik.header.levels;
  for (int l = 1; l <= levels + 1; ++l) {
    const std::string chapter = "GOGN" + std::to_string(l) + "101.PDT";
    EXPECT_TRUE(krq::platform::find_nocase(folder.path(), chapter).has_value()) << chapter;
  }
  EXPECT_EQ(krq::platform::read_bytes(folder.path() / "PRT_NO.DAT").value_or(""),
            std::to_string(4 + levels + 1) + "\r\n");
  // The report programs only read the run information.
  EXPECT_EQ(krq::platform::read_bytes(folder.path() / "CAL_DATA.INF").value_or(""), run_info);
}

namespace {

struct ReaderCase {
  const char* program;
  std::vector<const char*> files;   // the files of the chain it reads
  std::vector<const char*> edited;  // files a person may edit that it reads
};

// What each program reads that another program of the chain (or the desktop program) wrote
// for it, in the order of the chain.
const ReaderCase chain_readers[] = {
    {"PARDOME", {}, {}},
    {"BRELUND", {"DOATSU.CAL"}, {}},
    {"NEIRE", {"NEIRE.CAL", "GAIRYOK.DAT"}, {}},
    {"HIKAE", {"HIKAE.CAL", "NEIRE.DAT", "TNZITA.DAT"}, {"HROKS.DAT"}},
    {"GOGAN", {"GOGAN.CAL", "YIT_HAN.DAT"}, {}},
    {"ZEPHAL", {"ZEPHAL.CAL", "KAJYUU.DAT", "JYO_TOSS.DAT", "JIS_TOSS.DAT"}, {"CAL_DATA.INF"}},
    {"VORNIK", {"DOATSU.SIK"}, {}},
    {"FENDIX", {"NEIRE.SIK", "PRT_NO.TMP"}, {}},
    {"TRASOK", {"HIKAE.SIK"}, {}},
    {"QUORAB", {"GOGAN.SIK", "PRT_NO.DAT"}, {}},
    {"MOLVIT", {"ZEPHAL.SIK"}, {}},
    {"LUMTEX", {}, {}},
    {"GASKOR", {"GOGAN.SIK"}, {}},
};

// Runs the chain on the sample; before each program runs, damages each file of its table in
// turn with `damage` (given the file's bytes, its name and whether a person may edit it;
// false when the file offers nothing to damage), runs the program on it, hands the outcome
// to `check`, and puts the file back.
template <typename Damage, typename Check>
void damage_each_file_before_its_reader(const std::string& folder_name, Damage damage,
                                        Check check) {
  ProgramFolder folder(folder_name);
  std::string message;
  ASSERT_TRUE(folder.write_inputs("sample.kq2", message)) << message;
  for (const ReaderCase& c : chain_readers) {
    std::vector<std::pair<const char*, bool>> files;
    for (const char* file : c.files) files.emplace_back(file, false);
    for (const char* file : c.edited) files.emplace_back(file, true);
    for (const auto& [file, edited] : files) {
      SCOPED_TRACE(std::string(c.program) + " reading " + file);
      const auto path = krq::platform::find_nocase(folder.path(), file);
      ASSERT_TRUE(path.has_value());
      const auto whole = krq::platform::read_bytes(*path);
      ASSERT_TRUE(whole.has_value());
      std::string damaged = *whole;
      long line = 0;
      if (!damage(damaged, line, std::string(file), edited)) continue;
      ASSERT_TRUE(krq::platform::write_bytes(*path, damaged));
      const auto outcome = folder.run(c.program);
      check(outcome, folder.stderr_text(), file, line, edited);
      ASSERT_TRUE(krq::platform::write_bytes(*path, *whole));
    }
    const auto outcome = folder.run(c.program);
    ASSERT_TRUE(outcome.success()) << c.program << "\n" << folder.stderr_text();
  }
}

}  // namespace

// Every file that a program of the chain writes for another ends its last line with its line
// end. A file cut there, or inside its last number ("56.9" cut to "5"), is refused by its
// reader naming the file: never read as complete. A file a person may edit (a catalogue, the
// run information) is still read without it.
TEST(SampleChain, EachExchangeFileWithoutItsLastLineEndIsRefusedByItsReader) {
  for (const std::size_t cut : {2u, 3u}) {
    SCOPED_TRACE(cut == 2 ? "the line end removed" : "cut inside the last item");
    damage_each_file_before_its_reader(
        "unended" + std::to_string(cut),
        [&](std::string& bytes, long&, const std::string&, bool) {
          EXPECT_GE(bytes.size(), 3u);
          EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
          // A last line of one byte has no inside to cut.
          const std::size_t last = bytes.rfind('\n', bytes.size() - 3);
          const std::size_t text = bytes.size() - 2 - (last == std::string::npos ? 0 : last + 1);
          if (text < cut - 1) return false;
          bytes.resize(bytes.size() - cut);
          return true;
        },
        [](const krq::platform::ProcessOutcome& outcome, const std::string& err,
           const std::string& file, long, bool edited) {
          // A file a person may edit is read as it stands.
          if (edited) {
            EXPECT_EQ(outcome.exit_code, 0) << err;
            return;
          }
          EXPECT_EQ(outcome.exit_code, 1) << err;
          EXPECT_NE(err.find("(ERROR)-ファイル(" + file +
                             ")の最後の行に行末がありません(ファイルが途中で切れています)."),
                    std::string::npos)
              << err;
        });
  }
}

// A number damaged in an exchange file stops its reader with an error that names the file
// and the line. The last number of the last data line is replaced by "4x5".
TEST(SampleChain, ADamagedNumberOfAnExchangeFileIsNamedWithItsFileAndLine) {
  damage_each_file_before_its_reader(
      "damaged_number",
      [](std::string& bytes, long& line, const std::string& file, bool) {
        // The run information's date and time are read as far as their digits go.
        if (file == "CAL_DATA.INF") return false;
        // The last line that is no caption and ends in a number.
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
          if (bytes[i] == '\n') starts.push_back(i + 1);
        }
        for (std::size_t k = starts.size(); k-- > 0;) {
          const std::size_t from = starts[k];
          std::size_t end = bytes.find('\r', from);
          if (end == std::string::npos) end = bytes.find('\n', from);
          if (end == std::string::npos || bytes[from] == '$') continue;
          while (end > from && bytes[end - 1] == ' ') --end;  // the blank that ends a line
          if (end == from) continue;
          std::size_t t = bytes.find_last_of(' ', end - 1);
          t = t == std::string::npos || t < from ? from : t + 1;
          const std::string token = bytes.substr(t, end - t);
          if (token.empty() || token.find_first_not_of("0123456789.-+") != std::string::npos ||
              token.find_first_of("0123456789") == std::string::npos) {
            continue;
          }
          bytes.replace(t, end - t, "4x5");
          line = static_cast<long>(k + 1);
          return true;
        }
        ADD_FAILURE() << "no number to damage";
        return false;
      },
      [](const krq::platform::ProcessOutcome& outcome, const std::string& err,
         const std::string& file, long line, bool) {
        EXPECT_EQ(outcome.exit_code, 1) << err;
        EXPECT_NE(err.find(file + ")の" + std::to_string(line) + "行目"), std::string::npos)
            << err;
      });
}
