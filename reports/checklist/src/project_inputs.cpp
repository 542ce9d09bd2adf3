/*
 * Fills a ProjectInputs from the project file in one forward pass. CalFile opens the file and
 * holds one record at a time; its accessors turn fields of that record into numbers, counts or
 * texts and stop the run with a message giving file and line when one does not fit.
 * read_project_inputs calls record() in the exact order of the file, and the helpers for soil
 * tables and catalogue selections consume their own lines from the same reader. Ids that link
 * points, segments, blocks and check points become positions in the vectors read earlier, so those
 * vectors must be complete before they are referred to.
 */
#include "krq/checklist/project_inputs.hpp"

#include <cmath>
#include <limits>

#include "krq/frame/csv.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::checklist {

namespace {

using platform::c_format;

// The name of the file the project is read from, for every message about it: during a run
// the project as calculated has its running name.
std::string g_file = cal_file_name;
// Kept outside CalFile because position_of, which has no reader at hand, names the file too. The
// pointer is good only until g_file is next assigned.
const char* file() { return g_file.c_str(); }

// CAL_FILE.DAT record by record: each record is one comma line of the project-file
// layout, read in the writer's order; nothing in the file says which record a line is,
// so a line missing or short would shift every value after it.
class CalFile {
 public:
  // Tries the running name first and the finished name only if the first is not found. A running
  // file that exists but cannot be opened is an error; it does not fall back to the finished
  // project, whose inputs could differ.
  explicit CalFile(const std::filesystem::path& folder) {
    // During a run the project as calculated has its running name; it takes the name
    // CAL_FILE.DAT only once the whole chain has ended.
    g_file = running_project_name;
    auto path = platform::find_nocase(folder, running_project_name);
    if (!path) {
      // The name must change together with the path, or later messages would blame a file that was
      // not read.
      g_file = cal_file_name;
      path = platform::find_nocase(folder, cal_file_name);
    }
    if (path) in_.open(*path);
    if (!path || !in_.is_open()) {
      frame::fail(c_format("(ERROR)-入力データファイル(%s)が見つかりません.\n", file()));
    }
  }

  // The next record, with at least `numbers` unquoted and `texts` quoted fields.
  CalFile& record(std::size_t numbers, std::size_t texts = 0) {
    // A negative result ends the run as a truncated file, zero is a usable record, and a positive
    // one is passed over. Lines passed over still raise line_, so the number in a message counts
    // them as well.
    for (;;) {
      const int r = frame::read_csv_record(in_, f_);
      if (r < 0) frame::fail(frame::truncated_file_text(g_file));
      ++line_;
      if (r == 0) break;
    }
    // A record made of a text alone still has its empty numeric field 0.
    std::size_t have = f_.numbers.size();
    if (texts > 0 && numbers == 0) have = 0;
    if (have < numbers || f_.strings.size() < texts) {
      frame::fail(c_format("(ERROR)-ファイル(%s)の%d行目の項目が足りません.", file(), line_));
    }
    return *this;
  }

  // The index is tested before parsing, so a field beyond the record gives the same message as one
  // that is not a number. Indexes start at 0 but the message counts from 1: a bad real(6) is
  // reported as item 7.
  double real(std::size_t k) const {
    double v = 0;
    if (k >= f_.numbers.size() || !platform::parse_real_strict(f_.numbers[k], v)) {
      frame::fail(c_format("(ERROR)-ファイル(%s)の%d行目の%zu番目の項目が数値ではありません.",
                           file(), line_, k + 1));
    }
    return v;
  }

  // Integers are written as integers; a whole real is taken as well.
  int integer(std::size_t k) const {
    const double v = real(k);
    // The range test must come before the cast, which is undefined for a value int cannot hold.
    // 3.0 passes as 3, while 2.5 and 2147483648 stop the run. NaN fails the first comparison and
    // infinity the second.
    if (v != std::floor(v) || std::fabs(v) > std::numeric_limits<int>::max()) {
      frame::fail(c_format("(ERROR)-ファイル(%s)の%d行目の%zu番目の項目が整数ではありません.",
                           file(), line_, k + 1));
    }
    return static_cast<int>(v);
  }

  // A count of the rows that follow.
  int count(std::size_t k) const {
    // Zero is a valid count: the loops that use it then read no lines, and the next record follows
    // directly.
    const int n = integer(k);
    if (n < 0) {
      frame::fail(c_format("(ERROR)-ファイル(%s)の%d行目の件数(%d)が負の値です.", file(), line_, n));
    }
    return n;
  }

  // A quoted text cut to its field on a character boundary.
  std::string text(std::size_t k, std::size_t bytes) const {
    // The limit is in CP932 bytes, so the cut has to precede the conversion; in UTF-8 the same
    // text has a different length. The record() call must have asked for the text, because at()
    // throws on a missing one.
    return platform::to_utf8(platform::cut_cp932(f_.strings.at(k), bytes));
  }
  // Refers into the current record, so it must be used or copied before the next record() call.
  const std::string& raw_text(std::size_t k) const { return f_.strings.at(k); }

 private:
  platform::LineReader in_;
  // Holds the current record only. A count needed after the next record() call has to be copied
  // out first.
  frame::csv_fields f_;
  int line_ = 0;
};

// Reads a count line, then two lines per layer, the first with seven numbers and the second with
// five. A count of 3 therefore takes seven lines in total.
void read_soil_table(CalFile& in, SoilTable& table) {
  const int n = in.record(1).count(0);
  // Layer by layer: a count beyond the file is met by its end, not by memory set aside.
  table.clear();
  for (int k = 0; k < n; ++k) {
    // The reference stays valid through the pass because the table does not grow again until the
    // next one.
    SoilLayer& l = table.emplace_back();
    in.record(7);
    l.level = in.real(0);
    l.gamma = in.real(1);
    l.gamma_t = in.real(2);
    l.soil_kind = in.integer(3);
    l.phi = in.real(4);
    l.c0 = in.real(5);
    l.k = in.real(6);
    in.record(5);
    l.fsw = in.integer(0);
    l.sw = in.integer(1);
    l.n = in.real(2);
    l.kh = in.real(3);
    l.e0 = in.real(4);
  }
}

// The first line is either a number of entries or -1 for the whole catalogue. With -1 no entry
// lines follow and entries stays empty; 0 also leaves it empty, but with all false, so callers
// must look at the flag and not at the size.
void read_selection(CalFile& in, CatalogueSelection& s) {
  const int n = in.record(1).integer(0);
  s.entries.clear();
  s.all = n < 0;
  // count() is called for its message alone: it rejects the negative value still held in the
  // current record.
  if (n < -1) in.count(0);  // only -1 stands for 全選択
  // The file numbers entries from 1 and the program from 0, so a line holding 4 is stored as 3.
  for (int k = 0; k < n; ++k) s.entries.push_back(in.record(1).integer(0) - 1);
}

// The position of the first entry whose id is the one read; an id that no entry carries
// is a damaged file, never a reference to the first entry.
template <class Table, class IdOf>
int position_of(const Table& table, int id, IdOf id_of, const char* item) {
  // With duplicate ids the first match wins. There is no return after the loop, so this relies on
  // frame::fail not coming back.
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (id_of(table[k]) == id) return static_cast<int>(k);
  }
  frame::fail(c_format("(ERROR)-入力データファイル(%s)の%s(%d)が見つかりません.", file(), item, id));
}

}  // namespace

// Starts from a fresh ProjectInputs, so nothing from an earlier read survives in the vectors that
// are appended to below. The trailing numbers name record groups of the layout, not lines of the
// file, since a group can repeat or be empty.
int read_project_inputs(ProjectInputs& out, const std::filesystem::path& folder) {
  out = ProjectInputs{};
  CalFile in(folder);
  BasicConditions& b = out.basic;
  ExternalForceTable& f = out.forces;
  FrontSheetPile& s = out.sheet_pile;
  TieMember& t = out.tie;
  PileConditions& p = out.piles;
  SoilConditions& so = out.soil;
  SuperstructureGeometry& g = out.structure;

  in.record(1, 1);  // 1
  // Checked before any other value is taken: with another layout the later lines could still parse
  // as numbers and land in the wrong fields.
  if (in.raw_text(0) != cal_file_tag) {
    frame::fail(c_format("(ERROR)-入力データファイル(%s)の版(%s)が%sではありません.", file(),
                         platform::to_utf8(in.raw_text(0)).c_str(), cal_file_tag));
  }
  b.layout_state = in.integer(0);
  b.job_name = in.record(0, 1).text(0, job_name_bytes);  // 2
  in.record(2);                                          // 3
  b.design_standard = in.integer(0);
  b.case_count = in.integer(1);
  // Six numbers are required although index 2 is not taken. Keep such gaps when editing, because
  // the indexes are positions in the line.
  in.record(6);  // 4
  b.ground_top = in.real(0);
  b.sheet_pile_top = in.real(1);
  b.deck_top = in.real(3);
  b.deck_bottom = in.real(4);
  b.deck_width = in.real(5);
  in.record(4);  // 5
  b.seabed_level = in.real(0);
  b.seabed_slope = in.real(1);
  b.pressure_lower_limit = in.real(3);
  in.record(5);  // 6
  b.water_unit_weight = in.real(0);
  b.hwl = in.real(1);
  b.lwl = in.real(2);
  b.rwl = in.real(3);
  b.rwl_method = in.integer(4);
  in.record(5);  // 7
  b.cohesion_datum = in.real(0);
  b.clay_failure_angle = {in.real(1), in.real(2)};
  // Calling record() even for a single value is what moves the reader on; dropping one of these
  // lines would shift all that follows.
  b.surcharge_start_x = in.record(5).real(0);  // 8
  b.surcharge[0] = in.record(5).real(0);       // 9
  b.surcharge[1] = in.record(5).real(0);       // 10
  in.record(5);                                // 11
  b.seismic_coef_mode = in.integer(0);
  b.region_coef = in.real(1);
  b.ground_coef = in.real(2);
  b.importance_coef = in.real(3);
  b.design_seismic_coef = in.real(4);
  in.record(3);  // 12
  b.apparent_method = in.integer(0);
  b.apparent_coef = in.real(1);
  b.apparent_rounding = in.integer(2);
  in.record(4);  // 13
  b.rwl_handling = in.integer(0);
  b.lwl_handling = in.integer(1);
  b.pressure_formula = in.integer(2);
  b.pressure_method = in.integer(3);
  in.record(2);  // 14
  // Both counts share one record and must be saved before the first row replaces it. Counts of 2
  // and 1 put the first two rows in forces[0] and the third in forces[1].
  const int force_count[2] = {in.count(0), in.count(1)};
  for (int c = 0; c < 2; ++c) {  // 15, 16
    for (int k = 0; k < force_count[c]; ++k) {
      in.record(4, 1);
      f.forces[c].push_back(
          {in.text(0, force_name_bytes), in.real(0), in.real(1), in.real(2), in.real(3)});
    }
  }
  in.record(6);  // 17
  s.method = in.integer(0);
  s.fes_soil = in.integer(1);
  s.moment_range = in.integer(2);
  s.active_method = in.integer(4);
  s.deck_front_distance = in.real(5);
  in.record(2);  // 18
  s.kind = in.integer(0);
  s.u_type = in.integer(1);
  in.record(5);  // 19
  s.material = in.integer(0);
  s.pipe_material = in.integer(1);
  in.record(3);  // 20
  s.allowable_stress = {in.real(0), in.real(1)};
  s.young_modulus = in.record(2).real(0);  // 21
  in.record(2);                            // 22
  const int standard_count = in.count(0);
  const int added_count = in.count(1);
  // Standard rows come first, then added ones, both stored as read, without the shift by one that
  // read_selection makes.
  for (int k = 0; k < standard_count; ++k) s.standard_sections.push_back(in.record(1).integer(0));
  for (int k = 0; k < added_count; ++k) s.added_sections.push_back(in.record(1).integer(0));
  in.record(5);  // 25
  s.corrosion_sea = in.real(0);
  s.corrosion_land = in.real(1);
  in.record(4);  // 26
  s.service_years = in.integer(0);
  s.reduction = in.real(1);
  s.corroded_section_method = in.integer(2);
  s.section_digits = in.integer(3);
  const int pipe_count = in.record(1).count(0);  // 27
  for (int k = 0; k < pipe_count; ++k) {         // 28
    in.record(7);
    s.pipes.push_back({in.integer(0), in.real(1), in.real(2), in.real(3), in.real(4), in.real(5),
                       in.real(6)});
  }
  in.record(4);  // 29
  t.kind = in.integer(0);
  t.rod_steel = in.integer(1);
  t.load_width = in.real(2);
  in.record(4);  // 30
  p.method = in.integer(0);
  p.tip_condition = in.integer(1);
  p.spacing = in.real(2);
  p.collapse_start = in.integer(3);
  p.kind = in.record(2).integer(0);           // 31
  p.h_material = in.record(5).integer(2);     // 32
  in.record(3);                               // 33
  p.given_allowable = {in.real(0), in.real(1)};
  p.young_modulus = in.record(2).real(0);     // 34
  p.corrosion_rate = in.record(5).real(2);    // 35
  in.record(4);                               // 36
  p.service_years = in.integer(0);
  p.arbitrary_reduction = in.real(1);
  const int pile_count = in.record(1).count(0);  // 37
  if (pile_count > pile_row_capacity) {
    // The construction methods and the per-pile soil tables are stored for ten rows.
    frame::fail(c_format("(ERROR)-入力データファイル(%s)の鋼管杭の本数(%d)が上限(%d)を超えています.",
                         file(), pile_count, pile_row_capacity));
  }
  // Sizes the rows once. The later per-pile groups (44-47, 72 and 77) carry no count of their own
  // and rely on this size and order to match lines to piles.
  p.rows.assign(static_cast<std::size_t>(pile_count), PileRow{});
  for (PileRow& r : p.rows) {  // 38, in the writer's order
    in.record(7);
    r.distance = in.real(0);
    r.length = in.real(1);
    r.diameter = in.real(2);
    r.thickness1 = in.real(3);
    r.thickness2 = in.real(4);
    r.thickness_change = in.real(5);
    r.batter = in.real(6);
  }
  const int h_count = in.record(1).count(0);  // 39
  for (int k = 0; k < h_count; ++k) {         // 40
    in.record(7);
    p.h_rows.push_back({in.real(0), in.real(1), in.real(2), in.real(3), in.real(4), in.real(5),
                        in.real(6)});
  }
  const int any_count = in.record(1).count(0);  // 41
  for (int k = 0; k < any_count; ++k) {         // 42
    in.record(4);
    p.arbitrary_rows.push_back({in.real(0), in.real(1), in.real(2), in.real(3)});
  }
  in.record(3);  // 43
  p.installation = in.integer(0);
  p.bored_tip = in.integer(1);
  p.cast_tip = in.integer(2);
  // Four lines per pile, kept together pile by pile. With two piles, the second pile's a and eta
  // are on the fifth line.
  for (PileRow& r : p.rows) {  // 44-47
    in.record(2);
    r.a = in.real(0);
    r.eta = in.real(1);
    in.record(5);
    for (std::size_t k = 0; k < 5; ++k) r.bearing_n[k] = in.real(k);
    r.tip_resistance_n = in.record(5).real(0);
    r.qu = in.record(5).real(0);
  }
  read_soil_table(in, so.active);   // 48-50
  read_soil_table(in, so.passive);  // 51-53

  const int point_count = in.record(1).count(0);  // 54
  for (int k = 0; k < point_count; ++k) {         // 55
    in.record(3);
    g.points.push_back({in.integer(0), in.real(1), in.real(2)});
  }
  auto point_id = [](const StructurePoint& pt) { return pt.id; };
  // Segments, blocks and check points store the position in g.points, not the id. With ids 10, 20
  // and 30, a reference to 20 is stored as 1. Reordering g.points afterwards would break those
  // links.
  auto point_at = [&](int id) { return position_of(g.points, id, point_id, "構成座標番号"); };
  const int segment_count = in.record(1).count(0);  // 56
  for (int k = 0; k < segment_count; ++k) {         // 57
    in.record(3);
    StructureSegment seg;
    seg.id = in.integer(0);
    seg.start = point_at(in.integer(1));
    seg.end = point_at(in.integer(2));
    g.segments.push_back(seg);
  }
  const int block_count = in.record(1).count(0);  // 58
  std::vector<int> block_points;
  // The sizes of all blocks come before the first block. For sizes 4 and 3 the lines run: 4, 3,
  // first block, its four points, second block, its three points.
  for (int k = 0; k < block_count; ++k) block_points.push_back(in.record(1).count(0));  // 59
  for (int k = 0; k < block_count; ++k) {
    in.record(6, 1);  // 60
    StructureBlock blk;
    blk.number = in.integer(0);
    blk.unit_weight = {in.real(3), in.real(4), in.real(5)};
    blk.name = in.text(0, block_name_bytes);
    for (int j = 0; j < block_points[k]; ++j) blk.points.push_back(point_at(in.record(1).integer(0)));
    g.blocks.push_back(std::move(blk));
  }
  const int check_count = in.record(1).count(0);  // 62
  // Number of blocks and number of action points per check point, in that order. They are kept
  // here because the check points themselves start only after the last pair.
  std::vector<std::pair<int, int>> check_sizes;
  for (int k = 0; k < check_count; ++k) {
    const int related = in.record(1).count(0);  // 63
    const int actions = in.record(1).count(0);  // 64
    check_sizes.emplace_back(related, actions);
  }
  // Looks up by the block's number, not its place in the file; it works because g.blocks is
  // complete by now.
  auto block_at = [&](int number) {
    return position_of(g.blocks, number, [](const StructureBlock& blk) { return blk.number; },
                       "構成ブロック番号");
  };
  for (int k = 0; k < check_count; ++k) {
    in.record(3);  // 65
    StructureCheckPoint ch;
    ch.id = in.integer(0);
    ch.point = point_at(in.integer(1));
    ch.friction = in.real(2);
    for (int j = 0; j < check_sizes[k].first; ++j) ch.blocks.push_back(block_at(in.record(1).integer(0)));
    for (int j = 0; j < check_sizes[k].second; ++j) {
      ch.action_points.push_back(point_at(in.record(1).integer(0)));
    }
    g.checks.push_back(std::move(ch));
  }

  // From here on the records add to structures begun above, so related fields lie far apart; the
  // order is that of the file.
  p.qu_divisor = in.record(1).real(0);  // 68
  in.record(4);                         // 69
  t.tie_corrosion = in.real(0);
  t.tie_years = in.integer(1);
  t.wale_corrosion = in.real(2);
  t.wale_years = in.integer(3);
  p.buckling_length = in.record(1).integer(0);  // 70
  p.section_moment = in.record(1).integer(0);   // 71
  for (PileRow& r : p.rows) {                   // 72
    in.record(5);
    r.material1 = in.integer(0);
    r.material2 = in.integer(1);
    r.embed_length = in.real(2);
    r.push_depth = in.real(3);
    r.pull_depth = in.real(4);
  }
  p.punching_check = in.record(1).integer(0);   // 73
  b.concrete_strength = in.record(1).real(0);   // 74
  s.embed_round_unit = in.record(1).real(0);    // 75
  in.record(8);                                 // 76
  b.seismic_coef_rounding = in.real(0);
  b.hydrodynamic = in.integer(1);
  s.rowe_subgrade = in.real(2);
  s.embed_depth_given = in.integer(3);
  s.embed_depth = in.real(4);
  s.rowe_section = in.integer(5);
  b.natural_failure_angle = {in.real(6), in.real(7)};
  for (PileRow& r : p.rows) {  // 77
    in.record(2);
    r.push_ratio = in.real(0);
    r.pull_ratio = in.real(1);
  }
  in.record(9);  // 78
  b.joint_design_method = in.integer(0);
  // Nine fields in three parts: index 0 above, 1 to 4 for limit_checks and 5 to 8 for gamma_b.
  for (std::size_t k = 0; k < 4; ++k) p.limit_checks[k] = in.integer(1 + k);
  for (std::size_t k = 0; k < 4; ++k) p.gamma_b[k] = in.real(5 + k);
  in.record(9);  // 79
  p.gamma_m = in.real(0);
  p.gamma_i = {in.real(1), in.real(2)};
  // gamma_f is filled from two records as pairs. This one gives entries 0 to 2 from fields 3 to 8;
  // for k = 2 the pair is fields 7 and 8.
  for (std::size_t k = 0; k < 3; ++k) p.gamma_f[k] = {in.real(3 + 2 * k), in.real(4 + 2 * k)};
  in.record(8);  // 80
  // Continues at entry 3 with the four pairs of the next record; for k = 3, fields 6 and 7 go to
  // gamma_f[6].
  for (std::size_t k = 0; k < 4; ++k) p.gamma_f[3 + k] = {in.real(2 * k), in.real(2 * k + 1)};
  in.record(6);  // 81
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t k = 0; k < load_kind_forces; ++k) {
      // The values lie case after case: the second case starts at index load_kind_forces.
      f.load_kind[c][k] = in.integer(c * load_kind_forces + k);
    }
  }
  for (CatalogueSelection& sel : out.catalogue.tie) read_selection(in, sel);  // 82, 83
  read_selection(in, out.catalogue.wale);                                    // 84, 85
  b.cohesive_active_formula = in.record(1).integer(0);                       // 86
  in.record(3);                                                              // 87
  s.virtual_seabed_mode = in.integer(0);
  s.virtual_seabed = {in.real(1), in.real(2)};
  in.record(11);  // 88
  // Runs over the full capacity, not the number of piles, because the record has a fixed width.
  // Field 0 is passed over, hence the 1 + k.
  for (std::size_t k = 0; k < pile_row_capacity; ++k) p.head_method[k] = in.integer(1 + k);
  in.record(2);  // 89
  p.joint_reduction = in.integer(0);
  p.joint_reduction_rate = in.real(1);
  in.record(2);  // 90
  p.push_weight = in.integer(0);
  p.pull_weight = in.integer(1);
  in.record(6);  // 91
  s.fes_safety = {in.real(0), in.real(1)};
  s.deflection_safety = {in.real(2), in.real(3)};
  so.alpha = {in.real(4), in.real(5)};
  b.negative_root_choice = in.record(1).integer(0);  // 92
  p.skin_friction = in.record(1).integer(0);         // 93
  b.rounding_rule = in.record(1).integer(0);         // 94
  in.record(2);                                      // 95
  b.compare_upper = in.integer(0);
  b.compare_deep = in.integer(1);
  p.axial_spring = in.record(1).integer(0);       // 96
  so.passive_subgrade = in.record(1).real(0);     // 97
  so.per_pile_used = in.record(1).integer(0);     // 98
  // Read whatever per_pile_used says: the tables are expected in the file either way, and an
  // unused one still needs its count line, which may be 0.
  for (SoilTable& table : so.per_pile) read_soil_table(in, table);  // 99-101
  return 0;
}

}  // namespace krq::checklist
