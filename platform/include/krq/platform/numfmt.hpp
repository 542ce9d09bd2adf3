// Number formatting and parsing in the C locale, whatever locale the process runs in
// (the desktop program's toolkit sets the user's locale).
#pragma once

#include <string>
#include <string_view>

namespace krq::platform {

// Switches the calling thread to the C locale for the lifetime of the guard, so that printf
// and strtod write and read a decimal point whatever locale the process runs in.
class CLocaleGuard {
 public:
  CLocaleGuard();
  ~CLocaleGuard();
  CLocaleGuard(const CLocaleGuard&) = delete;
  CLocaleGuard& operator=(const CLocaleGuard&) = delete;

 private:
  void* old_;  // the thread's locale_t before the guard
};

// printf-style formatting in the C locale.
std::string c_format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "%.<decimals>f" in the C locale.
std::string format_fixed(double value, int decimals);

// The plain real of the project file: no exponent, no trailing zeros, no trailing point,
// "-0" written as "0". The shortest such text that reads back to the same double, so a
// value survives any number of saves exactly. A value that is not finite is written as
// "0", never as "nan" or "inf".
std::string format_plain_real(double value);

// The platform's decimal conversions as the engines use them on tokens: leading white
// space skipped, the longest valid prefix taken, 0 when there is none.
double parse_real_prefix(std::string_view text);
long parse_int_prefix(std::string_view text);

// Strict parses for values that must be whole numbers (no trailing garbage).
bool parse_real_strict(std::string_view text, double& out);
bool parse_int_strict(std::string_view text, long& out);

}  // namespace krq::platform
