// Readers of ZEPHAL.SIK and ZEPHAL.KEK for the tests, written from the layouts as the
// report programs and the results dialog read them: "$" lines skipped, every other line a
// fixed number of blank-separated values, counts and switches read earlier in the file
// telling how much follows, and nothing left over at the end of the file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction::test {

// Checks the two files by consuming them from front to back: ValueLines turns the CP932 text into
// a queue of value lines, and read_kek and read_sik pull from it in file order. Each take both
// advances and checks the number of values, so a wrong count or a misplaced section shows up as an
// exception at the line where reading went out of step. Values that the tests do not compare are
// still taken, because skipping one would shift everything after it. Both readers finish by
// requiring an exhausted queue and CR LF line ends, and return a plain struct indexed by case and
// pile.
class ValueLines {
 public:
  explicit ValueLines(const std::string& cp932) {
    std::string utf8 = platform::to_utf8(cp932);
    std::size_t start = 0;
    while (start < utf8.size()) {
      std::size_t end = utf8.find('\n', start);
      if (end == std::string::npos) end = utf8.size();
      std::string l = utf8.substr(start, end - start);
      // The CR is stripped before the line is stored. A last line with no line break at all leaves
      // crlf_ true, since only a bare LF counts against the file.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      else if (end < utf8.size()) crlf_ = false;
      // Empty lines are kept, because a blank line can be a record of its own: take(0) in read_sik
      // consumes one.
      if (l.empty() || l[0] != '$') lines_.push_back(l);
      start = end + 1;
    }
  }
  // The next value line, which must hold n values.
  std::vector<std::string> take(std::size_t n) {
    if (next_ >= lines_.size()) throw std::runtime_error("the file ends early");
    // next_ moves on before the count is checked, so the number in the message below is 1-based.
    // It counts value lines only, not the "$" lines, and so can be lower than the line number in
    // an editor.
    std::istringstream in(lines_[next_++]);
    std::vector<std::string> v;
    std::string t;
    while (in >> t) v.push_back(t);
    if (v.size() != n) {
      throw std::runtime_error("line " + std::to_string(next_) + ": " + std::to_string(v.size()) +
                               " values instead of " + std::to_string(n) + ": " + lines_[next_ - 1]);
    }
    return v;
  }
  std::vector<double> reals(std::size_t n) {
    std::vector<double> out;
    // Only the number of values is enforced here: strtod turns text that is not a number into 0
    // without an error, as atoi does in integer(), whereas the std::stoi calls of the readers
    // throw.
    for (const std::string& t : take(n)) out.push_back(std::strtod(t.c_str(), nullptr));
    return out;
  }
  int integer() { return std::atoi(take(1)[0].c_str()); }
  bool at_end() const { return next_ == lines_.size(); }
  bool crlf() const { return crlf_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool crlf_ = true;
};

// What the results dialog takes from ZEPHAL.KEK.
struct Kek {
  int standard = 0, kind = 0, n = 0, joint_method = 0, method = 0;
  std::string kind_name;
  std::vector<std::vector<double>> axial, ratio, tension, ground;  // per pile
  std::vector<double> head;
  std::vector<std::vector<double>> pull_sw, push, pull;
  // Two entries per pile and case, in file order: line l of pile i in case c is at 2 * (c * n + i)
  // + l. With n = 3, the second line of pile 1 in case 1 is entry 9.
  std::vector<std::vector<double>> negative;  // per line
  // Stays empty when joint_method is 1.
  std::vector<int> checks;
  std::vector<std::vector<std::vector<double>>> joint;  // per pile, five lines of four
};

// The file does not state the number of normal cases, so the caller must pass it. With too small a
// number the next two-value line meets a take of four and the reader throws.
inline Kek read_kek(const std::string& cp932, int normal_cases = 1) {
  ValueLines f(cp932);
  Kek k;
  auto h = f.take(5);
  k.standard = std::stoi(h[0]);
  k.kind = std::stoi(h[1]);
  k.n = std::stoi(h[2]);
  k.joint_method = std::stoi(h[3]);
  k.method = std::stoi(h[4]);
  k.kind_name = f.take(1)[0];
  for (int i = 0; i < k.n; ++i) {
    k.axial.push_back(f.reals(2));
    k.ratio.push_back(f.reals(4));
    k.tension.push_back(f.reals(4));
    k.ground.push_back(f.reals(5));  // displacements, X/β points, the pile tip
  }
  k.head = f.reals(2);
  // A second pass over the piles: these lines follow the head line as a group and are not
  // interleaved with the first four lines of each pile.
  for (int i = 0; i < k.n; ++i) {
    k.pull_sw.push_back(f.reals(3));
    k.push.push_back(f.reals(4));
    k.pull.push_back(f.reals(4));
  }
  for (int c = 0; c < normal_cases; ++c) {
    for (int i = 0; i < k.n; ++i) {
      k.negative.push_back(f.reals(2));
      k.negative.push_back(f.reals(2));
    }
  }
  if (k.joint_method != 1) {
    for (double v : f.reals(4)) k.checks.push_back(static_cast<int>(v));
  }
  for (int i = 0; i < k.n; ++i) {
    std::vector<std::vector<double>> five;
    for (int l = 0; l < 5; ++l) five.push_back(f.reals(4));
    k.joint.push_back(five);
  }
  // Tested before the line ends, so a fault of layout is reported ahead of one of format.
  if (!f.at_end()) throw std::runtime_error("ZEPHAL.KEK goes on after its last section");
  if (!f.crlf()) throw std::runtime_error("ZEPHAL.KEK has a line without CR LF");
  return k;
}

// What the pile-reaction report takes from ZEPHAL.SIK (the values the tests compare).
struct Sik {
  int rounding = 0, standard = 0, joint_method = 0, method = 0, installation = 0, kind = 0;
  int corrosion_switch = 0;
  int cases = 0, n = 0, joined = 0;
  std::vector<std::vector<double>> constants;          // per pile
  // In these arrays of two the index is the case and the vector runs over the piles. Two cases are
  // the most they hold.
  std::vector<std::vector<double>> stress[2];          // per pile: the first stress line
  std::vector<std::vector<double>> stress_ratio[2];    // per pile: ratio line
  std::vector<std::vector<double>> bearing_last[2];    // per pile: D, U, Fs, Ru, Ra, N
  std::vector<std::vector<double>> negative;           // per pile: R_nf, P_steel
  // Filled only when joint_method is 1; otherwise joint_design and joint_lengths are filled and
  // this stays empty.
  std::vector<std::vector<double>> joint_stress[2];    // allowable: sigma_c, sigma_h, sigma_ca
  std::vector<std::vector<double>> joint_design[2];    // limit state: design V, H, M
  std::vector<std::vector<double>> joint_lengths[2];   // limit state: f_bod, L_bond
};

// Only moves past the weight lines: one line, or three when joined is not zero.
inline void read_weight(ValueLines& f, int joined) {
  f.reals(6);
  if (joined) {
    f.reals(6);
    f.reals(1);
  }
}

inline Sik read_sik(const std::string& cp932) {
  ValueLines f(cp932);
  Sik s;
  auto l1 = f.take(7);
  s.rounding = std::stoi(l1[0]);
  s.standard = std::stoi(l1[3]);
  s.joint_method = std::stoi(l1[4]);
  auto l2 = f.take(7);
  s.method = std::stoi(l2[6]);
  auto l3 = f.take(4);
  s.installation = std::stoi(l3[3]);
  f.take(2);
  f.take(5);
  auto l6 = f.take(3);
  s.kind = std::stoi(l6[0]);
  s.corrosion_switch = std::stoi(l6[1]);
  f.take(1);
  auto counts = f.take(3);
  s.cases = std::stoi(counts[0]);
  s.n = std::stoi(counts[1]);
  s.joined = std::stoi(counts[2]);
  if (s.kind != 2) {
    // Lines per pile, doubled by each switch that is 1. With both switches 1 and three piles, 2 *
    // 2 * 3 = 12 lines of seven follow.
    const int tables = (s.corrosion_switch == 1 ? 2 : 1) * (s.joined == 1 ? 2 : 1);
    for (int t = 0; t < tables * s.n; ++t) f.take(7);
  }
  for (int c = 0; c < s.cases; ++c) {
    const int m = f.integer();
    for (int j = 0; j < m; ++j) f.take(5);
    const int points = std::stoi(f.take(2)[0]);
    for (int k = 0; k < points; ++k) f.take(2);
  }
  for (int p = 0; p < s.n; ++p) s.constants.push_back(f.reals(7));
  f.take(2);
  auto sup = f.take(3);
  const int np = std::stoi(sup[0]), nb = std::stoi(sup[1]), nc = std::stoi(sup[2]);
  for (int k = 0; k < np; ++k) f.take(2);
  for (int b = 0; b < nb; ++b) {
    const int m = f.integer();
    // The count read just before is the width of this single line, not a number of lines; a count
    // of 0 calls for a blank line.
    f.take(static_cast<std::size_t>(m));
    f.take(2);
  }
  for (int k = 0; k < nc; ++k) f.take(1);
  auto beta_block = [&]() {
    const int m = f.integer();
    for (int k = 0; k < m; ++k) f.take(6);
    f.take(2);
  };
  auto embedment_block = [&]() {
    const int m = f.integer();
    for (int k = 0; k < m; ++k) f.take(7);
    f.take(7);
  };
  for (int c = 0; c < s.cases; ++c) {
    for (int p = 0; p < s.n; ++p) f.take(1);
    f.take(8);
    // Method 2 has a layout of its own, with its line counts in the lead values of two summary
    // lines; the other methods go pile by pile and differ from each other only in the first block.
    if (s.method != 2) {
      for (int p = 0; p < s.n; ++p) {
        if (s.method == 1) {
          const int m = f.integer();
          for (int k = 0; k < m; ++k) f.take(3);
        } else {
          beta_block();
        }
      }
      for (int p = 0; p < s.n; ++p) f.take(5);
      f.take(6);
      for (int p = 0; p < s.n; ++p) f.take(8);
      for (int p = 0; p < s.n; ++p) {
        const int k = std::stoi(f.take(2)[1]);
        for (int j = 0; j < k; ++j) f.take(6);
        f.take(4);
        f.take(5);
        f.take(3);
      }
    } else {
      for (int p = 0; p < s.n; ++p) beta_block();
      const int nv = std::stoi(f.take(4)[0]);
      for (int p = 0; p < nv; ++p) f.take(6);
      const int nh = std::stoi(f.take(3)[0]);
      for (int p = 0; p < nh; ++p) f.take(7);
      f.take(3);
    }
    for (int p = 0; p < s.n; ++p) embedment_block();
    // The second set starts after the first has covered all piles, so the two loops cannot be
    // merged.
    for (int p = 0; p < s.n; ++p) embedment_block();
  }
  auto stress_group = [&](bool keep) {
    // Takes a line without values; it has to be present in the file.
    f.take(0);
    for (int c = 0; c < 2; ++c) {
      auto first = f.reals(8);
      f.take(4);
      auto ratio = f.reals(5);
      f.take(10);
      f.take(2);
      if (keep) {
        s.stress[c].push_back(first);
        s.stress_ratio[c].push_back(ratio);
      }
    }
  };
  for (int p = 0; p < s.n; ++p) {
    stress_group(true);
    // The second group of a joined pile is read but not kept, so stress[c] and stress_ratio[c]
    // hold one entry per pile.
    if (s.joined == 1) stress_group(false);
  }
  for (int c = 0; c < s.cases; ++c) {
    for (int p = 0; p < s.n; ++p) {
      auto head = f.take(5);
      // This joined comes from the pile's own head line and governs its weight lines; it is
      // separate from s.joined.
      const int layers = std::stoi(head[2]), joined = std::stoi(head[3]), code = std::stoi(head[1]);
      for (int j = 0; j < layers; ++j) f.take(5);
      f.take(2);
      if (s.installation == 1) f.take(5);
      else if (s.installation == 3) f.take(3);
      else f.take(code == 1 ? 4 : (code == 4 || code == 6) ? 2 : 3);
      read_weight(f, joined);
      auto last = f.reals(8);
      s.bearing_last[c].push_back(last);
    }
  }
  // The negative skin friction of the normal case.
  for (int p = 0; p < s.n; ++p) {
    auto head = f.take(6);
    // The code stands third in this head line, not second as in the bearing block above.
    const int code = std::stoi(head[2]);
    const int m1 = std::stoi(head[4]);
    for (int j = 0; j < m1; ++j) f.take(5);
    f.take(5);
    f.take(2);
    f.take(4);
    // Same choice as in the bearing block with one value fewer in each branch: 4 for 5, 2 for 3,
    // and 3, 1 or 2 for 4, 2 or 3.
    if (s.installation == 1) f.take(4);
    else if (s.installation == 3) f.take(2);
    else f.take(code == 1 ? 3 : (code == 4 || code == 6) ? 1 : 2);
    f.take(3);
    f.take(4);
    s.negative.push_back(f.reals(2));
    f.take(4);
  }
  // The joint section brings its own case count, which is used from here on instead of s.cases.
  const int ncase = f.integer();
  if (s.joint_method == 1) {
    for (int c = 0; c < ncase; ++c) {
      f.take(1);
      for (int p = 0; p < s.n; ++p) {
        f.take(2);
        s.joint_stress[c].push_back(f.reals(3));
        f.take(5);
        f.take(4);
        f.take(5);
      }
    }
  } else {
    // These lines stand once, ahead of the cases.
    for (int p = 0; p < s.n; ++p) f.take(6);
    f.take(4);
    f.take(4);
    f.take(1);
    for (int c = 0; c < ncase; ++c) {
      f.take(1);
      for (int k = 0; k < 10; ++k) f.take(4);
      for (int p = 0; p < s.n; ++p) {
        for (int k = 0; k < 10; ++k) {
          f.take(3);
          f.take(3);
        }
        s.joint_design[c].push_back(f.reals(3));
        f.take(3);
        f.take(5);
        f.take(3);
        f.take(3);
        f.take(4);
        f.take(2);
        s.joint_lengths[c].push_back(f.reals(2));
        f.take(2);
        f.take(2);
      }
    }
  }
  if (!f.at_end()) throw std::runtime_error("ZEPHAL.SIK goes on after its last section");
  if (!f.crlf()) throw std::runtime_error("ZEPHAL.SIK has a line without CR LF");
  return s;
}

}  // namespace krq::pile_reaction::test
