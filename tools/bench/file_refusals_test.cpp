// Every file a program reads is read as the project file is. In a folder where the chain has
// run on the sample project, each file of the table below is put in the way of the program
// that reads it as a FIFO, a link to an endless device, a folder and a file one byte past the
// limit of its kind: the program ends with 1 within a second, naming the file, writes
// nothing, leaves what was planted as it was, and a run leaves the folder's lock free. Each
// program runs under `timeout`, so a program that waits fails its row instead of holding the
// suite. Then the viewer on damaged print data, and the run's removal of what stands under
// its outputs' names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chain_support.hpp"
#include "krq/platform/folder_lock.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;
using krq::chain::ProgramFolder;

namespace {

bool executable(const fs::path& p) {
  return ::access(p.c_str(), X_OK) == 0 && fs::is_regular_file(p);
}

// A folder where the chain has run on the sample project and the viewer has written its
// PDF; restore() puts back every data file as it was after that run.
class FinishedFolder {
 public:
  FinishedFolder() : folder_("file_refusals") {
    const auto run = folder_.run("krq_run", {"sample.kq2"});
    ok_ = run.success();
    if (!ok_) {
      error_ = "krq_run: " + folder_.stderr_text();
      return;
    }
    const auto pdf = folder_.run("VIEWZOV", {"--pdf", "report.pdf", "."});
    ok_ = pdf.success();
    if (!ok_) error_ = "VIEWZOV: " + folder_.stderr_text();
    for (const char* sub : {"", "forms/"}) {
      for (const auto& e : fs::directory_iterator(path() / sub)) {
        if (!e.is_regular_file() || executable(e.path())) continue;
        kept_[sub + e.path().filename().string()] =
            krq::platform::read_bytes(e.path()).value_or("");
      }
    }
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  const fs::path& path() const { return folder_.path(); }
  ProgramFolder& programs() { return folder_; }
  const std::string& kept(const std::string& name) const { return kept_.at(name); }

  // Every data file back as the chain left it; anything else a run left goes.
  void restore() {
    for (const char* sub : {"", "forms/"}) {
      for (const auto& e : fs::directory_iterator(path() / sub)) restore_entry(e.path(), sub);
    }
    for (const auto& [name, bytes] : kept_) {
      if (!fs::exists(path() / name)) krq::platform::write_bytes(path() / name, bytes);
    }
  }

 private:
  void restore_entry(const fs::path& entry, const std::string& sub) {
    const std::string name = sub + entry.filename().string();
    std::error_code ec;
    const bool ours = name == "forms" || (executable(entry) && !kept_.count(name));
    if (ours) return;
    const auto k = kept_.find(name);
    const bool same = k != kept_.end() &&
                      fs::symlink_status(entry, ec).type() == fs::file_type::regular &&
                      krq::platform::read_bytes(entry) == k->second;
    if (!same) fs::remove_all(entry, ec);
  }

  ProgramFolder folder_;
  bool ok_ = false;
  std::string error_;
  std::map<std::string, std::string> kept_;  // by the path in the folder
};

FinishedFolder& finished() {
  static FinishedFolder f;
  return f;
}

enum class Plant { fifo, endless_device, folder, too_large };
const char* plant_name(Plant p) {
  switch (p) {
    case Plant::fifo: return "a FIFO";
    case Plant::endless_device: return "a link to /dev/zero";
    case Plant::folder: return "a folder";
    case Plant::too_large: return "one byte past its limit";
  }
  return "";
}

void plant(const fs::path& file, Plant p) {
  std::error_code ec;
  const std::string bytes = krq::platform::read_bytes(file).value_or("x\r\n");
  fs::remove_all(file, ec);
  switch (p) {
    case Plant::fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
    case Plant::endless_device: fs::create_symlink("/dev/zero", file); break;
    case Plant::folder: fs::create_directory(file); break;
    case Plant::too_large:
      ASSERT_TRUE(krq::platform::write_bytes(file, bytes));
      fs::resize_file(file, krq::platform::size_limit_for(file) + 1);
      break;
  }
}

// What was planted is still there as it was planted.
bool still_planted(const fs::path& file, Plant p) {
  std::error_code ec;
  switch (p) {
    case Plant::fifo: return fs::symlink_status(file, ec).type() == fs::file_type::fifo;
    case Plant::endless_device: return fs::is_symlink(file) && fs::read_symlink(file) == "/dev/zero";
    case Plant::folder: return fs::is_directory(file) && fs::is_empty(file);
    case Plant::too_large: return fs::file_size(file, ec) == krq::platform::size_limit_for(file) + 1;
  }
  return false;
}

// Every entry of the folder with the time it was last changed, to tell what a run wrote.
std::map<std::string, fs::file_time_type> stamps(const fs::path& dir) {
  std::map<std::string, fs::file_time_type> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::error_code ec;
    out[e.path().filename().string()] = fs::symlink_status(e.path(), ec).type() ==
                                                fs::file_type::regular
                                            ? fs::last_write_time(e.path(), ec)
                                            : fs::file_time_type{};
  }
  return out;
}

struct Row {
  const char* program;
  std::vector<std::string> args;
  const char* file;  // relative to the folder
};

}  // namespace

TEST(EveryFileRead, IsRefusedByNameWithinASecondWhenItIsNoRegularFileOrTooLarge) {
  FinishedFolder& f = finished();
  ASSERT_TRUE(f.ok()) << f.error();
  const std::vector<std::string> run = {"sample.kq2"};
  const std::vector<std::string> check = {"--check", "."};
  const std::vector<std::string> pdf = {"--pdf", "out.pdf", "."};
  // Each program with the files it reads that another program or the shipment left in the
  // folder (the temporaries a program writes and reads back itself are its own).
  const Row rows[] = {
      {"krq_run", run, "TIRDD.DAT"},        {"krq_run", run, "TIBL.DAT"},
      {"krq_run", run, "TIKBL.DAT"},        {"krq_run", run, "TIROP.DAT"},
      {"krq_run", run, "HROKS.DAT"},        {"krq_run", run, "YAITA.D01"},
      {"krq_run", run, "YAITA.D02"},        {"krq_run", run, "YAITA.D03"},
      {"krq_run", run, "YAITA.D04"},        {"krq_run", run, "sample.kq2"},
      {"PARDOME", {}, "CAL_DATA.INF"},      {"PARDOME", {}, "CAL_FILE.DAT"},
      {"PARDOME", {}, "KEIKOKU.DAT"},       {"BRELUND", {}, "DOATSU.CAL"},
      {"NEIRE", {}, "NEIRE.CAL"},           {"NEIRE", {}, "GAIRYOK.DAT"},
      {"NEIRE", {}, "T_PROGSW.DAT"},        {"HIKAE", {}, "HIKAE.CAL"},
      {"HIKAE", {}, "NEIRE.DAT"},           {"HIKAE", {}, "TNZITA.DAT"},
      {"HIKAE", {}, "TIRDD.DAT"},           {"HIKAE", {}, "HROKS.DAT"},
      {"GOGAN", {}, "GOGAN.CAL"},           {"GOGAN", {}, "YIT_HAN.DAT"},
      {"ZEPHAL", {}, "ZEPHAL.CAL"},         {"ZEPHAL", {}, "KAJYUU.DAT"},
      {"ZEPHAL", {}, "JYO_TOSS.DAT"},       {"ZEPHAL", {}, "JIS_TOSS.DAT"},
      {"VORNIK", {}, "DOATSU.SIK"},         {"FENDIX", {}, "NEIRE.SIK"},
      {"FENDIX", {}, "PRT_NO.TMP"},         {"TRASOK", {}, "HIKAE.SIK"},
      {"QUORAB", {}, "GOGAN.SIK"},          {"QUORAB", {}, "PRT_NO.DAT"},
      {"MOLVIT", {}, "ZEPHAL.SIK"},         {"LUMTEX", {}, "CAL_FILE.DAT"},
      {"LUMTEX", {}, "T_PROGSW.DAT"},       {"GASKOR", {}, "NEIRE.TRL"},
      {"GASKOR", {}, "HIKAE.TRL"},          {"GASKOR", {}, "ZEPHAL.KEK"},
      {"GASKOR", {}, "HIKAE.SIK"},          {"GORVANT", {}, "GORVANT.DAT"},
      {"VIEWZOV", check, "DQBL1001.PDT"},   {"VIEWZOV", check, "ZZZZ.PDT"},
      {"VIEWZOV", check, "DOATU_Z0.PZK"},   {"VIEWZOV", check, "CHKLST1.PFM"},
      {"VIEWZOV", check, "FRE_NEI.PZK"},    {"VIEWZOV", check, "forms/JO_DTS1.PZK"},
      {"VIEWZOV", check, "forms/FRE_NE1.PFM"},
      {"VIEWZOV", pdf, "DQBL1001.PDT"},     {"VIEWZOV", pdf, "ZZZZ.PDT"},
      {"VIEWZOV", pdf, "DOATU_Z0.PZK"},     {"VIEWZOV", pdf, "CHKLST1.PFM"},
      {"VIEWZOV", pdf, "FRE_NEI.PZK"},      {"VIEWZOV", pdf, "forms/JO_DTS1.PZK"},
      {"VIEWZOV", pdf, "forms/FRE_NE1.PFM"},
  };
  const Plant plants[] = {Plant::fifo, Plant::endless_device, Plant::folder, Plant::too_large};
  for (const Row& row : rows) {
    for (Plant p : plants) {
      SCOPED_TRACE(std::string(row.program) + " with " + row.file + " as " + plant_name(p));
      f.restore();
      const fs::path file = f.path() / row.file;
      plant(file, p);
      const auto before = stamps(f.path());
      std::vector<std::string> args = {"10", "./" + std::string(row.program)};
      args.insert(args.end(), row.args.begin(), row.args.end());
      krq::platform::ProcessOptions o;
      o.working_dir = f.path();
      o.null_stdin = true;
      o.stderr_file = f.path() / "stderr.txt";
      o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
      const auto timed_run = [&](double& seconds) {
        const auto start = std::chrono::steady_clock::now();
        const auto outcome = krq::platform::run_and_wait("/usr/bin/timeout", args, o);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return outcome;
      };
      double seconds = 0;
      auto outcome = timed_run(seconds);
      // A machine busy with other work may hold a program's start past the second once; a
      // program that waits on the file or reads it on does so every time.
      if (seconds >= 1.0) outcome = timed_run(seconds);
      const std::string err = krq::platform::read_bytes(f.path() / "stderr.txt").value_or("");
      EXPECT_EQ(outcome.exit_code, 1) << err;
      EXPECT_LT(seconds, 1.0) << err;
      EXPECT_NE(err.find(fs::path(row.file).filename().string()), std::string::npos) << err;
      EXPECT_TRUE(still_planted(file, p));
      // Nothing written: no entry made or changed but the run's own standard error.
      for (const auto& [name, when] : stamps(f.path())) {
        if (name == "stderr.txt" || name == krq::platform::folder_lock_name ||
            name == fs::path(row.file).begin()->string()) {
          continue;
        }
        const auto was = before.find(name);
        EXPECT_TRUE(was != before.end() && was->second == when) << name << " was written";
      }
      krq::platform::FolderLock lock;
      EXPECT_EQ(lock.take(f.path(), "test"), krq::platform::FolderLock::State::taken);
    }
  }
  f.restore();
}

namespace {

krq::platform::ProcessOutcome run_bounded(FinishedFolder& f, const std::string& program,
                                          const std::vector<std::string>& program_args) {
  std::vector<std::string> args = {"20", "./" + program};
  args.insert(args.end(), program_args.begin(), program_args.end());
  krq::platform::ProcessOptions o;
  o.working_dir = f.path();
  o.null_stdin = true;
  o.stderr_file = f.path() / "stderr.txt";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  return krq::platform::run_and_wait("/usr/bin/timeout", args, o);
}

std::string err_text(FinishedFolder& f) {
  return krq::platform::read_bytes(f.path() / "stderr.txt").value_or("");
}

}  // namespace

// The viewer writes a PDF only of print data its own check finds sound: a chapter cut in
// half, an empty or garbled chapter, and a figure the chain draws beside a form cut or
// missing each end the PDF run with 1, naming the file, without a PDF: the one the sound
// run wrote stays as it was, and none is made under a new name. The check refuses the same.
TEST(ViewerOnDamagedPrintData, WritesNoPdfAndEndsWithOne) {
  FinishedFolder& f = finished();
  ASSERT_TRUE(f.ok()) << f.error();
  const std::string earlier = f.kept("report.pdf");
  ASSERT_GT(earlier.size(), 1000u);
  const std::string chapter = f.kept("DQBL1001.PDT");
  const std::string figure = f.kept("FRE_NEI.PZK");
  struct Case {
    const char* what;
    const char* file;
    std::function<void(const fs::path&)> damage;
  };
  auto cut_half = [](const std::string& whole) {
    return [whole](const fs::path& p) {
      ASSERT_TRUE(krq::platform::write_bytes(p, whole.substr(0, whole.size() / 2)));
    };
  };
  const Case cases[] = {
      {"a chapter cut in half", "DQBL1001.PDT", cut_half(chapter)},
      {"an empty chapter", "DQBL1001.PDT",
       [](const fs::path& p) { ASSERT_TRUE(krq::platform::write_bytes(p, "")); }},
      {"a garbled chapter", "DQBL1001.PDT",
       [](const fs::path& p) {
         ASSERT_TRUE(krq::platform::write_bytes(p, "\x81\x40garbage\r\n$Q bad\r\n"));
       }},
      {"the explanation figure cut in half", "FRE_NEI.PZK", cut_half(figure)},
      {"the explanation figure missing", "FRE_NEI.PZK",
       [](const fs::path& p) { fs::remove(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.restore();
    c.damage(f.path() / c.file);
    for (const char* out : {"report.pdf", "new.pdf"}) {
      const auto outcome = run_bounded(f, "VIEWZOV", {"--pdf", out, "."});
      EXPECT_EQ(outcome.exit_code, 1) << err_text(f);
      EXPECT_NE(err_text(f).find(c.file), std::string::npos) << err_text(f);
    }
    EXPECT_EQ(krq::platform::read_bytes(f.path() / "report.pdf"), earlier);
    EXPECT_FALSE(fs::exists(f.path() / "new.pdf"));
    EXPECT_EQ(run_bounded(f, "VIEWZOV", {"--check", "."}).exit_code, 1);
    EXPECT_NE(err_text(f).find(c.file), std::string::npos) << err_text(f);
  }
  // Sound again, the PDF is written.
  f.restore();
  EXPECT_EQ(run_bounded(f, "VIEWZOV", {"--pdf", "new.pdf", "."}).exit_code, 0) << err_text(f);
  EXPECT_TRUE(fs::exists(f.path() / "new.pdf"));
  f.restore();
}

// Whatever stands under an output's name when the next run starts is removed with the name:
// a FIFO, an empty folder, a dangling link and a link to a file elsewhere, whose target keeps
// its bytes. The run ends with the verdict. A folder that holds a file under an output's
// name cannot be removed without emptying it: the run is refused naming it, the file kept.
TEST(RunOutputsRemoval, WhatStandsUnderAnOutputsNameGoesWithTheName) {
  FinishedFolder& f = finished();
  ASSERT_TRUE(f.ok()) << f.error();
  f.restore();
  const fs::path outside = f.path() / "forms" / "engineer.txt";
  ASSERT_TRUE(krq::platform::write_bytes(outside, "the engineer's own\r\n"));
  ASSERT_FALSE(fs::exists(f.path() / "ZEPH5000.PDT"));  // a chapter the sample does not print
  fs::create_symlink(f.path() / "nowhere", f.path() / "ZEPH5000.PDT");
  ASSERT_EQ(::mkfifo((f.path() / "ZZZZ.PDT").c_str(), 0600), 0);
  fs::create_directory(f.path() / "OLD.PZK");
  fs::remove(f.path() / "NEIRE.SIK");
  ASSERT_EQ(::mkfifo((f.path() / "NEIRE.SIK").c_str(), 0600), 0);
  fs::remove(f.path() / "GAIRYOK.DAT");
  fs::create_symlink(outside, f.path() / "GAIRYOK.DAT");
  fs::create_symlink(outside, f.path() / "LINKED.PDT");
  const auto outcome = run_bounded(f, "krq_run", {"sample.kq2"});
  EXPECT_EQ(outcome.exit_code, 0) << err_text(f);
  for (const char* name : {"ZEPH5000.PDT", "ZZZZ.PDT", "OLD.PZK", "LINKED.PDT"}) {
    std::error_code ec;
    EXPECT_EQ(fs::symlink_status(f.path() / name, ec).type(), fs::file_type::not_found) << name;
  }
  // The chain wrote its own files where the planted ones stood.
  for (const char* name : {"NEIRE.SIK", "GAIRYOK.DAT"}) {
    std::error_code ec;
    EXPECT_EQ(fs::symlink_status(f.path() / name, ec).type(), fs::file_type::regular) << name;
  }
  EXPECT_FALSE(fs::exists(f.path() / "nowhere"));
  EXPECT_EQ(krq::platform::read_bytes(outside), "the engineer's own\r\n");

  fs::create_directory(f.path() / "FULL.PDT");
  ASSERT_TRUE(krq::platform::write_bytes(f.path() / "FULL.PDT" / "inside.txt", "kept\r\n"));
  EXPECT_EQ(run_bounded(f, "krq_run", {"sample.kq2"}).exit_code, 1);
  EXPECT_NE(err_text(f).find("(ERROR)-ファイル(FULL.PDT)が削除できません."), std::string::npos)
      << err_text(f);
  EXPECT_EQ(krq::platform::read_bytes(f.path() / "FULL.PDT" / "inside.txt"), "kept\r\n");
  fs::remove_all(f.path() / "FULL.PDT");
  fs::remove(outside);
  f.restore();
}
