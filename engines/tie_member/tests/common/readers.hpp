// The engine's output files read the way the programs after it take them: HIKAE.SIK by
// the anchorage-work report (header, tie section by tie kind, wale section), HIKAE.TRL by
// key as the results dialog and the summary report do, YIT_HAN.DAT by the stability
// engine and the collapse lines by the pile-reaction engine (point lines, each after the
// first followed by its layer line, to the end of the file). Each reader records a
// failure when a line does not hold the values its reader takes or when anything is left
// over at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "krq/platform/cp932.hpp"

namespace krq::tie_member::test {

class DataReader {
 public:
  explicit DataReader(const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "last line without a line end";
        end = bytes.size();
      } else if (end == start || bytes[end - 1] != '\r') {
        ADD_FAILURE() << "line without CR LF";
      }
      std::string line = bytes.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto utf8 = platform::cp932_to_utf8(line);
      if (!utf8) ADD_FAILURE() << "line that is not CP932";
      lines_.push_back(utf8 ? *utf8 : line);
      start = end + 1;
    }
  }
  std::string text_line() {
    while (pos_ < lines_.size() && !lines_[pos_].empty() && lines_[pos_][0] == '$') {
      captions_.push_back(lines_[pos_++]);
    }
    if (pos_ >= lines_.size()) {
      ADD_FAILURE() << "file ends early";
      return {};
    }
    return lines_[pos_++];
  }
  std::vector<std::string> tokens(std::size_t expected) {
    const std::string line = text_line();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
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

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> captions_;
  std::size_t pos_ = 0;
};

inline double num(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// HIKAE.SIK as the anchorage-work report reads it.
struct SikContents {
  std::vector<std::string> header1;  // eight integers
  std::vector<double> header2, header3, header4, header5;
  std::vector<std::vector<std::string>> tie;   // the tie section's lines as tokens
  std::vector<std::vector<std::string>> wale;  // the wale section's lines as tokens
  std::vector<std::string> captions;
};
inline SikContents read_sik(const std::string& bytes) {
  DataReader in(bytes);
  SikContents s;
  s.header1 = in.tokens(8);
  s.header2 = in.reals(3);
  s.header3 = in.reals(2);
  s.header4 = in.reals(4);
  s.header5 = in.reals(3);
  const int kind = std::atoi(s.header1[4].c_str());
  if (kind == 1) {
    for (std::size_t n : {6, 5, 6}) s.tie.push_back(in.tokens(n));
  } else {
    s.tie.push_back(in.tokens(6));
    s.tie.push_back(in.tokens(6));  // five reals and the member name
  }
  for (std::size_t n : {6, 6, 8}) s.wale.push_back(in.tokens(n));
  EXPECT_TRUE(in.at_end()) << "HIKAE.SIK holds more than its reader takes";
  s.captions = in.captions();
  return s;
}

// HIKAE.TRL by key: tie trials (each a T_ELM line and its T_TA lines) and wale trials.
struct TrialContents {
  std::vector<std::string> heads;           // TIZAI lines
  std::vector<std::string> tie_members;     // T_ELM values
  std::vector<std::vector<std::string>> tie_cases;   // T_TA1 / T_TA2 values, in order
  std::vector<std::string> wale_sections;   // HROKS values
  std::vector<std::vector<std::string>> wale_cases;  // RSGM1 / RSGM2 values
};
inline std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (char c : s) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}
inline TrialContents read_trl(const std::string& bytes) {
  DataReader in(bytes);
  TrialContents t;
  while (!in.at_end()) {
    const std::string line = in.text_line();
    const std::size_t comma = line.find(',');
    EXPECT_NE(comma, std::string::npos) << line;
    const std::string key = line.substr(0, comma);
    const auto values = split_commas(line.substr(comma + 1));
    if (key == "TIZAI") {
      EXPECT_EQ(values.size(), 3u) << line;
      t.heads.push_back(line);
    } else if (key == "T_ELM") {
      t.tie_members.push_back(line.substr(comma + 1));
    } else if (key == "T_TA1" || key == "T_TA2") {
      EXPECT_EQ(values.size(), 5u) << line;
      t.tie_cases.push_back(values);
    } else if (key == "HROKS") {
      EXPECT_EQ(values.size(), 2u) << line;
      t.wale_sections.push_back(line.substr(comma + 1));
    } else if (key == "RSGM1" || key == "RSGM2") {
      EXPECT_EQ(values.size(), 3u) << line;
      t.wale_cases.push_back(values);
    } else {
      ADD_FAILURE() << "unknown key: " << line;
    }
  }
  return t;
}

// A collapse-line file: points (depth, distance) and the layer line after every point
// but the first.
struct CollapsePoints {
  std::vector<std::vector<double>> points, layers;
};
inline CollapsePoints read_collapse(const std::string& bytes) {
  DataReader in(bytes);
  CollapsePoints c;
  while (!in.at_end()) {
    c.points.push_back(in.reals(2));
    if (c.points.size() > 1) c.layers.push_back(in.reals(5));
  }
  return c;
}

}  // namespace krq::tie_member::test
