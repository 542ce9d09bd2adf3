// The strip numbers of the embedment report's load figures (FRE_NMZ, FRE_HNR, FRE_MO), read
// as the viewer draws them, measured in the viewer's own type: each number stands inside its
// own triangle of its strip, or next to the end of a thin leader that starts inside that
// strip; it keeps the draughtsman's gap of every figure text (label_gap_mm) to every line of
// the figure, its own leader included, and to every other text, stays out of the triangles
// of the other strips, and stands far enough from every other number that two never read as
// one. Run on the reference project, the overstressed project, the report
// fixtures and the sample computed by each method of the front sheet pile and of the piles.
//
// The strips are read from the figure itself: its first solid line after the frame is the
// sheet-pile line, and each run of lines that ends at a caption or at the first label is a
// diagram. A diagram drawn with solid lines is numbered: its slope lines (those that span a
// level range off the sheet-pile line) give the strips in order, each split into the
// triangle (pile top, load top, pile bottom) and the triangle (load top, load bottom, pile
// bottom), each counted when its load side lies off the sheet-pile line. A number's leader is
// the thin line written just before it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>

#include "../../tests/figure_labels.hpp"
#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "chain_run.hpp"
#include "krq/core/project_file.hpp"
#include "krq/report/reader.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"

namespace krq::viewzov::test {
namespace {

// Two numbers along one baseline closer than a digit's width read as one ("2 21").
constexpr double numbers_apart_mm = 1.2;
// A leader ends next to its number: the clear gap short of the digits' ink, as every line
// keeps from every text, and no more than this beyond that gap, so that it still points at
// the number it names and at no other.
constexpr double leader_end_beyond_gap_mm = 0.2;

struct Triangle {
  MmPoint a, b, c;
  int strip = 0;
};

double cross(MmPoint o, MmPoint a, MmPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double point_segment(MmPoint p, MmPoint a, MmPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double to_edges(MmPoint p, const Triangle& t) {
  return std::min({point_segment(p, t.a, t.b), point_segment(p, t.b, t.c), point_segment(p, t.c, t.a)});
}

// Inside, and at least `margin` from the sides.
bool inside(MmPoint p, const Triangle& t, double margin) {
  const double d1 = cross(t.a, t.b, p), d2 = cross(t.b, t.c, p), d3 = cross(t.c, t.a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos) && to_edges(p, t) >= margin;
}

// The nearest distance between a label's box and a segment (0 when they meet).
double box_segment(const LabelBox& b, MmPoint p, MmPoint q) {
  if (b.crossed_by(p, q)) return 0.0;
  const auto c = b.corners(0.0);
  double d = 1e300;
  for (int i = 0; i < 4; ++i) {
    d = std::min({d, point_segment(c[static_cast<std::size_t>(i)], p, q),
                  point_segment(p, c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>((i + 1) % 4)]),
                  point_segment(q, c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>((i + 1) % 4)])});
  }
  return d;
}

double box_box(const LabelBox& a, const LabelBox& b) {
  if (boxes_overlap(a, b)) return 0.0;
  const auto ca = a.corners(0.0), cb = b.corners(0.0);
  double d = 1e300;
  for (int i = 0; i < 4; ++i) {
    d = std::min(d, box_segment(a, cb[static_cast<std::size_t>(i)], cb[static_cast<std::size_t>((i + 1) % 4)]));
    d = std::min(d, box_segment(b, ca[static_cast<std::size_t>(i)], ca[static_cast<std::size_t>((i + 1) % 4)]));
  }
  return d;
}

MmPoint centre(const LabelBox& b) { return b.at((b.u0 + b.u1) / 2, (b.v0 + b.v1) / 2); }

bool is_number(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

struct Drawn {
  FigureLine line;
  int index = 0;  // of the command in the figure
};

// Every fault of the strip numbers of one load figure.
std::vector<std::string> number_faults(const report::FigureRecord& fig) {
  const int lines = fig.size_second > 0 ? fig.size_second : 67;
  std::vector<std::string> out;
  auto say = [&](int line, const std::string& what) {
    out.push_back(fig.file + ":" + std::to_string(line) + " " + what);
  };
  // Each command as the viewer draws it.
  std::vector<Drawn> segments;
  std::vector<LabelBox> texts;
  std::vector<std::size_t> text_command;
  std::optional<FigureLine> pile;
  bool framed = false;
  std::vector<std::vector<Drawn>> runs(1);
  bool labels_begun = false;
  for (std::size_t i = 0; i < fig.commands.size(); ++i) {
    const report::FigureCommand& c = fig.commands[i];
    if (c.letter == 'K') {
      LabelBox b = label_of(c, lines);
      if (b.u1 > b.u0) {
        texts.push_back(b);
        text_command.push_back(i);
      }
      // A caption closes a diagram's run; the first label ends the diagrams.
      if (framed && pile) {
        if (c.fields.size() > 2 && c.fields[2] >= 100) runs.emplace_back();
        else labels_begun = true;
      }
      framed = true;
      continue;
    }
    report::FigureRecord one;
    one.commands = {c};
    const FigureDrawing d = draw_figure(one, 0.0, 0.0, lines);
    for (const FigureLine& l : d.lines) segments.push_back({l, static_cast<int>(i)});
    for (const FigureTriangle& t : d.triangles) {
      segments.push_back({{t.a, t.b, LineStyle::solid, 0.1}, static_cast<int>(i)});
      segments.push_back({{t.b, t.c, LineStyle::solid, 0.1}, static_cast<int>(i)});
      segments.push_back({{t.c, t.a, LineStyle::solid, 0.1}, static_cast<int>(i)});
    }
    if (c.letter != 'L' || !framed || d.lines.empty()) continue;
    if (!pile) {
      pile = d.lines.front();
      continue;
    }
    if (!labels_begun) runs.back().push_back({d.lines.front(), static_cast<int>(i)});
  }
  if (!pile) {
    say(0, "has no sheet-pile line");
    return out;
  }
  // The sheet-pile line's direction: levels run along it.
  const double px = pile->to.x - pile->from.x, py = pile->to.y - pile->from.y;
  const double plen = std::hypot(px, py);
  auto level = [&](MmPoint p) { return ((p.x - pile->from.x) * px + (p.y - pile->from.y) * py) / plen; };
  auto off = [&](MmPoint p) { return std::fabs(((p.x - pile->from.x) * py - (p.y - pile->from.y) * px) / plen); };
  auto foot = [&](MmPoint p) {
    const double t = level(p) / plen;
    return MmPoint{pile->from.x + t * px, pile->from.y + t * py};
  };
  // The numbered diagrams' triangles, each diagram counting from 1.
  std::vector<std::vector<Triangle>> diagrams;
  int strip = 0;
  for (const auto& run : runs) {
    const bool solid = std::any_of(run.begin(), run.end(), [](const Drawn& d) { return d.line.style == LineStyle::solid; });
    if (!solid) continue;
    std::vector<Triangle> tri;
    for (const Drawn& d : run) {
      if (d.line.style != LineStyle::solid) continue;
      MmPoint top = d.line.from, bottom = d.line.to;
      if (std::fabs(level(top) - level(bottom)) < 0.05) continue;  // a load line across
      if (level(top) > level(bottom)) std::swap(top, bottom);
      if (off(top) < 0.05 && off(bottom) < 0.05) continue;  // on the sheet-pile line
      ++strip;
      if (off(top) >= 0.05) tri.push_back({foot(top), top, foot(bottom), strip});
      if (off(bottom) >= 0.05) tri.push_back({top, bottom, foot(bottom), strip});
    }
    if (!tri.empty()) diagrams.push_back(std::move(tri));
  }
  std::vector<Triangle> all;
  for (const auto& d : diagrams) all.insert(all.end(), d.begin(), d.end());
  // The numbers in the order written: each diagram's from 1.
  std::vector<std::size_t> numbers;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (is_number(texts[k].text)) numbers.push_back(k);
  }
  if (numbers.size() != all.size()) {
    say(0, std::to_string(numbers.size()) + " numbers for " + std::to_string(all.size()) + " triangles");
    return out;
  }
  std::size_t n = 0;
  for (const auto& d : diagrams) {
    for (std::size_t j = 0; j < d.size(); ++j, ++n) {
      const LabelBox& b = texts[numbers[n]];
      const Triangle& t = d[j];
      const std::string name = "\"" + b.text + "\"";
      if (b.text != std::to_string(j + 1)) say(b.line, name + " stands where number " + std::to_string(j + 1) + " belongs");
      // Its leader: the thin line written just before it, when there is one.
      const std::size_t command = text_command[numbers[n]];
      std::optional<Drawn> leader;
      for (const Drawn& s : segments) {
        if (static_cast<std::size_t>(s.index) + 1 == command && s.line.width_mm <= 0.1 + 1e-9) leader = s;
      }
      const MmPoint c = centre(b);
      if (!leader) {
        if (!inside(c, t, 0.0)) say(b.line, name + " stands outside its triangle with no leader");
      } else {
        const MmPoint p = leader->line.from, q = leader->line.to;
        const double reach = label_gap_mm + leader->line.width_mm / 2 + leader_end_beyond_gap_mm;
        const bool p_at = box_segment(b, p, p) <= reach, q_at = box_segment(b, q, q) <= reach;
        const MmPoint start = q_at && !p_at ? p : q;
        if (!p_at && !q_at) say(b.line, name + "'s leader does not end at it");
        bool in_strip = false;
        // Whole figure units may set the start of a leader in a hairline triangle on its side.
        for (const Triangle& s : all) {
          in_strip = in_strip || (s.strip == t.strip && (inside(start, s, 0.0) || to_edges(start, s) < 0.05));
        }
        if (!in_strip) say(b.line, name + "'s leader does not start inside its strip");
      }
      // Not inside a triangle of another strip.
      for (const Triangle& s : all) {
        if (s.strip != t.strip && inside(c, s, 0.0)) {
          say(b.line, name + " stands inside strip " + std::to_string(s.strip) + " of another number");
          break;
        }
      }
      // Clear of every line, its own leader too.
      for (const Drawn& s : segments) {
        const double gap = box_segment(b, s.line.from, s.line.to) - s.line.width_mm / 2;
        if (gap < label_gap_mm - 1e-9) {
          std::ostringstream m;
          m << name << " is " << std::max(0.0, gap) << " mm from the line of command " << s.index;
          say(b.line, m.str());
          break;
        }
      }
      // Apart from every other text.
      for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k == numbers[n]) continue;
        const double gap = box_box(b, texts[k]);
        const bool other_number = is_number(texts[k].text);
        if (gap < (other_number ? numbers_apart_mm : label_gap_mm)) {
          std::ostringstream m;
          m << name << " is " << gap << " mm from \"" << texts[k].text << "\"";
          say(b.line, m.str());
        }
      }
    }
  }
  return out;
}

bool load_figure(const fs::path& f) {
  const std::string s = f.stem().string();
  return s.rfind("FRE_NMZ", 0) == 0 || s.rfind("FRE_HNR", 0) == 0 || s.rfind("FRE_MO", 0) == 0;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& t : v) s += "  " + t + "\n";
  return s;
}

// The sample changed in one way and written beside the test's folders.
fs::path variant(const std::string& name, const std::function<void(core::ProjectData&)>& change) {
  auto read = core::OpenFile(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", core::ProjectData{});
  EXPECT_TRUE(read.ok) << read.message;
  change(read.data);
  const fs::path out = fs::temp_directory_path() / ("krq_numbers_" + name + "_" + std::to_string(::getpid()) + ".kq2");
  EXPECT_TRUE(core::SaveFile(read.data, out).ok);
  return out;
}

struct Project {
  std::string name;
  fs::path file;
};

std::vector<Project> projects() {
  const fs::path src = KRQ_SOURCE_DIR;
  std::vector<Project> out = {
      {"sample", src / "data" / "sample.kq2"},
      {"overstressed", src / "tools" / "krq_run" / "fixtures" / "overstressed.kq2"},
      {"deflection_curve", variant("deflection_curve", [](core::ProjectData& p) { p.sheetPile.method = 2; })},
      {"rowe", variant("rowe", [](core::ProjectData& p) { p.sheetPile.method = 3; })},
      {"pile_displacement", variant("pile_displacement", [](core::ProjectData& p) { p.piles.method = 2; })},
  };
  std::vector<fs::path> fixtures;
  for (const fs::path& dir : {src / "reports", src / "platform" / "viewzov"}) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().extension() == ".kq2") fixtures.push_back(e.path());
    }
  }
  std::sort(fixtures.begin(), fixtures.end());
  for (const auto& f : fixtures) out.push_back({f.stem().string(), f});
  return out;
}

TEST(LoadFigureNumbers, EveryStripNumberStandsAtItsStripClearOfLinesTextsAndOtherNumbers) {
  measure_in_the_viewers_type();
  std::vector<std::string> faults;
  int figures = 0;
  for (const Project& p : projects()) {
    SCOPED_TRACE(p.name);
    ChainRun run("numbers_" + p.name, p.file);
    for (const fs::path& f : run.figures()) {
      if (!load_figure(f)) continue;
      ++figures;
      const auto fig = report::read_figure_file(f);
      ASSERT_TRUE(fig) << f;
      for (const auto& t : number_faults(*fig)) faults.push_back(p.name + ": " + t);
    }
    if (p.name == "sample" || p.name == "overstressed") {
      // The pages the figures were sent back for, as the viewer prints them.
      app();
      const Document doc = run.layout();
      for (std::size_t page = 0; page < doc.pages.size(); ++page) {
        for (const auto& fig : doc.pages[page].figures) {
          if (!fig.figure) continue;
          const std::string stem = fs::path(fig.figure->file).stem().string();
          if (stem != "FRE_NMZ1" && stem != "FRE_HNR1") continue;
          const fs::path png = screenshots() / ("load_figure_numbers_" + p.name + "_" + stem + ".png");
          EXPECT_TRUE(render_page(doc, static_cast<int>(page), 6.0).save(QString::fromStdString(png.string())));
        }
      }
    }
    if (p.file.parent_path() == fs::temp_directory_path()) fs::remove(p.file);
  }
  EXPECT_GE(figures, 20);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
}

// The sample's seismic load figure with one number's leader put back as the placements
// before drew it: run into the digits, and stopped a millimetre short of them. Both are
// caught, the first by this test and by the label test alike (one gap from the digits to
// every line, the number's own leader included), the second as a leader that ends at no
// number; the figure as written is clean.
TEST(LoadFigureNumbers, ALeaderIntoItsNumberOrStoppedShortOfItIsCaught) {
  measure_in_the_viewers_type();
  ChainRun run("numbers_leader", fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2");
  const auto written = report::read_figure_file(run.path() / "FRE_NMZ1.PZK");
  ASSERT_TRUE(written);
  ASSERT_TRUE(number_faults(*written).empty()) << joined(number_faults(*written));
  ASSERT_TRUE(label_faults(*written).empty()) << joined(label_faults(*written));
  const int lines = written->size_second > 0 ? written->size_second : 67;
  // The first number written at the end of a leader: the thin line just before it, its
  // first point at the number.
  std::size_t number = 0;
  for (std::size_t i = 1; i < written->commands.size() && number == 0; ++i) {
    const auto& c = written->commands[i];
    const auto& l = written->commands[i - 1];
    if (c.letter == 'K' && is_number(c.text) && l.letter == 'L' && l.fields.size() >= 6 && l.fields[5] == 1) {
      number = i;
    }
  }
  ASSERT_NE(number, 0u) << "no number stands at the end of a leader";
  const LabelBox digits = label_of(written->commands[number], lines);
  const std::string name = "\"" + digits.text + "\"";
  // Figure units of 0.04 mm from the figure's corner.
  constexpr double unit_mm = 0.04;
  const MmPoint ink = centre(digits);
  struct Case {
    const char* what;
    std::function<void(std::vector<long long>&)> move_end;
    std::string number_fault;  // of this test
    std::string label_fault;   // of the label test; "" for none
  };
  const Case cases[] = {
      {"run into the digits",
       [&](std::vector<long long>& f) {
         f[0] = std::llround(ink.x / unit_mm);
         f[1] = std::llround(ink.y / unit_mm);
       },
       name + " is 0 mm from the line of command " + std::to_string(number - 1),
       ":" + std::to_string(digits.line) + " " + name + " is crossed by the L of line " +
           std::to_string(written->commands[number - 1].line)},
      {"stopped a millimetre short",
       [&](std::vector<long long>& f) {
         const double dx = static_cast<double>(f[2] - f[0]), dy = static_cast<double>(f[3] - f[1]);
         const double length = std::hypot(dx, dy);
         f[0] += std::llround(dx / length * 1.0 / unit_mm);
         f[1] += std::llround(dy / length * 1.0 / unit_mm);
       },
       name + "'s leader does not end at it", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    report::FigureRecord moved = *written;
    c.move_end(moved.commands[number - 1].fields);
    const std::string numbers = joined(number_faults(moved)), labels = joined(label_faults(moved));
    EXPECT_NE(numbers.find(c.number_fault), std::string::npos) << numbers;
    if (c.label_fault.empty()) {
      EXPECT_TRUE(labels.empty()) << labels;
    } else {
      EXPECT_NE(labels.find(c.label_fault), std::string::npos) << labels;
    }
  }
}

}  // namespace
}  // namespace krq::viewzov::test
