// The one formatter of every line the report programs write. The format literal and its
// text arguments are turned into code page 932 first and only then formatted printf-style
// in the C locale, so that a width such as "%-20s" counts CP932 bytes (a Japanese
// character takes two columns of the printed page), never UTF-8 bytes, and a decimal
// comma of the process locale never reaches a file.
//
// Arguments are checked against their conversions: integers for d i u o x X c, reals for
// f F e E g G, texts for s. A mismatch is a fault of the program (std::invalid_argument).
// A real that prints as zero is printed unsigned ("0.000", never "-0.000").
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace krq::report {

// A text that already holds CP932 bytes (for example a name read from a data file); it is
// passed to the formatter unchanged.
struct Cp932Text {
  std::string_view bytes;
};

// One argument of the formatter.
class FormatArg {
 public:
  enum class Kind { integer, real, text };

  template <std::integral T>
  FormatArg(T v) : kind_(Kind::integer), integer_(static_cast<long long>(v)) {}
  template <std::floating_point T>
  FormatArg(T v) : kind_(Kind::real), real_(static_cast<double>(v)) {}
  FormatArg(const char* utf8) : kind_(Kind::text), text_(utf8 ? utf8 : "") {}
  FormatArg(std::string_view utf8) : kind_(Kind::text), text_(utf8) {}
  FormatArg(const std::string& utf8) : kind_(Kind::text), text_(utf8) {}
  FormatArg(Cp932Text t) : kind_(Kind::text), text_(t.bytes), raw_(true) {}

  Kind kind() const { return kind_; }
  long long integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }
  bool raw_cp932() const { return raw_; }

 private:
  Kind kind_;
  long long integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
  bool raw_ = false;
};

// The formatted line as CP932 bytes. A real argument that is not finite is refused with
// std::domain_error (the writers check first and stop the program with a box naming the
// file).
std::string format_cp932(std::string_view utf8_format, std::initializer_list<FormatArg> args);

template <class... A>
std::string cp932f(std::string_view utf8_format, const A&... args) {
  return format_cp932(utf8_format, {FormatArg(args)...});
}

// True when every real among the arguments is finite.
bool all_finite(std::initializer_list<FormatArg> args);

}  // namespace krq::report
