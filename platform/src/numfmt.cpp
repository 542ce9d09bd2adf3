#include "krq/platform/numfmt.hpp"

#include <locale.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace krq::platform {
namespace {

locale_t c_locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

CLocaleGuard::CLocaleGuard() : old_(uselocale(c_locale())) {}
CLocaleGuard::~CLocaleGuard() { uselocale(static_cast<locale_t>(old_)); }

std::string c_format(const char* fmt, ...) {
  CLocaleGuard guard;
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  // Nearly every text fits the buffer: one formatting instead of a measuring and a second.
  char buf[256];
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  std::string out;
  if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) {
    out.assign(buf, static_cast<std::size_t>(n));
  } else if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  return out;
}

std::string format_fixed(double value, int decimals) {
  return c_format("%.*f", decimals, value);
}

std::string format_plain_real(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  // The shortest fixed form that reads back to the same double: exact values survive a
  // save and a read, and no exponent is ever written.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string s(buf, r.ptr);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

double parse_real_prefix(std::string_view text) {
  std::string buf(text);
  return strtod_l(buf.c_str(), nullptr, c_locale());
}

long parse_int_prefix(std::string_view text) {
  std::string buf(text);
  return std::strtol(buf.c_str(), nullptr, 10);
}

bool parse_real_strict(std::string_view text, double& out) {
  std::string buf(text);
  const char* b = buf.c_str();
  while (*b == ' ' || *b == '\t') ++b;
  if (*b == '\0') return false;
  char* end = nullptr;
  double v = strtod_l(b, &end, c_locale());
  if (end == b) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // The whole text is the number: a NUL inside it ends the C string, not the text.
  if (end != buf.c_str() + buf.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_int_strict(std::string_view text, long& out) {
  std::string buf(text);
  const char* b = buf.c_str();
  while (*b == ' ' || *b == '\t') ++b;
  if (*b == '\0') return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(b, &end, 10);
  if (end == b || errno != 0) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (end != buf.c_str() + buf.size()) return false;
  out = v;
  return true;
}

}  // namespace krq::platform
