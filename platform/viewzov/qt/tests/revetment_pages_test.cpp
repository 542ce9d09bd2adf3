// The revetment report laid out with its templates and sketches: fixture projects that
// together reach every form and fixed figure of its chapters (several check levels and the
// whole deck, both cases, dynamic water with the L.W.L. below and above the top of the deck,
// levels above the residual water, forces above and below a level, a clay layer split in two,
// the pile-load pages of the user mode) and the sample as shipped print no notice, every
// field written has its slot, and one page of each kind is written as a picture.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "krq/platform/process.hpp"
#include "krq/report/reader.hpp"
#include "krq/revetment_report/figures.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"

namespace krq::viewzov::test {
namespace {

const fs::path fixtures = fs::path(KRQ_SOURCE_TEST_DIR) / "revetment";

// The program folder copied, the project computed by krq_run up to the anchorage-work report,
// then TRASOK and QUORAB; switch_word replaces the first token of T_PROGSW.DAT.
class RevetmentRun {
 public:
  RevetmentRun(const std::string& name, const fs::path& project, const std::string& switch_word) {
    dir_ = fs::temp_directory_path() / ("krq_revetment_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path bin = KRQ_PROGRAM_DIR;
    for (const auto& e : fs::directory_iterator(bin)) {
      if (!e.is_regular_file()) continue;
      if ((e.status().permissions() & fs::perms::owner_exec) == fs::perms::none) {
        fs::copy_file(e.path(), dir_ / e.path().filename());
      }
    }
    fs::copy(bin / "forms", dir_ / "forms", fs::copy_options::recursive);
    for (const char* p : {"krq_run", "PARDOME", "BRELUND", "GORVANT", "NEIRE", "HIKAE", "GOGAN",
                          "TRASOK", "QUORAB"}) {
      fs::copy_file(bin / p, dir_ / p);
    }
    fs::copy_file(project, dir_ / "project.kq2", fs::copy_options::overwrite_existing);
    if (!switch_word.empty()) {
      auto text = platform::read_bytes(dir_ / "T_PROGSW.DAT").value_or("");
      // The word that begins the first data line (the caption lines name it too).
      const auto at = text.find("\nUSR");
      if (at != std::string::npos) text.replace(at + 1, 3, switch_word);
      std::ofstream(dir_ / "T_PROGSW.DAT", std::ios::binary) << text;
    }
    // The chain stops at the pile-reaction engine, which is not copied; the two reports
    // that stand before it in the report set are run by hand.
    run("krq_run", {"project.kq2"});
    ok_ = run("TRASOK", {}) == 0 && run("QUORAB", {}) == 0;
    // The revetment chapters alone, with the figures they show.
    fs::create_directories(dir_ / "chapters");
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if ((n.rfind("GOGN", 0) == 0 && e.path().extension() == ".PDT") ||
          e.path().extension() == ".PZK") {
        fs::copy_file(e.path(), dir_ / "chapters" / n);
      }
    }
  }
  ~RevetmentRun() {
    std::error_code ec;
    if (!std::getenv("KRQ_KEEP_TEST_FOLDER")) fs::remove_all(dir_, ec);
  }
  RevetmentRun(const RevetmentRun&) = delete;
  RevetmentRun& operator=(const RevetmentRun&) = delete;
  bool ok() const { return ok_; }
  std::string errors() const { return platform::read_bytes(dir_ / "err.txt").value_or(""); }
  fs::path chapters() const { return dir_ / "chapters"; }
  Document layout() const { return lay_out_folder({chapters(), dir_ / "forms"}); }

 private:
  fs::path dir_;
  bool ok_ = false;
  int run(const char* program, const std::vector<std::string>& args) {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "err.txt";
    return platform::run_and_wait(dir_ / program, args, o).exit_code;
  }
};

// The forms that the revetment report shares with the earth-pressure report: their
// templates come with that report's pages.
bool shared_form(const std::string& name) {
  for (const char* p : {"ARAYOKO", "NIKEN", "HYOJN", "SHINDO", "SND_MSG1", "FU_DAT", "JS_DTS4.",
                        "JS_DTS15.", "JS_DTS16.", "JS_DTS17."}) {
    if (name.rfind(p, 0) == 0) return true;
  }
  return false;
}

// The field numbers that a template gives a slot.
std::set<int> slots_of(const fs::path& form) {
  std::set<int> out;
  const auto rec = report::read_generated_form_file(form);
  if (!rec) return out;
  static const std::regex mark("\\{([0-9][0-9])\\}");
  for (const auto& l : rec->lines) {
    for (std::sregex_iterator it(l.begin(), l.end(), mark), end; it != end; ++it) {
      out.insert(std::stoi((*it)[1].str()));
    }
  }
  return out;
}

struct Reached {
  std::set<std::string> forms, figures;
};

// No notice on the revetment chapters but the shared forms' missing templates, and every
// field the chapters write stands in a slot of its form.
void expect_clean(const RevetmentRun& run, const Document& doc, Reached& reached) {
  for (const Notice& n : doc.notices) {
    // The shared forms print in the generic layout until their templates come.
    if (shared_form(n.name)) continue;
    ADD_FAILURE() << to_string(n);
  }
  std::map<std::string, std::set<int>> form_slots;
  for (const fs::path& file : chapter_files(run.chapters())) {
    const auto rec = report::read_chapter_file(file);
    ASSERT_TRUE(rec) << file;
    std::string form;
    for (const auto& e : rec->entries) {
      if (e.kind == report::ChapterEntry::Kind::directive) {
        form = e.form;
        if (!e.form.empty()) reached.forms.insert(e.form);
        if (!e.figure.empty()) reached.figures.insert(e.figure);
        continue;
      }
      if (form.empty() || shared_form(form)) continue;
      if (!form_slots.count(form)) form_slots[form] = slots_of(fs::path(KRQ_PROGRAM_DIR) / "forms" / form);
      EXPECT_TRUE(form_slots[form].count(e.number))
          << file.filename() << ":" << e.line << ": field " << e.number << " of " << form
          << " has no slot";
    }
  }
}

// The first page of the chapter that holds the form.
int page_with_form(const Document& doc, const RevetmentRun& run, const std::string& chapter,
                   const std::string& form_text) {
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    if (doc.chapters[static_cast<std::size_t>(doc.pages[p].chapter)].file != chapter) continue;
    for (const auto& line : page_lines(doc.pages[p])) {
      if (line.find(form_text) != std::string::npos) return static_cast<int>(p);
    }
  }
  ADD_FAILURE() << chapter << ": no page shows " << form_text << " in " << run.chapters();
  return -1;
}

void shoot(const Document& doc, int page, const std::string& name) {
  if (page < 0) return;
  ASSERT_TRUE(render_page(doc, page, 5.0).save(QString::fromStdString((screenshots() / name).string())));
}

// The words of a laid-out line as numbers where they read as numbers.
std::vector<double> numbers_in(const std::string& line) {
  std::vector<double> out;
  static const std::regex number("-?[0-9]+\\.[0-9]+");
  for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it) {
    out.push_back(std::stod(it->str()));
  }
  return out;
}

// The sliding and overturning page reads as a check: the safety factor is the fraction as
// printed, truncated to three decimals, set against the required one with its verdict.
void expect_stability_check(const Document& doc, int page) {
  ASSERT_GE(page, 0);
  const auto lines = page_lines(doc.pages[static_cast<std::size_t>(page)]);
  int checks = 0;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    if (lines[i].find("Fs = ─") == std::string::npos) continue;
    const auto upper = numbers_in(lines[i - 1]);  // μ × ΣV, or ΣMr
    const auto lower = numbers_in(lines[i + 1]);  // ΣH, or ΣMo
    const auto values = numbers_in(lines[i]);     // Fs and the required factor
    ASSERT_EQ(values.size(), 2u) << lines[i];
    ASSERT_EQ(lower.size(), 1u) << lines[i + 1];
    double numerator = upper.at(0);
    if (upper.size() == 2) numerator *= upper[1];
    const double fs = std::floor(numerator / lower[0] * 1000.0 + 1e-6) / 1000.0;
    EXPECT_NEAR(values[0], fs, 0.0015) << lines[i];
    const bool satisfied = values[0] >= values[1];
    EXPECT_NE(lines[i].find(satisfied ? "≧" : "＜"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(satisfied ? "OK" : "OUT"), std::string::npos) << lines[i];
    ++checks;
  }
  EXPECT_EQ(checks, 2) << "sliding and overturning";
}

// The dynamic-water page against Westergaard's formulas worked from its own printed inputs:
// p = 7/8·kh·γw·√(H·y), P = 7/12·kh·γw·√H·y^1.5 acting 0.4·y above the check level; with
// the part above the top of the deck taken away, Mo = P·a − P'·(c − y + a').
void expect_westergaard(const fs::path& chapter, const std::string& form) {
  const auto rec = report::read_chapter_file(chapter);
  ASSERT_TRUE(rec) << chapter;
  const auto pages = rec->form_fields(form);
  ASSERT_EQ(pages.size(), 1u) << chapter << " " << form;
  const auto& f = pages[0];
  auto v = [&](int i) { return std::stod(f.at(static_cast<std::size_t>(i))); };
  const double kh = v(0), gw = v(1), H = v(2), y = v(3);
  EXPECT_NEAR(v(4), 0.875 * kh * gw * std::sqrt(H * y), 0.01);
  const double P = 7.0 / 12.0 * kh * gw * std::sqrt(H) * std::pow(y, 1.5);
  EXPECT_NEAR(v(5), P, 0.01);
  EXPECT_NEAR(v(6), 0.4 * y, 0.001);
  if (form == "PG_DSUI1.PFM") {
    EXPECT_NEAR(v(13), P * 0.4 * y, 0.02);
    return;
  }
  const double y_upper = v(7);  // water above the top of the deck
  const double P_upper = 7.0 / 12.0 * kh * gw * std::sqrt(H) * std::pow(y_upper, 1.5);
  EXPECT_NEAR(v(8), 0.875 * kh * gw * std::sqrt(H * y_upper), 0.01);
  EXPECT_NEAR(v(9), P_upper, 0.01);
  EXPECT_NEAR(v(10), 0.4 * y_upper, 0.001);
  EXPECT_NEAR(v(12), v(11) + 0.4 * y_upper, 0.001);
  EXPECT_NEAR(v(14), P - P_upper, 0.02);
  EXPECT_NEAR(v(13), P * 0.4 * y - P_upper * (v(11) + 0.4 * y_upper), 0.05);
}

// The piece numbers of a division figure: no two of them cover each other.
void expect_numbers_apart(const report::FigureRecord& fig) {
  struct Box {
    long long x1, x2, y1, y2;
  };
  std::vector<Box> boxes;
  static const std::regex digits("[0-9]+");
  for (const auto& c : fig.commands) {
    if (c.letter != 'K' || c.fields.size() < 4 || !std::regex_match(c.text, digits)) continue;
    const long long w = static_cast<long long>(c.text.size()) * c.fields[2] / 2;
    boxes.push_back({c.fields[0], c.fields[0] + w, c.fields[1] - c.fields[3], c.fields[1]});
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const bool overlap = boxes[i].x1 < boxes[j].x2 && boxes[j].x1 < boxes[i].x2 &&
                           boxes[i].y1 < boxes[j].y2 && boxes[j].y1 < boxes[i].y2;
      EXPECT_FALSE(overlap) << fig.file << ": numbers " << i + 1 << " and " << j + 1;
    }
  }
}

// Level 1 and the whole deck (level `deck`) of a run.
std::string file(int level, int code) { return "GOGN" + std::to_string(level) + std::to_string(code) + ".PDT"; }

TEST(RevetmentPages, EveryFormAndSketchPrintsWithoutNotice) {
  app();
  Reached reached;
  struct Case {
    const char* name;
    fs::path project;
    const char* switch_word;
    int deck;  // the whole deck's level number
  };
  const Case cases[] = {
      {"sample", fs::path(KRQ_PROGRAM_DIR) / "sample.kq2", "", 0},
      {"levels_forces_clay", fixtures / "levels_forces_clay.kq2", "SYS", 3},
      {"water_over_the_deck", fixtures / "water_over_the_deck.kq2", "", 2},
      {"levels_above_the_water", fixtures / "levels_above_the_water.kq2", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RevetmentRun run(c.name, c.project, c.switch_word);
    ASSERT_TRUE(run.ok()) << run.errors();
    const Document doc = run.layout();
    expect_clean(run, doc, reached);
    for (const auto& e : fs::directory_iterator(run.chapters())) {
      if (e.path().filename().string().rfind("BLK_Z", 0) != 0) continue;
      const auto fig = report::read_figure_file(e.path());
      ASSERT_TRUE(fig);
      expect_numbers_apart(*fig);
    }
    expect_stability_check(doc, page_with_form(doc, run, file(1, 108), "滑動に対する検討"));
    if (fs::exists(run.chapters() / file(1, 209))) {
      expect_stability_check(doc, page_with_form(doc, run, file(1, 209), "滑動に対する検討"));
    }
    const std::string n = c.name;
    if (n == "levels_forces_clay") {
      // One picture of each kind of page.
      const int d = c.deck;
      const std::pair<std::string, std::pair<std::string, std::string>> shots[] = {
          {"quorab_pressure_method.png", {file(1, 101), "土圧強度の算定"}},
          {"quorab_pressure_tables.png", {file(1, 101), "土圧係数と土圧強度"}},
          {"quorab_seismic_method.png", {file(1, 201), "地震合成角"}},
          {"quorab_seismic_tables.png", {file(1, 201), "土層の諸元"}},
          {"quorab_passive_side.png", {file(d, 101), "受働土圧強度の算定"}},
          {"quorab_virtual_seabed.png", {file(d, 101), "仮想海底面"}},
          {"quorab_pressure_forces.png", {file(1, 102), "土圧合力"}},
          {"quorab_residual_water.png", {file(1, 103), "残留水圧"}},
          {"quorab_dynamic_water.png", {file(1, 204), "検討点までの合力"}},
          {"quorab_self_weight.png", {file(1, 104), "上部工の自重"}},
          {"quorab_inertia.png", {file(1, 205), "慣性力"}},
          {"quorab_buoyancy.png", {file(1, 106 - 1), "浮力"}},
          {"quorab_external_forces.png", {file(1, 106), "その他の外力"}},
          {"quorab_force_sum.png", {file(1, 107), "作用力の合計"}},
          {"quorab_stability.png", {file(1, 108), "滑動に対する検討"}},
          {"quorab_pile_loads.png", {file(d, 108), "杭に受け渡す荷重"}},
          {"quorab_division.png", {"GOGN" + std::to_string(d) + "300.PDT", ""}},
      };
      for (const auto& [shot, where] : shots) {
        shoot(doc, page_with_form(doc, run, where.first, where.second), shot);
      }
    }
    if (n == "levels_forces_clay") expect_westergaard(run.chapters() / file(1, 204), "PG_DSUI1.PFM");
    if (n == "water_over_the_deck") {
      expect_westergaard(run.chapters() / file(1, 204), "PG_DSUI2.PFM");
      shoot(doc, page_with_form(doc, run, file(1, 204), "天端より上の部分"), "quorab_dynamic_water_over_the_deck.png");
    }
  }
  // Every form and sketch of the revetment chapters was reached.
  std::set<std::string> unreached;
  for (const auto& e : fs::directory_iterator(fs::path(KRQ_SOURCE_DIR) / "data" / "forms")) {
    const std::string n = e.path().filename().string();
    const bool ours = n.rfind("PG_", 0) == 0 || n.rfind("JO_GD", 0) == 0 ||
                      n.rfind("JS_GD", 0) == 0 || n.rfind("JU_GD", 0) == 0 || n == "ANT_MDS.PFM";
    if (ours && !reached.forms.count(n)) unreached.insert(n);
  }
  for (const char* f : {"JO_GDTJ.PZK", "JO_GDTS1.PZK", "JS_GDTJ.PZK", "JS_GDTS1.PZK",
                        "JS_GDTS2.PZK", "JS_GDTS3.PZK", "PG_DSUI.PZK", "PG_DSUI1.PZK",
                        "PG_DSUI2.PZK"}) {
    if (!reached.figures.count(f)) unreached.insert(f);
  }
  EXPECT_TRUE(unreached.empty()) << [&] {
    std::string s;
    for (const auto& u : unreached) s += u + " ";
    return s;
  }();
}

// The division figure of a deck whose twenty pieces have their centres within a few
// centimetres of each other: every number readable on the page.
TEST(RevetmentPages, CrowdedPieceNumbersOfTheDivisionFigureStandApart) {
  app();
  Folder f("revetment_division");
  namespace rr = revetment_report;
  rr::sik::Header h;
  h.hwl = 2.0;
  h.lwl = 0.0;
  h.rwl = 1.33;
  h.x = {2.5, 0, 0, 0, 0};
  h.y = {-1.0, -1.0, 0, 0, 0};
  rr::sik::Structure s;
  s.x = {0, 12, 12, 2.5, 2.5, 0};
  s.y = {3, 3, 2, 2, -1, -1};
  s.blocks = {{{0, 1, 2, 3, 4, 5}, 4.0, 2.5}};
  rr::sik::Weights weight;
  for (int i = 0; i < 20; ++i) {
    rr::sik::Weights::Row r;
    r.j[4] = -1.2 + 0.05 * (i % 5);
    r.j[7] = 2.5 + 0.05 * (i / 5);
    weight.rows.push_back(r);
  }
  const rr::sik::DivisionLines lines = {{0.0, 2.0, 2.5, 2.0}, {2.5, 2.0, 2.5, 3.0}};
  rr::write_division_figure({h, s, lines, lines, weight, weight, false}, 0, f.work());
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 1u);
  ASSERT_EQ(doc.pages[0].figures.size(), 1u);
  ASSERT_TRUE(doc.pages[0].figures[0].figure);
  expect_numbers_apart(*doc.pages[0].figures[0].figure);
  shoot(doc, 0, "quorab_division_crowded.png");
}

}  // namespace
}  // namespace krq::viewzov::test
