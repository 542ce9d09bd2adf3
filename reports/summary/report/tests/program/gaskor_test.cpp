// GASKOR as a real process after the real calculation programs: the input files written
// from the sample project and variants of it by the desktop program's writers, the engines
// run in a copy of the program folder, then GASKOR. The chapters are checked against the
// result files read here line by line, not through the report's readers, and the adopted
// members against the engineering formulas of their stresses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/platform/process.hpp"
#include "krq/report/reader.hpp"
#include "krq/summary/result_files.hpp"

namespace krq::summary_report {
namespace {

namespace fs = std::filesystem;
const fs::path program_dir = KRQ_PROGRAM_DIR;

const char* const kPrograms[] = {"BRELUND", "NEIRE", "HIKAE", "GOGAN", "ZEPHAL"};

// A copy of the program folder's data with the run's input files of a variant of the sample,
// the calculation programs and GASKOR run in it.
class ChainRun {
 public:
  ChainRun(const std::string& name, const std::function<void(core::ProjectData&)>& change) {
    dir_ = fs::temp_directory_path() / ("krq_gaskor_chain_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(program_dir)) {
      if (!e.is_regular_file()) continue;
      const bool program = (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
      if (!program) fs::copy_file(e.path(), dir_ / e.path().filename());
    }
    for (const char* p : kPrograms) fs::copy_file(program_dir / p, dir_ / p);
    fs::copy_file(program_dir / "GORVANT", dir_ / "GORVANT");
    fs::copy_file(program_dir / "GASKOR", dir_ / "GASKOR");
    core::BatchProject batch;
    std::string message;
    if (!core::open_batch_project(dir_ / "sample.kq2", dir_, batch, message)) {
      failure_ = message;
      return;
    }
    change(batch.data);
    std::string failed;
    if (!core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                   core::local_run_clock()) ||
        !core::write_calc_inputs(batch.data, dir_, &failed)) {
      failure_ = "input files cannot be written " + failed;
      return;
    }
    for (const char* p : kPrograms) {
      if (!run(p)) return;
    }
  }
  ~ChainRun() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool run(const std::string& program) {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "stderr.txt";
    o.extra_env["KRQ_ANSWERS"] = "";
    const auto outcome = platform::run_and_wait(dir_ / program, {}, o);
    exit_code_ = outcome.exit_code;
    if (!outcome.success()) {
      failure_ = program + " exit " + std::to_string(outcome.exit_code) + ": " +
                 platform::read_bytes(dir_ / "stderr.txt").value_or("");
      return false;
    }
    return true;
  }
  const fs::path& dir() const { return dir_; }
  const std::string& failure() const { return failure_; }
  int exit_code() const { return exit_code_; }

  // The lines of a file as UTF-8.
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    if (auto ls = platform::read_lines(dir_ / name)) {
      for (const auto& l : *ls) out.push_back(platform::to_utf8(l));
    }
    return out;
  }

 private:
  fs::path dir_;
  std::string failure_;
  int exit_code_ = -1;
};

// A trial-table line: the key and its items, quotes taken off.
struct TrlLine {
  std::string key;
  std::vector<std::string> items;
};
std::vector<TrlLine> trl(const std::vector<std::string>& lines) {
  std::vector<TrlLine> out;
  for (const auto& l : lines) {
    TrlLine t;
    std::string item;
    bool quoted = false, first = true;
    for (char c : l + ",") {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) {
        if (first) t.key = item;
        else t.items.push_back(item);
        first = false;
        item.clear();
      } else item += c;
    }
    out.push_back(t);
  }
  return out;
}

double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The chapter's forms in order, each with its fields.
struct Form {
  std::string name;
  std::map<int, std::string> fields;
};
std::vector<Form> forms(const std::vector<std::string>& lines) {
  std::vector<Form> out;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() > 4 && l[0] == '$') {
      out.push_back({l.substr(4), {}});
    } else if (!out.empty() && l.size() >= 4) {
      out.back().fields[std::stoi(l.substr(0, 2))] = l.substr(4);
    }
  }
  return out;
}

// The data lines of ZEPHAL.KEK as tokens.
std::vector<std::vector<std::string>> kek_tokens(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> out;
  for (const auto& l : lines) {
    if (!l.empty() && l[0] == '$') continue;
    std::istringstream in(l);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    out.push_back(t);
  }
  return out;
}

// A verdict pair agrees with value ≤ limit.
void expect_verdict(const Form& f, int c, double value, double limit, const std::string& what) {
  const bool ok = value <= limit;
  EXPECT_EQ(f.fields.at(c * 10 + 20), ok ? " ≦ " : " ＞ ") << what;
  EXPECT_EQ(f.fields.at(c * 10 + 21), ok ? "OK " : "OUT") << what;
}

// Every trial of the two trial tables, in their order, in DQBL0001.PDT, and the adopted
// members with the pile pages in DQBL0000.PDT.
void check_chapters(const ChainRun& run, int cases) {
  const auto neire = trl(run.lines("NEIRE.TRL"));
  const auto hikae = trl(run.lines("HIKAE.TRL"));
  const auto trial = forms(run.lines("DQBL0001.PDT"));
  ASSERT_FALSE(trial.empty());
  std::size_t at = 0;
  auto next = [&](const std::string& prefix) -> const Form& {
    while (at < trial.size() && trial[at].name.rfind(prefix, 0) != 0) ++at;
    static const Form none{"<none>", {}};
    return at < trial.size() ? trial[at++] : none;
  };
  // Sheet piles: ZDNMN, then a ZSGM line per case.
  std::size_t sheet_rows = 0;
  std::vector<std::string> last_zdnmn, last_zsgm[2];
  for (std::size_t i = 0; i < neire.size(); ++i) {
    if (neire[i].key != "ZDNMN") continue;
    ++sheet_rows;
    const Form& f = next("ZTRIAL");
    ASSERT_EQ(f.name, std::string("ZTRIAL") + (neire[i].items[0] == "2" ? "2" : "1") +
                          (cases == 2 ? "0" : "1") + ".PFM");
    EXPECT_EQ(f.fields.at(99), neire[i].items[2]);
    last_zdnmn = neire[i].items;
    for (int c = 0; c < cases; ++c) {
      const auto& z = neire[i + 1 + static_cast<std::size_t>(c)];
      ASSERT_EQ(z.key, c == 0 ? "ZSGM1" : "ZSGM2");
      last_zsgm[c] = z.items;
      EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10)), num(neire[i].items[1]));
      EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 1)), num(z.items[0]));
      EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 2)), num(z.items[1]));
      EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 3)), num(z.items[2]));
      expect_verdict(f, c, num(z.items[1]), num(z.items[2]), "sheet pile " + neire[i].items[2]);
    }
  }
  ASSERT_GT(sheet_rows, 0u);
  // Ties and wales.
  const bool rod = hikae.at(0).key == "TIZAI" && hikae[0].items[0] == "1";
  const int grade = std::atoi(hikae[0].items[1].c_str());
  std::vector<std::string> last_elm, last_ta[2], last_hroks, last_rsgm[2];
  for (std::size_t i = 0; i < hikae.size(); ++i) {
    if (hikae[i].key == "T_ELM") {
      const Form& f = next("TTRIAL");
      ASSERT_EQ(f.name, std::string("TTRIAL") + (rod ? "1" : "2") + (cases == 2 ? "0" : "1") + ".PFM");
      last_elm = hikae[i].items;
      EXPECT_EQ(f.fields.at(99), rod ? "径：" + hikae[i].items[0] + " mm" : hikae[i].items[0]);
      for (int c = 0; c < cases; ++c) {
        const auto& t = hikae[i + 1 + static_cast<std::size_t>(c)].items;
        last_ta[c] = t;
        EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 1)), num(t[0]));
        if (rod) {
          // Grades 1 and 2 over 40 mm were checked in the second pass.
          const double d = num(hikae[i].items[0]);
          const double limit = grade <= 2 ? num(t[d > 40.0 ? 4 : 3]) : num(t[2]);
          EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 3)), limit);
          expect_verdict(f, c, num(t[1]), limit, "rod " + hikae[i].items[0]);
        } else {
          EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 3)), num(t[2]));
          expect_verdict(f, c, num(t[0]), num(t[2]), "tie " + hikae[i].items[0]);
        }
      }
    } else if (hikae[i].key == "HROKS") {
      const Form& f = next("ZTRIAL");
      EXPECT_EQ(f.fields.at(99), hikae[i].items[1]);
      EXPECT_EQ(f.fields.at(98), ")  ");
      last_hroks = hikae[i].items;
      for (int c = 0; c < cases; ++c) {
        const auto& r = hikae[i + 1 + static_cast<std::size_t>(c)].items;
        last_rsgm[c] = r;
        EXPECT_DOUBLE_EQ(num(f.fields.at(c * 10 + 2)), num(r[1]));
        expect_verdict(f, c, num(r[1]), num(r[2]), "wale " + hikae[i].items[1]);
      }
    }
  }
  ASSERT_FALSE(last_elm.empty());
  ASSERT_FALSE(last_hroks.empty());

  // The summary: the last row of each table, checked by its formula.
  auto sum = forms(run.lines("DQBL0000.PDT"));
  ASSERT_GE(sum.size(), 5u);
  const Form& y = sum[1];
  EXPECT_EQ(y.fields.at(99), "前面矢板：" + last_zdnmn[2]);
  const auto zneir = [&] {
    for (const auto& l : neire) if (l.key == "ZNEIR") return l.items;
    return std::vector<std::string>{};
  }();
  ASSERT_EQ(zneir.size(), 3u);
  for (int c = 0; c < cases; ++c) {
    const double z = num(last_zdnmn[1]);
    if (last_zdnmn[0] != "2") {
      // Bending stress of the adopted section: 1000·|M|/Z, kN·m/m over cm3/m in N/mm2.
      EXPECT_NEAR(num(y.fields.at(c * 10)), 1000.0 * std::fabs(num(last_zsgm[c][0])) / z, 0.1);
      expect_verdict(y, c, num(last_zsgm[c][1]), num(last_zsgm[c][2]), "adopted sheet pile");
    }
    EXPECT_DOUBLE_EQ(num(y.fields.at(c * 10 + 2)), num(zneir[static_cast<std::size_t>(c)]));
  }
  EXPECT_DOUBLE_EQ(num(y.fields.at(40)), num(zneir[2]));
  const Form& t = sum[2];
  for (int c = 0; c < cases; ++c) {
    if (rod) {
      // Rod stress: 1000·T/A, kN over mm2 in N/mm2, against the allowable applied.
      EXPECT_NEAR(num(t.fields.at(c * 10)), 1000.0 * num(last_ta[c][0]) / num(last_elm[1]), 1.0);
      expect_verdict(t, c, num(last_ta[c][1]), num(last_ta[c][2]), "adopted rod");
    } else {
      EXPECT_DOUBLE_EQ(num(t.fields.at(c * 10)), num(last_ta[c][0]));
      expect_verdict(t, c, num(last_ta[c][0]), num(last_ta[c][2]), "adopted tie");
    }
    EXPECT_EQ(t.fields.at(c * 10 + 2), "────");  // no program computes a tie length
  }
  EXPECT_EQ(t.fields.at(40), "────");
  const Form& w = sum[3];
  EXPECT_EQ(w.name, cases == 2 ? "HKEKKA10.PFM" : "HKEKKA11.PFM");
  for (int c = 0; c < cases; ++c) {
    // Wale stress: 1000·M/(2Z), two channels, kN·m over cm3 in N/mm2.
    EXPECT_NEAR(num(w.fields.at(c * 10)), 1000.0 * num(last_rsgm[c][0]) / (2.0 * num(last_hroks[0])), 0.1);
    expect_verdict(w, c, num(last_rsgm[c][1]), num(last_rsgm[c][2]), "adopted wale");
  }

  // The stability of the superstructure between the wale and the piles: its heading, a
  // form per check level and the whole deck last. Taken out, the piles follow as before.
  ASSERT_GE(sum.size(), 6u);
  EXPECT_EQ(sum[4].name, "ANKEKKA.PFM");
  std::size_t after = 5;
  while (after < sum.size() && sum[after].name.rfind("ANKEKK", 0) == 0) ++after;
  ASSERT_GE(after, 7u);  // at least one check level and the whole deck
  EXPECT_EQ(sum[after - 1].name, cases == 2 ? "ANKEKK12.PFM" : "ANKEKK22.PFM");
  EXPECT_NE(sum[after - 1].fields.at(99).find("棚全体"), std::string::npos);
  // Every check level shows both checks of every case, each mark read off its own printed
  // factors (Fs ≧ required is OK); an overturning factor about a point off the toe is OUT.
  for (std::size_t i = 5; i + 1 < after; ++i) {
    const Form& f = sum[i];
    EXPECT_EQ(f.name, cases == 2 ? "ANKEKK11.PFM" : "ANKEKK21.PFM");
    for (int c = 0; c < cases; ++c) {
      for (int check : {c, c + 2}) {
        const std::string& text = f.fields.at(check);
        if (check >= 2 && text.find("検討点が前趾にありません") != std::string::npos) {
          EXPECT_NE(text.find("OUT"), std::string::npos) << text;
          continue;
        }
        std::istringstream in(text);
        double fs = 0.0, required = 0.0;
        std::string relation, mark;
        in >> fs >> relation >> required >> mark;
        ASSERT_FALSE(in.fail()) << text;
        EXPECT_GT(required, 0.0) << text;
        EXPECT_EQ(relation, fs >= required ? "≧" : "＜") << text;
        EXPECT_EQ(mark, fs >= required ? "OK" : "OUT") << text;
      }
    }
  }
  sum.erase(sum.begin() + 4, sum.begin() + static_cast<std::ptrdiff_t>(after));

  // The pile pages against ZEPHAL.KEK's values, taken by position.
  const auto kek = kek_tokens(run.lines("ZEPHAL.KEK"));
  ASSERT_GE(kek.size(), 3u);
  const int kind = std::atoi(kek[0][1].c_str());
  const int n = std::atoi(kek[0][2].c_str());
  const bool allowable = kek[0][3] == "1";
  EXPECT_EQ(sum[4].name, "KKEKKA.PFM");
  EXPECT_EQ(sum[4].fields.at(0), kek[1][0]);
  EXPECT_DOUBLE_EQ(num(sum[5].fields.at(0)), std::round(num(kek[2 + 4 * n][0]) * 1000) / 1000);
  std::size_t s = 6;
  if (kind == 1 || kind == 2) {
    for (int i = 0; i < n; ++i, ++s) {
      const Form& f = sum[s];
      ASSERT_EQ(f.name, cases == 2 ? "KKEKKA11.PFM" : "KKEKKA21.PFM");
      const auto& axial = kek[2 + 4 * i];
      for (int c = 0; c < cases; ++c) {
        const auto& comp = kek[3 + 4 * i];
        const auto& tens = kek[4 + 4 * i];
        const auto& depth = kek[5 + 4 * i];
        const std::string text = num(axial[c]) > 0 ? f.fields.at(c) : f.fields.at(c + 2);
        const double v = num(axial[c]) > 0 ? num(comp[2 * c]) : num(tens[2 * c]);
        const double lim = num(axial[c]) > 0 ? num(comp[2 * c + 1]) : num(tens[2 * c + 1]);
        EXPECT_NE(text.find(v <= lim ? "OK " : "OUT"), std::string::npos) << text;
        // The pile's tip against its X/β point, both levels and the verdict.
        const std::string tip_text = f.fields.at(c + 6);
        EXPECT_NEAR(num(tip_text), num(depth[4]), 0.0005) << tip_text;
        EXPECT_NEAR(num(tip_text.substr(tip_text.find(num(depth[4]) > num(depth[2 + c]) ? "＞" : "≦") + 3)),
                    num(depth[2 + c]), 0.0005)
            << tip_text;
        EXPECT_NE(tip_text.find(num(depth[4]) > num(depth[2 + c]) ? "OUT" : "OK "), std::string::npos)
            << tip_text;
      }
    }
  }
  for (int i = 0; i < n; ++i, ++s) {
    const Form& f = sum[s];
    ASSERT_EQ(f.name, cases == 2 ? "KKEKKA13.PFM" : "KKEKKA23.PFM");
    const auto& sw = kek[3 + 4 * n + 3 * i];
    for (int c = 0; c < cases; ++c) {
      const auto& force = kek[3 + 4 * n + 3 * i + (sw[c] == "0" ? 1 : 2)];
      const std::string text = f.fields.at(sw[c] == "0" ? c : c + 2);
      EXPECT_NEAR(num(text), num(force[2 * c]), 0.0005) << text;
      EXPECT_NE(text.find(num(force[2 * c]) <= num(force[2 * c + 1]) ? "OK " : "OUT"), std::string::npos);
    }
  }
  // Negative friction pages only for rows with the check; then the joint pages.
  while (s < sum.size() && (sum[s].name == "KKEKKA14.PFM" || sum[s].name == "KKEKKA24.PFM")) ++s;
  std::size_t joint_pages = 0;
  for (; s < sum.size(); ++s) {
    if (sum[s].name == (allowable ? (cases == 2 ? "KKEKKA16.PFM" : "KKEKKA26.PFM")
                                  : (cases == 2 ? "KKEKKA17.PFM" : "KKEKKA27.PFM"))) {
      ++joint_pages;
    }
  }
  EXPECT_EQ(joint_pages, static_cast<std::size_t>(n));

  // The readers end at each file's end, and both chapters follow the grammar with every
  // form they name shipped.
  summary::PileResultSummary piles;
  std::string error;
  EXPECT_TRUE(summary::read_pile_summary(run.dir(), piles, error)) << error;
  for (const char* chapter : {"DQBL0000.PDT", "DQBL0001.PDT"}) {
    for (const auto& f : report::check(run.dir() / chapter)) ADD_FAILURE() << report::to_string(f);
    const auto rec = report::read_chapter_file(run.dir() / chapter);
    ASSERT_TRUE(rec.has_value());
    for (const auto& form : rec->forms()) {
      EXPECT_TRUE(fs::exists(fs::path(KRQ_SOURCE_DIR) / "data" / "forms" / form)) << form;
    }
  }
}

struct Variant {
  const char* name;
  int cases;
  std::function<void(core::ProjectData&)> change;
};

TEST(RealEngines, TheSampleAndItsVariants) {
  const Variant variants[] = {
      {"sample", 2, [](core::ProjectData&) {}},
      {"one_case", 1, [](core::ProjectData& p) { p.basic.caseSelection = 1; }},
      {"limit_state", 2, [](core::ProjectData& p) { p.basic.jointDesignMethod = 2; }},
      {"tie_bull", 2, [](core::ProjectData& p) { p.tie.kind = 2; }},
      {"second_pass", 2, [](core::ProjectData& p) { p.tie.rodSteel = 1; }},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.name);
    ChainRun run(v.name, v.change);
    ASSERT_TRUE(run.failure().empty()) << run.failure();
    ASSERT_TRUE(run.run("GASKOR")) << run.failure();
    check_chapters(run, v.cases);
    const auto hikae = run.lines("HIKAE.TRL");
    if (std::string(v.name) == "tie_bull") {
      EXPECT_EQ(hikae.at(0).rfind("TIZAI,2,", 0), 0u);
    }
    if (std::string(v.name) == "second_pass") {
      // The second pass: SS400 rods over 40 mm against the reduced allowable stresses.
      EXPECT_EQ(hikae.at(0).rfind("TIZAI,1,1,", 0), 0u);
      std::string last_elm;
      for (const auto& l : hikae) if (l.rfind("T_ELM,", 0) == 0) last_elm = l;
      EXPECT_GT(num(trl({last_elm})[0].items[0]), 40.0) << last_elm;
    }
  }
}

// A stop as a real process: exit code 1 and no chapter in a fresh folder.
TEST(RealEngines, AFaultEndsWithOneAndNoChapter) {
  ChainRun run("fault", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  fs::remove(run.dir() / "ZEPHAL.KEK");
  EXPECT_FALSE(run.run("GASKOR"));
  EXPECT_EQ(run.exit_code(), 1);
  EXPECT_NE(platform::read_bytes(run.dir() / "stderr.txt").value_or("").find("ZEPHAL.KEK"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(run.dir() / "DQBL0000.PDT"));
  EXPECT_FALSE(fs::exists(run.dir() / "DQBL0001.PDT"));
}

}  // namespace
}  // namespace krq::summary_report
