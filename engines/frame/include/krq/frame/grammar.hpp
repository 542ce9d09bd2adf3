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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // next token by the decimal conversion ("-" and "" give 0); a token that is not a
  // finite real ends the engine with an error naming the file and the line
  double next_real();
  // next token as a whole number ("-" and "" give 0); "2.5" or "1e3" ends the engine
  long next_int();
  // A token already taken from this line, converted as above with the line's place.
  double real_of(std::string_view token) const;
  long int_of(std::string_view token) const;
  const std::string& rest() const { return rest_; }
  const std::string& file() const { return file_; }
  long line_number() const { return line_no_; }

 private:
  std::string rest_;
  std::string file_;
  long line_no_ = 0;  // the line's number in its file, 0 when unknown
  bool dash_ = false;
};

// What a reader accepts at the end of a file. A file that one program of the chain writes
// for another always ends its last line with its line end: one whose last line has none
// was cut, maybe inside its last number, and is refused. A file a person may edit (the
// catalogues, the shipped data) may end without it.
enum class LastLine { must_end, may_lack_end };

// A token file opened for reading.
class TokenFile {
 public:
  TokenFile() = default;
  // display_name names the file in error texts (e.g. "DOATSU.CAL"). A file opened with
  // LastLine::must_end whose last line lacks its line end ends the engine here, with an
  // error naming the file.
  bool open(const std::filesystem::path& path, std::string display_name,
            LastLine last = LastLine::must_end);
  bool is_open() const { return open_; }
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
  std::string bytes_;  // the whole file, read at open
  std::size_t at_ = 0;
  bool open_ = false;
  std::string name_;
  long line_no_ = 0;
  bool line_ended_ = true;
  bool read_piece(std::string& piece);
};

// The error text for a file that ends before all its items were read.
std::string truncated_file_text(std::string_view file_name);
// The error text for a file whose last line has no line end: the file was cut.
std::string unended_last_line_text(std::string_view file_name);
// Ends the engine with that error unless the bytes are empty or end with a line feed.
void require_last_line_end(std::string_view bytes, std::string_view file_name);
// The lines of a chain file read whole (without their line ends); nullopt when it cannot
// be opened. A last line without its line end ends the engine with the error above.
std::optional<std::vector<std::string>> read_chain_lines(const std::filesystem::path& path,
                                                         std::string_view file_name);

// Frame buffer helpers.
void strip_newline(char* buffer, std::size_t n);
int is_prefix(std::string_view a, std::string_view b);
void zero_fill(void* buffer, std::size_t n);  // n above 65000 ends the engine
void cut_at_last_blank(std::string& text);

// Token conversions as the engines use them; file_name and line_no (1-based) name the
// place of the token in every error. "" and "-" read as 0 (an absent value). A token that
// holds a byte no number holds (a NUL, a letter other than an exponent's, text), that is
// not one number as a whole ("1.2.3", "1e"), or that does not convert to a finite real
// ("1e400", "inf", "nan") ends the engine with an error box: no reader passes such a value
// on. An integer item must be a whole number within the range of an int: "2.5" and "1e999"
// are refused, never read as 2 or 1. The grammar keeps a tab inside a token; the number
// before it is the token's value.
double token_real(std::string_view token, std::string_view file_name, long line_no);
long token_int(std::string_view token, std::string_view file_name, long line_no);

}  // namespace krq::frame
