// The line and token grammar of the engines' blank-separated exchange files.
// Lines beginning with "$" are captions or comments and are skipped; values are tokens
// separated by blanks; a token in single quotes may hold blanks and keeps its quotes; the
// lone token "-" stands for every remaining value of its line and reads as 0.
// Lines are handled as CP932 bytes (the grammar's bytes never occur inside a two-byte
// character); text values are converted with cp932.hpp where they are used.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace krq::frame {

inline constexpr std::size_t data_line_bytes = 255;  // bytes of one piece of a line

// The current line of a token file, consumed from the front.
class TokenLine {
 public:
  TokenLine() = default;
  explicit TokenLine(std::string line) : rest_(std::move(line)) {}
  // file names the line's file in the error of a value that is not a finite real.
  TokenLine(std::string line, std::string file, long line_no = 0)
      : rest_(std::move(line)), file_(std::move(file)), line_no_(line_no) {}
  // The next token; "-" again for every call after a "-". An unclosed quote ends the
  // engine with the program's unclosed-quote error.
  std::string next_token();
  // next token by the decimal conversion ("-" and "" give 0); a token beyond the range of
  // a real, or "inf" / "nan", ends the engine with an error naming the file
  double next_real();
  long next_int();        // next token by the integer conversion
  const std::string& rest() const { return rest_; }

 private:
  std::string rest_;
  std::string file_;
  long line_no_ = 0;  // the line's number in its file, 0 when unknown
  bool dash_ = false;
};

// A token file opened for reading.
class TokenFile {
 public:
  TokenFile() = default;
  // display_name names the file in error texts (e.g. "DOATSU.CAL").
  bool open(const std::filesystem::path& path, std::string display_name);
  bool is_open() const { return in_.is_open(); }
  // Reads lines until one does not begin with "$"; false at end of file. A physical line
  // longer than 255 bytes arrives in pieces of 255 bytes, each a line of its own.
  bool next_data_line(TokenLine& line);
  // The next data line; at end of file the engine ends with an error naming the file.
  TokenLine require_line();
  // The raw next physical line (for name lines); false at end of file.
  bool next_raw_line(std::string& line);
  const std::string& name() const { return name_; }
  // The number of the physical line of the last data line read.
  long line_number() const { return line_no_; }

 private:
  std::ifstream in_;
  std::string name_;
  long line_no_ = 0;
  bool line_ended_ = true;
  bool read_piece(std::string& piece);
};

// The error text for a file that ends before all its items were read.
std::string truncated_file_text(std::string_view file_name);

// Frame buffer helpers.
void strip_newline(char* buffer, std::size_t n);
int is_prefix(std::string_view a, std::string_view b);
void zero_fill(void* buffer, std::size_t n);  // n above 65000 ends the engine
void cut_at_last_blank(std::string& text);

// Token conversions as the engines use them. A token holding a byte that no number holds
// (a NUL, a letter other than an exponent's, text) ends the engine with an error box
// naming the file and line where known. A real token that does not convert to a
// finite number (beyond the range of a real, "inf", "nan") ends the engine with an error
// box, naming the file when one is given: no reader passes such a value on.
double token_real(std::string_view token);
double token_real(std::string_view token, std::string_view file_name);
long token_int(std::string_view token);

}  // namespace krq::frame
