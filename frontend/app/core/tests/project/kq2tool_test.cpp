// The command-line tool kq2tool, run as a program from a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "krq/core/project_file.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "project_fixture.hpp"

namespace krq::core {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder with a copy of the program in it, so relative file names in the
// arguments land there and disappear with it.
class Kq2Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(KRQ_PROGRAM_DIR) / "kq2tool";
    ASSERT_TRUE(fs::exists(built)) << "kq2tool is missing from " << KRQ_PROGRAM_DIR;
    dir_ = test::temp_dir("kq2tool");
    fs::copy_file(built, dir_ / "kq2tool");
  }
  void TearDown() override {
    // The folder name is still empty when SetUp stopped at the missing program, and then there is
    // nothing to remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Arguments go over as a list, without a shell. Standard input is null so that the tool cannot
  // wait for typing, and errors go to a file that stderr_text reads after the run.
  platform::ProcessOutcome run(const std::vector<std::string>& args) {
    platform::ProcessOptions options;
    options.working_dir = dir_;
    options.null_stdin = true;
    options.stderr_file = dir_ / "stderr.txt";
    return platform::run_and_wait(dir_ / "kq2tool", args, options);
  }
  std::string stderr_text() {
    return platform::read_bytes(dir_ / "stderr.txt").value_or("");
  }
  // The catalogue counts have to be set before OpenFile, which takes this data as its starting
  // point.
  static ProjectData start() {
    ProjectData d;
    test::set_catalogue_counts(d);
    return d;
  }
  fs::path dir_;
};

TEST_F(Kq2Tool, ConvertsAnOldProjectToTheNewestLayoutInSI) {
  const fs::path in = test::fixture_dir() / "layout101.kq2";
  const platform::ProcessOutcome out = run({"convert", in.string(), "新.kq2"});
  ASSERT_TRUE(out.success()) << stderr_text();
  const ProjectReadResult written = OpenFile(dir_ / "新.kq2", start());
  ASSERT_TRUE(written.ok) << written.message;
  EXPECT_EQ(written.layoutState, kLayout5);
  ProjectReadResult expected = OpenFile(in, start());
  ASSERT_TRUE(expected.ok);
  // The expected data take the same route inside the library, so this compares tool and library.
  // The fixed modulus below guards against both being wrong alike: 2.0e6 × 9.807 / 1e5 = 196.14,
  // kept as 196.1.
  ConvertToSI(expected.data);
  EXPECT_TRUE(written.data == expected.data);
  EXPECT_NEAR(written.data.piles.youngModulus, 196.1, 1e-9);
}

TEST_F(Kq2Tool, RoundTripKeepsAnSIProjectAndRefusesOldUnits) {
  const fs::path si = test::fixture_dir() / "layout4.kq2";
  ASSERT_TRUE(run({"roundtrip", si.string(), "out.kq2"}).success()) << stderr_text();
  const ProjectReadResult written = OpenFile(dir_ / "out.kq2", start());
  const ProjectReadResult original = OpenFile(si, start());
  ASSERT_TRUE(written.ok && original.ok);
  EXPECT_TRUE(written.data == original.data);  // selections of entries 1..100 pass through

  // Writing the first edition's units under the newest tag would make them read as SI.
  const fs::path old = test::fixture_dir() / "first.krq";
  const platform::ProcessOutcome refused = run({"roundtrip", old.string(), "old.kq2"});
  // Tells a refusal by the tool from a program that could not be launched at all.
  EXPECT_TRUE(refused.started);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_FALSE(fs::exists(dir_ / "old.kq2"));
}

TEST_F(Kq2Tool, ReportsDamagedFilesAndBadArguments) {
  ASSERT_TRUE(platform::write_bytes(dir_ / "bad.kq2", "\"<5>\",1\r\n\"x\"\r\n1,a\r\n"));
  const platform::ProcessOutcome bad = run({"summary", "bad.kq2"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(stderr_text().find("bad.kq2"), std::string::npos) << stderr_text();

  // Wrong arguments end with 2, while a file that cannot be read or converted ends with 1.
  EXPECT_EQ(run({}).exit_code, 2);
  EXPECT_EQ(run({"convert", "only-one"}).exit_code, 2);

  // A file name that looks like shell syntax is only a file name.
  ASSERT_TRUE(run({"template", "a;b $(x).kq2"}).success()) << stderr_text();
  EXPECT_TRUE(fs::exists(dir_ / "a;b $(x).kq2"));
  EXPECT_TRUE(run({"summary", "a;b $(x).kq2"}).success());
}

}  // namespace
}  // namespace krq::core
