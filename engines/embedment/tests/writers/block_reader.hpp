// Small readers of NEIRE.SIK, NEIRE.DAT, NEIRE.TRL and EXP_ENK<n>.DAT that take the files
// the way the programs after the embedment engine do: "$" lines skipped, blank-separated
// tokens in a fixed order per block. Each reader records a failure when a line has the
// wrong number of values; the caller checks that the whole file was taken.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "krq/platform/cp932.hpp"

namespace krq::embedment::test {

class BlockReader {
 public:
  // bytes: the file as written (CP932, CR LF).
  explicit BlockReader(const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "last line without a line end";
        lines_.push_back(bytes.substr(start));
        break;
      }
      if (end == start || bytes[end - 1] != '\r') ADD_FAILURE() << "line without CR LF";
      std::string line = bytes.substr(start, end - start - 1);
      auto utf8 = platform::cp932_to_utf8(line);
      if (!utf8) ADD_FAILURE() << "line that is not CP932";
      lines_.push_back(utf8 ? *utf8 : line);
      start = end + 1;
    }
  }

  // The next line that is not a caption, whole.
  std::string text_line() {
    while (pos_ < lines_.size() && !lines_[pos_].empty() && lines_[pos_][0] == '$') {
      captions_.push_back(lines_[pos_]);
      ++pos_;
    }
    if (pos_ >= lines_.size()) {
      ADD_FAILURE() << "file ends early";
      return {};
    }
    return lines_[pos_++];
  }

  // The next data line as tokens; expected: the number of values the reader takes.
  std::vector<std::string> tokens(std::size_t expected) {
    const std::string line = text_line();
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ') ++j;
      if (j > i) out.push_back(line.substr(i, j - i));
      i = j;
    }
    EXPECT_EQ(out.size(), expected) << "line: " << line;
    out.resize(expected);
    return out;
  }
  std::vector<double> reals(std::size_t n) {
    std::vector<double> v;
    for (const auto& t : tokens(n)) v.push_back(std::strtod(t.c_str(), nullptr));
    return v;
  }

  bool at_end() const { return pos_ == lines_.size(); }
  const std::vector<std::string>& captions() const { return captions_; }
  std::size_t raw_line_count() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> captions_;
  std::size_t pos_ = 0;
};

inline double num(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// A load-table block as the tie-member engine and the embedment report read it. Returns
// N, the tie reaction of the first line and the rows' top levels.
struct LoadBlock {
  int n = 0;
  double tie = 0, support = 0, offset = 0;
  std::vector<double> totals;
  int extra = 0;
  std::vector<std::vector<double>> head, top, bottom;  // per row
};
inline LoadBlock read_load_block(BlockReader& in) {
  LoadBlock b;
  auto first = in.tokens(4);
  b.n = std::atoi(first[0].c_str());
  b.tie = num(first[1]);
  b.support = num(first[2]);
  b.offset = num(first[3]);
  auto second = in.tokens(6);
  for (int i = 0; i < 5; ++i) b.totals.push_back(num(second[i]));
  b.extra = std::atoi(second[5].c_str());
  for (int i = 0; i < b.n + b.extra; ++i) {
    b.head.push_back(in.reals(3));
    b.top.push_back(in.reals(5));
    if (!(i == b.n && b.extra != 0)) b.bottom.push_back(in.reals(5));
  }
  return b;
}

inline int read_other_forces_block(BlockReader& in) {
  const int n = std::atoi(in.tokens(1)[0].c_str());
  for (int i = 0; i < n; ++i) {
    in.reals(4);
    in.text_line();
  }
  if (n > 0) in.reals(2);
  return n;
}

// Moment diagram: n, last and the second index; n + 2 rows.
struct DiagramBlock {
  int n = 0, last = 0, second = 0;
  std::vector<std::vector<double>> rows;
};
inline DiagramBlock read_diagram_block(BlockReader& in) {
  DiagramBlock d;
  auto h = in.tokens(3);
  d.n = std::atoi(h[0].c_str());
  d.last = std::atoi(h[1].c_str());
  d.second = std::atoi(h[2].c_str());
  for (int k = 0; k < d.n + 2; ++k) d.rows.push_back(in.reals(3));
  return d;
}

inline void read_embedment_length(BlockReader& in) {
  for (std::size_t n : {2, 3, 3, 4, 2, 4, 5, 5, 2, 6, 8, 4, 4}) in.reals(n);
}

inline int read_deflection_block(BlockReader& in) {
  const int n = std::atoi(in.tokens(1)[0].c_str());
  for (int k = 0; k <= n; ++k) in.reals(4);
  in.reals(3);
  return n;
}

inline void read_virtual_seabed_block(BlockReader& in) {
  in.tokens(2);
  in.reals(6);
}

inline int read_shear_zero_block(BlockReader& in) {
  auto h = in.tokens(2);
  const int n = std::atoi(h[0].c_str());
  for (int k = 0; k < n; ++k) in.reals(4);
  in.reals(4);
  in.reals(3);
  in.reals(3);
  return n;
}

// The section decision; returns its data lines (the name line as one token).
inline std::vector<std::vector<std::string>> read_section_block(BlockReader& in) {
  std::vector<std::vector<std::string>> p;
  for (std::size_t n : {6, 6, 5, 5, 9, 1}) p.push_back(in.tokens(n));
  p.push_back({in.text_line()});
  for (std::size_t n : {8, 8, 5, 3, 4, 4}) p.push_back(in.tokens(n));
  return p;
}

inline std::vector<std::vector<std::string>> read_rowe_block(BlockReader& in) {
  std::vector<std::vector<std::string>> r;
  for (std::size_t n : {6, 5, 4, 4, 4, 6, 9}) r.push_back(in.tokens(n));
  return r;
}

}  // namespace krq::embedment::test
