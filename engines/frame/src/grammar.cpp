#include "krq/frame/grammar.hpp"

#include <climits>
#include <cmath>
#include <cstring>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::frame {

namespace {

const char* unclosed_quote_text() {
  return current_engine().variant == TextVariant::pile_and_stability
             ? "(ERROR)-対応する ' がありません."
             : "(ERROR)-対応する ' が検索できません.";
}

const char* buffer_size_text() {
  return current_engine().variant == TextVariant::pile_and_stability
             ? "(ERROR)-配列の初期化ができませんでした."
             : "(ERROR)-配列の０クリアーで　n  が大きすぎます.";
}

// True when every byte of the token can belong to a decimal number. A tab is kept: the
// grammar makes "1.5<tab>9" one token whose conversion gives its first number; so is a
// carriage return, what is left of a line end cut before its line feed.
bool number_bytes_only(std::string_view token) {
  for (unsigned char c : token) {
    const bool ok = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' ||
                    c == 'E' || c == '\t' || c == '\r';
    if (!ok) return false;
  }
  return true;
}

// The token as an error text shows it: bytes that cannot be shown become "?".
std::string shown_token(std::string_view token) {
  std::string t(platform::cut_cp932(token, 32));
  for (char& c : t) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return platform::to_utf8(t);
}

// Where a token stands, as the error texts name it: "ファイル(F)のN行目の".
std::string place(std::string_view file_name, long line_no) {
  std::string where;
  if (!file_name.empty()) {
    where = "ファイル(" + std::string(file_name) + ")の";
    if (line_no > 0) where += std::to_string(line_no) + "行目の";
  }
  return where;
}

// A numeric item holding a byte that no number holds (a NUL, a letter, text) is a damaged
// file, never a number read from the front of the token.
void require_number_bytes(std::string_view token, std::string_view file_name, long line_no) {
  if (number_bytes_only(token)) return;
  fail("(ERROR)-" + place(file_name, line_no) + "数値(" + shown_token(token) +
       ")に数値にない文字があります.");
}

// The number of a token: the text before a tab (the grammar keeps a tab inside a token)
// and without what is left of a line end cut before its line feed.
std::string_view number_text(std::string_view token) {
  const std::size_t tab = token.find('\t');
  if (tab != std::string_view::npos) token = token.substr(0, tab);
  while (!token.empty() && token.back() == '\r') token.remove_suffix(1);
  return token;
}

}  // namespace

std::string TokenLine::next_token() {
  if (dash_) return "-";
  size_t i = 0;
  while (i < rest_.size() && rest_[i] == ' ') ++i;
  rest_.erase(0, i);
  if (rest_.empty()) return {};
  std::string token;
  if (rest_[0] == '\'') {
    size_t close = rest_.find('\'', 1);
    if (close == std::string::npos) fail(unclosed_quote_text());
    token = rest_.substr(0, close + 1);
    rest_.erase(0, close + 1);
    return token;
  }
  size_t stop = rest_.find(' ');
  if (stop == std::string::npos) stop = rest_.size();
  token = rest_.substr(0, stop);
  if (token == "-") {
    // From here on every value of the line is absent.
    dash_ = true;
    return token;
  }
  rest_.erase(0, stop);
  return token;
}

double TokenLine::next_real() { return real_of(next_token()); }
long TokenLine::next_int() { return int_of(next_token()); }
double TokenLine::real_of(std::string_view token) const {
  return token_real(token, file_, line_no_);
}
long TokenLine::int_of(std::string_view token) const { return token_int(token, file_, line_no_); }

bool TokenFile::open(const std::filesystem::path& path, std::string display_name,
                     LastLine last) {
  name_ = std::move(display_name);
  line_no_ = 0;
  line_ended_ = true;
  at_ = 0;
  // Read whole through the one reader of every file: only a regular file within the
  // limit of its kind, never waiting on what stands under the name.
  platform::LimitedRead r = platform::read_file(path);
  open_ = r.status == platform::LimitedRead::Status::ok;
  bytes_ = std::move(r.bytes);
  if (!open_) return false;
  // A chain file's last byte is the line feed of its last line; without it the file was
  // cut, perhaps inside its last number, and none of it is read as complete.
  if (last == LastLine::must_end) require_last_line_end(bytes_, name_);
  return true;
}

bool TokenFile::read_piece(std::string& piece) {
  piece.clear();
  if (!open_) return false;
  const std::size_t end = bytes_.size();
  auto peek = [&](std::size_t k) { return k < end ? bytes_[k] : '\0'; };
  // The piece begins a new physical line when the last one ended with its line end; the
  // end of the file begins none.
  if (line_ended_ && at_ < end) {
    ++line_no_;
    line_ended_ = false;
  }
  bool any = false;
  // A piece holds at most 255 bytes; a carriage return before the line feed is part of
  // the line end, not of the text.
  while (piece.size() < data_line_bytes && at_ < end) {
    const char c = bytes_[at_++];
    any = true;
    if (c == '\n') {
      line_ended_ = true;
      return true;
    }
    if (c == '\r' && at_ < end && peek(at_) == '\n') {
      ++at_;
      line_ended_ = true;
      return true;
    }
    piece.push_back(c);
  }
  if (piece.size() >= data_line_bytes) {
    // A full piece whose line end comes next: the line end belongs to it, rather than
    // making an empty line of its own that a reader would take for a line of zeros.
    if (at_ < end && peek(at_) == '\n') {
      ++at_;
      line_ended_ = true;
    } else if (at_ + 1 < end && peek(at_) == '\r' && peek(at_ + 1) == '\n') {
      at_ += 2;
      line_ended_ = true;
    }
  }
  return any;
}

bool TokenFile::next_raw_line(std::string& line) { return read_piece(line); }

bool TokenFile::next_data_line(TokenLine& line) {
  std::string piece;
  while (read_piece(piece)) {
    if (!piece.empty() && piece[0] == '$') continue;
    line = TokenLine(piece, name_, line_no_);
    return true;
  }
  return false;
}

TokenLine TokenFile::require_line() {
  TokenLine line;
  if (!next_data_line(line)) fail(truncated_file_text(name_));
  return line;
}

std::string truncated_file_text(std::string_view file_name) {
  return "(ERROR)-ファイル(" + std::string(file_name) + ")のデータが途中で終わっています.";
}

std::string unended_last_line_text(std::string_view file_name) {
  return "(ERROR)-ファイル(" + std::string(file_name) +
         ")の最後の行に行末がありません(ファイルが途中で切れています).";
}

void require_last_line_end(std::string_view bytes, std::string_view file_name) {
  if (!bytes.empty() && bytes.back() != '\n') fail(unended_last_line_text(file_name));
}

std::optional<std::vector<std::string>> read_chain_lines(const std::filesystem::path& path,
                                                         std::string_view file_name) {
  bool ended = true;
  auto lines = platform::read_lines(path, &ended);
  if (lines && !ended) fail(unended_last_line_text(file_name));
  return lines;
}

void strip_newline(char* buffer, std::size_t n) {
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (buffer[i] == '\n') buffer[i] = '\0';
  }
  buffer[n - 1] = '\0';
}

int is_prefix(std::string_view a, std::string_view b) {
  return b.substr(0, a.size()) == a ? 1 : 0;
}

void zero_fill(void* buffer, std::size_t n) {
  if (n > 65000) fail(buffer_size_text());
  std::memset(buffer, 0, n);
}

void cut_at_last_blank(std::string& text) {
  auto p = text.rfind(' ');
  if (p != std::string::npos) text.erase(p);
}

double token_real(std::string_view token, std::string_view file_name, long line_no) {
  require_number_bytes(token, file_name, line_no);
  const std::string_view text = number_text(token);
  if (text.empty() || text == "-") return 0.0;
  double v = 0.0;
  if (!platform::parse_real_strict(text, v)) {
    const std::string shown = shown_token(token);
    const double prefix = platform::parse_real_prefix(text);
    if (!std::isfinite(prefix)) {
      fail("(ERROR)-" + place(file_name, line_no) + "数値(" + shown + ")が有限の実数ではありません.");
    }
    fail("(ERROR)-" + place(file_name, line_no) + "数値(" + shown + ")が一つの数値になっていません.");
  }
  return v;
}

long token_int(std::string_view token, std::string_view file_name, long line_no) {
  require_number_bytes(token, file_name, line_no);
  const std::string_view text = number_text(token);
  if (text.empty() || text == "-") return 0;
  long v = 0;
  if (!platform::parse_int_strict(text, v)) {
    fail("(ERROR)-" + place(file_name, line_no) + "整数の項目(" + shown_token(token) +
         ")が整数ではありません.");
  }
  // No count, switch or index of the files reaches beyond an int; a wider value would wrap.
  if (v < INT_MIN || v > INT_MAX) {
    fail("(ERROR)-" + place(file_name, line_no) + "整数の項目(" + shown_token(token) +
         ")が範囲外です.");
  }
  return v;
}

}  // namespace krq::frame
