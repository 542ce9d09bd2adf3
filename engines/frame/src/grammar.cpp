#include "krq/frame/grammar.hpp"

#include <cmath>
#include <cstring>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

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

// A numeric item holding a byte that no number holds (a NUL, a letter, text) is a damaged
// file, never a number read from the front of the token.
void require_number_bytes(std::string_view token, std::string_view file_name, long line_no) {
  if (number_bytes_only(token)) return;
  std::string where;
  if (!file_name.empty()) {
    where = "ファイル(" + std::string(file_name) + ")の";
    if (line_no > 0) where += std::to_string(line_no) + "行目の";
  }
  fail("(ERROR)-" + where + "数値(" + shown_token(token) + ")に数値にない文字があります.");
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

double TokenLine::next_real() {
  const std::string token = next_token();
  require_number_bytes(token, file_, line_no_);
  return token_real(token, file_);
}
long TokenLine::next_int() {
  const std::string token = next_token();
  require_number_bytes(token, file_, line_no_);
  return token_int(token);
}

bool TokenFile::open(const std::filesystem::path& path, std::string display_name) {
  in_.close();
  in_.clear();
  in_.open(path, std::ios::binary);
  name_ = std::move(display_name);
  line_no_ = 0;
  line_ended_ = true;
  return in_.is_open();
}

bool TokenFile::read_piece(std::string& piece) {
  piece.clear();
  if (!in_.is_open()) return false;
  // The piece begins a new physical line when the last one ended with its line end; the
  // end of the file begins none.
  if (line_ended_ && in_.peek() != EOF) {
    ++line_no_;
    line_ended_ = false;
  }
  bool any = false;
  int c;
  // A piece holds at most 255 bytes; a carriage return before the line feed is part of
  // the line end, not of the text.
  while (piece.size() < data_line_bytes && (c = in_.get()) != EOF) {
    any = true;
    if (c == '\n') {
      line_ended_ = true;
      return true;
    }
    if (c == '\r' && in_.peek() == '\n') {
      in_.get();
      line_ended_ = true;
      return true;
    }
    piece.push_back(static_cast<char>(c));
  }
  if (piece.size() >= data_line_bytes) {
    // A full piece whose line end comes next: the line end belongs to it, rather than
    // making an empty line of its own that a reader would take for a line of zeros.
    if (in_.peek() == '\n') {
      in_.get();
      line_ended_ = true;
    } else if (in_.peek() == '\r') {
      in_.get();
      if (in_.peek() == '\n') {
        in_.get();
        line_ended_ = true;
      } else {
        in_.unget();
      }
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

double token_real(std::string_view token) { return token_real(token, {}); }

double token_real(std::string_view token, std::string_view file_name) {
  require_number_bytes(token, file_name, 0);
  const double v = platform::parse_real_prefix(token);
  if (!std::isfinite(v)) {
    const std::string shown = platform::to_utf8(platform::cut_cp932(token, 32));
    fail("(ERROR)-" + (file_name.empty() ? std::string() : "ファイル(" + std::string(file_name) + ")の") +
         "数値(" + shown + ")が有限の実数ではありません.");
  }
  return v;
}
long token_int(std::string_view token) {
  require_number_bytes(token, {}, 0);
  return platform::parse_int_prefix(token);
}

}  // namespace krq::frame
