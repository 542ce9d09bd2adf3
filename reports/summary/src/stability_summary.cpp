/*
 * Turns the stability result file into rows of force sums, safety factors and verdicts, one group
 * a level. read_stability_summary parses the file under a temporary box handler, so a stopped read
 * returns false with a text and leaves out untouched. summarize_stability then copies the parsed
 * values without recomputing a factor: check levels first, in file order, the whole deck last.
 */
#include "krq/summary/stability_summary.hpp"

#include "krq/frame/engine.hpp"
#include "krq/platform/box.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/readers.hpp"

namespace krq::summary {

namespace {

// The reader ends its program with an error box; here its text becomes the error and the
// boxes go back to their usual way once the file is read.
class BoxToText {
 public:
  BoxToText() {
    // The handler holds this object's address, so the object cannot be copied and must unset the
    // handler when it dies. Only the first non-empty text is kept.
    platform::set_box_handler([this](const platform::BoxRequest& b) {
      if (text_.empty()) text_ = b.text;
      return b.default_answer;
    });
  }
  ~BoxToText() { platform::set_box_handler(nullptr); }
  BoxToText(const BoxToText&) = delete;
  BoxToText& operator=(const BoxToText&) = delete;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A case with the sums of its forces about the check point, per metre of quay.
StabilityCase with_sums(const stability::sik::Sums& sums) {
  StabilityCase k;
  k.sum_v = sums.sums[0];
  k.sum_h = sums.sums[1];
  k.sum_mr = sums.sums[2];
  k.sum_mo = sums.sums[3];
  return k;
}

}  // namespace

bool read_stability_summary(const std::filesystem::path& folder, StabilitySummary& out,
                            std::string& error) {
  stability::sik::File f;
  {
    BoxToText boxes;
    try {
      f = stability::read_gogan_sik(platform::resolve_nocase(folder, stability_file));
    } catch (const frame::EngineStop&) {
      error = boxes.text().empty() ? std::string(stability_file) + " を読めません." : boxes.text();
      return false;
    }
  }
  out = summarize_stability(f);
  return true;
}

StabilitySummary summarize_stability(const stability::sik::File& f) {
  const int levels = f.header.levels;
  StabilitySummary s;
  // Any count other than 2 is taken as one case.
  s.case_count = f.header.cases == 2 ? 2 : 1;
  for (int t = 0; t < levels && t < static_cast<int>(f.levels.size()); ++t) {
    StabilityLevel level;
    level.level = f.header.y[static_cast<std::size_t>(t)];
    for (const auto& c : f.levels[static_cast<std::size_t>(t)].cases) {
      const auto& st = c.stability;
      StabilityCase k = with_sums(c.sums);
      k.slide_fs = st.slide[3];
      k.slide_required = st.slide[4];
      // Only verdict 1 passes; any other value counts as failed.
      k.slide_ok = st.slide_verdict == 1;
      k.over_fs = st.over[2];
      k.over_required = st.over[3];
      k.over_ok = st.over_verdict == 1;
      level.cases.push_back(k);
    }
    s.levels.push_back(level);
  }
  StabilityLevel deck;
  deck.whole_deck = true;
  // The deck's level follows the check levels in y: with levels = 1 it is y[1]. Out of range, the
  // default stays.
  if (levels >= 0 && levels < static_cast<int>(f.header.y.size()))
    deck.level = f.header.y[static_cast<std::size_t>(levels)];
  for (const auto& c : f.deck.cases) {
    StabilityCase k = with_sums(c.sums);
    // No check is read for the deck, so both verdicts are simply set to pass.
    k.slide_ok = k.over_ok = true;
    deck.cases.push_back(k);
  }
  s.levels.push_back(deck);
  return s;
}

}  // namespace krq::summary
