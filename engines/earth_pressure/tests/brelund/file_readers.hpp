// Small readers of the files BRELUND writes, each following the order in which the program
// that reads the file takes its values: the embedment engine for GAIRYOK.DAT, the
// tie-member engine for TNZITA.DAT and the earth-pressure report for DOATSU.SIK. Lines
// beginning with "$" are captions; every value line must hold exactly the tokens its
// reader takes, and a file must end right after its last section.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "krq/platform/numfmt.hpp"

namespace krq::earth_pressure::test {

class DataLines {
 public:
  explicit DataLines(const std::string& bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      std::size_t eol = bytes.find('\n', pos);
      if (eol == std::string::npos) eol = bytes.size();
      std::string line = bytes.substr(pos, eol - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] != '$') lines_.push_back(line);
      pos = eol + 1;
    }
  }
  // The next value line, which must hold exactly n tokens.
  std::vector<std::string> next(std::size_t n, const std::string& what) {
    std::vector<std::string> tokens;
    if (at_ >= lines_.size()) {
      ADD_FAILURE() << "the file ends before " << what;
      ok_ = false;
      return std::vector<std::string>(n, "0");
    }
    std::istringstream in(lines_[at_++]);
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.size() != n) {
      ADD_FAILURE() << what << ": " << tokens.size() << " tokens, expected " << n << " in \""
                    << lines_[at_ - 1] << "\"";
      ok_ = false;
      tokens.resize(n, "0");
    }
    return tokens;
  }
  std::vector<double> reals(std::size_t n, const std::string& what) {
    std::vector<double> v;
    for (const auto& t : next(n, what)) v.push_back(platform::parse_real_prefix(t));
    return v;
  }
  int count(const std::string& what) {
    return static_cast<int>(platform::parse_int_prefix(next(1, what)[0]));
  }
  // The raw next line (a name line), taken whole.
  std::string raw(const std::string& what) {
    if (at_ >= lines_.size()) {
      ADD_FAILURE() << "the file ends before " << what;
      ok_ = false;
      return {};
    }
    return lines_[at_++];
  }
  bool at_end() const { return at_ == lines_.size(); }
  bool ok() const { return ok_; }

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Interval rows of four values (top level, bottom level, top value, bottom value).
struct interval_row {
  double top_level, bottom_level, top, bottom;
};

struct gairyok_case {
  std::vector<interval_row> active, passive;
  // free earth support
  std::vector<interval_row> active_reaction, passive_reaction, moment_rows;
  std::vector<std::vector<double>> triangle_lines;  // 7 values each
  std::vector<double> totals;                       // 4
  std::vector<double> seabed;                       // 8: on-level flag, levels, values, level
  // deflection curve
  std::vector<interval_row> deflection;
};

inline std::vector<interval_row> six_token_rows(DataLines& f, const std::string& what) {
  std::vector<interval_row> rows;
  const int n = f.count(what + " count");
  for (int i = 0; i < n; ++i) {
    const auto v = f.reals(6, what);
    rows.push_back({v[0], v[1], v[2], v[3]});
  }
  return rows;
}

// GAIRYOK.DAT: the flag line, then per case the case loads and either the free-earth-support
// block or the deflection-curve block.
inline std::vector<gairyok_case> read_gairyok(const std::string& bytes, int cases,
                                              bool deflection) {
  DataLines f(bytes);
  std::vector<gairyok_case> out;
  EXPECT_EQ(f.count("flag"), 0);
  for (int c = 0; c < cases; ++c) {
    gairyok_case g;
    const int forces = f.count("other forces");
    for (int i = 0; i < forces; ++i) {
      f.reals(4, "other force");
      f.raw("other force name");
    }
    g.active = six_token_rows(f, "active rows");
    g.passive = six_token_rows(f, "passive rows");
    if (!deflection) {
      g.active_reaction = six_token_rows(f, "active reaction rows");
      g.passive_reaction = six_token_rows(f, "passive reaction rows");
      const int m = f.count("moment rows");
      for (int i = 0; i < m; ++i) {
        const auto v = f.reals(4, "moment row");
        g.moment_rows.push_back({v[0], v[1], v[2], v[3]});
        g.triangle_lines.push_back(f.reals(7, "triangle line"));
      }
      g.totals = f.reals(4, "totals");
      g.seabed = f.reals(8, "virtual seabed");
    } else {
      const int n = f.count("deflection rows");
      for (int i = 0; i < n; ++i) {
        const auto v = f.reals(4, "deflection row");
        g.deflection.push_back({v[0], v[1], v[2], v[3]});
      }
    }
    out.push_back(g);
  }
  EXPECT_TRUE(f.at_end()) << "GAIRYOK.DAT holds more than its readers take";
  EXPECT_TRUE(f.ok());
  return out;
}

// TNZITA.DAT: per case the row count, then top level, bottom level and the two angles.
inline std::vector<std::vector<interval_row>> read_tnzita(const std::string& bytes, int cases) {
  DataLines f(bytes);
  std::vector<std::vector<interval_row>> out;
  for (int c = 0; c < cases; ++c) {
    std::vector<interval_row> rows;
    const int n = f.count("layer count");
    for (int i = 0; i < n; ++i) {
      const auto v = f.reals(4, "layer");
      rows.push_back({v[0], v[1], v[2], v[3]});
    }
    out.push_back(rows);
  }
  EXPECT_TRUE(f.at_end()) << "TNZITA.DAT holds more than its reader takes";
  EXPECT_TRUE(f.ok());
  return out;
}

struct sik_contents {
  std::vector<int> header1;
  std::vector<double> header2, header3;
  int side_rows[4] = {0, 0, 0, 0};  // normal active, normal passive, seismic active, passive
  std::vector<std::vector<double>> hydro;  // depth, pressure
  std::vector<double> hydro_head;          // count, step, start level
  std::vector<std::vector<double>> loads[4];  // 8 values a row, as for side_rows
};

inline int read_side(DataLines& f, const std::string& what) {
  const auto head = f.next(7, what + " head");
  const int n = static_cast<int>(platform::parse_int_prefix(head[0]));
  for (int i = 0; i < n; ++i) {
    const std::size_t tokens[9] = {5, 5, 6, 6, 6, 8, 8, 4, 2};
    for (std::size_t k : tokens) f.next(k, what + " row line");
  }
  return n;
}

inline void read_shindo(DataLines& f, const std::string& what) {
  const auto h1 = f.next(7, what + " header 1");
  f.next(7, what + " header 2");
  const int n = static_cast<int>(platform::parse_int_prefix(h1[1]));
  for (int i = 0; i < n; ++i) {
    const std::size_t tokens[5] = {7, 10, 3, 6, 6};
    for (std::size_t k : tokens) f.next(k, what + " layer line");
  }
}

inline std::vector<std::vector<double>> read_load_summary(DataLines& f, const std::string& what) {
  std::vector<std::vector<double>> rows;
  const int n = f.count(what + " count");
  for (int i = 0; i < n; ++i) rows.push_back(f.reals(8, what));
  return rows;
}

inline void read_other_forces(DataLines& f) {
  const int n = f.count("other forces");
  for (int i = 0; i < n; ++i) {
    f.reals(4, "other force");
    f.raw("other force name");
  }
  if (n > 0) f.reals(2, "other force sums");
}

// DOATSU.SIK in the report's reading order.
inline sik_contents read_doatsu_sik(const std::string& bytes) {
  DataLines f(bytes);
  sik_contents s;
  for (const auto& t : f.next(11, "header 1")) {
    s.header1.push_back(static_cast<int>(platform::parse_int_prefix(t)));
  }
  s.header2 = f.reals(7, "header 2");
  s.header3 = f.reals(5, "header 3");
  f.next(2, "header 4");
  f.reals(4, "header 5");
  const bool two = s.header1[1] == 2;
  s.side_rows[0] = read_side(f, "normal active");
  s.side_rows[1] = read_side(f, "normal passive");
  if (two) {
    read_shindo(f, "apparent seismic active");
    read_shindo(f, "apparent seismic passive");
    s.side_rows[2] = read_side(f, "seismic active");
    s.side_rows[3] = read_side(f, "seismic passive");
    s.hydro_head = f.reals(3, "hydrodynamic head");
    for (int i = 0; i < static_cast<int>(s.hydro_head[0]); ++i) {
      s.hydro.push_back(f.reals(2, "hydrodynamic point"));
    }
  }
  s.loads[0] = read_load_summary(f, "normal active loads");
  s.loads[1] = read_load_summary(f, "normal passive loads");
  if (two) {
    s.loads[2] = read_load_summary(f, "seismic active loads");
    s.loads[3] = read_load_summary(f, "seismic passive loads");
  }
  read_other_forces(f);
  if (two) read_other_forces(f);
  EXPECT_TRUE(f.at_end()) << "DOATSU.SIK holds more than the report reads";
  EXPECT_TRUE(f.ok());
  return s;
}

}  // namespace krq::earth_pressure::test
