// Helpers of the library tests: scratch folders, CP932 files, and small readers that read
// the shipped tables the way the engines do (comma lines with numeric and string slots,
// "$"-commented token lines), written here from the file formats alone.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "krq/platform/cp932.hpp"

namespace krq::core::test {

namespace fs = std::filesystem;

inline fs::path source_data_dir() { return fs::path(KRQ_SOURCE_DIR) / "data"; }
inline fs::path fixture(const std::string& name) {
  return fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "library" / "fixtures" / name;
}

// A fresh folder removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("krq_library_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes UTF-8 lines as CP932 with CR LF.
inline void write_cp932(const fs::path& p, std::initializer_list<std::string> lines) {
  std::ofstream out(p, std::ios::binary);
  for (const auto& l : lines) out << platform::to_cp932(l) << "\r\n";
}

// Copies the four standard tables from the shipped data into a folder.
inline void copy_standard_tables(const fs::path& to) {
  for (const char* n : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04"})
    fs::copy_file(source_data_dir() / n, to / n, fs::copy_options::overwrite_existing);
}

// The raw CP932 lines of a file (CR LF taken off); also says whether every line ended
// with CR LF.
inline std::vector<std::string> raw_lines(const fs::path& p, bool* all_crlf = nullptr) {
  const std::string bytes = read_all(p);
  std::vector<std::string> lines;
  bool crlf = !bytes.empty() && bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n";
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto nl = bytes.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(bytes.substr(start));
      crlf = false;
      break;
    }
    std::string line = bytes.substr(start, nl - start);
    if (line.empty() || line.back() != '\r') crlf = false;
    else line.pop_back();
    lines.push_back(line);
    start = nl + 1;
  }
  if (all_crlf) *all_crlf = crlf;
  return lines;
}

// The embedment engine's comma-line split: unquoted fields go to numeric slots by
// position (a quoted field takes none), quoted fields to string slots; a doubled quote
// inside quotes is one quote; bytes of two-byte characters are never commas or quotes.
struct CsvFields {
  std::vector<std::string> num;
  std::vector<std::string> str;
};
inline CsvFields engine_split(const std::string& line) {
  CsvFields f;
  f.num.emplace_back();
  bool in_q = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const unsigned char b = static_cast<unsigned char>(line[k]);
    if (platform::is_cp932_lead(b) && k + 1 < line.size()) {
      (in_q ? f.str.back() : f.num.back()) += line.substr(k, 2);
      ++k;
      continue;
    }
    if (in_q) {
      if (b == '"' && k + 1 < line.size() && line[k + 1] == '"') {
        f.str.back() += '"';
        ++k;
      } else if (b == '"') {
        in_q = false;
      } else {
        f.str.back() += line[k];
      }
      continue;
    }
    if (b == ',') f.num.emplace_back();
    else if (b == '"') {
      f.num.pop_back();  // the quoted field takes no numeric slot
      f.str.emplace_back();
      in_q = true;
    } else {
      f.num.back() += line[k];
    }
  }
  return f;
}

// The engines' token lines: lines beginning with "$" are skipped; tokens are separated
// by blanks.
inline std::vector<std::vector<std::string>> engine_token_lines(const fs::path& p) {
  std::vector<std::vector<std::string>> out;
  for (const auto& line : raw_lines(p)) {
    if (!line.empty() && line[0] == '$') continue;
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string t;
    while (in >> t) tokens.push_back(t);
    out.push_back(tokens);
  }
  return out;
}

}  // namespace krq::core::test
