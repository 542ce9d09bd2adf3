#include "krq/core/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "krq/core/text_helpers.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::core {

namespace {

// The digit places after the point of a number pattern.
int pattern_decimals(std::string_view pattern) {
  int decimals = 0;
  const std::size_t point = pattern.find('.');
  if (point != std::string_view::npos) {
    for (std::size_t i = point + 1; i < pattern.size(); ++i) {
      if (pattern[i] == '0' || pattern[i] == '#') ++decimals;
    }
  }
  return decimals;
}

// The leading number of the text (LeadingNumber) and where it ends; npos when there is
// none.
std::size_t leading_number(std::string_view text, double& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return std::string_view::npos;
  // "0x1A" is no number: a conversion that knows hexadecimal would read 26.
  if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) return std::string_view::npos;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++exp_digits;
    if (exp_digits > 0) i = j;  // "1e" reads as 1
  }
  std::string_view number = text.substr(start, i - start);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), v,
                           std::chars_format::general);
  if (r.ec != std::errc{} || !std::isfinite(v)) return std::string_view::npos;
  value = v;
  return i;
}

}  // namespace

std::string FormatGridNumber(double value, int decimals) {
  // Rule B of the front end's rounding: a half goes away from zero, and its small
  // relative addend makes 12.35 show as 12.4 although the double lies just below it.
  double r = Marume(value, decimals, 1);
  if (r == 0) r = 0;  // no "-0"
  return platform::format_fixed(r, decimals);
}

std::string FormatPattern(double value, std::string_view pattern) {
  if (pattern.empty()) return FormatGeneral(value);
  if (!std::isfinite(value)) value = 0;
  const bool plus = pattern.front() == '+';
  std::string text = FormatGridNumber(value, pattern_decimals(pattern));
  if (plus && text.front() != '-') text.insert(text.begin(), '+');
  return text;
}

std::string FormatGeneral(double value) {
  if (!std::isfinite(value)) return "0";
  // Cut to 15 significant digits first: a computed value (20.1 - 10.0) shows as 10.1,
  // a typed one reads back exactly.
  char buf[64];
  auto sci = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  double v15 = value;
  auto back = std::from_chars(buf, sci.ptr, v15);
  if (back.ec != std::errc{}) v15 = value;
  return platform::format_plain_real(v15);
}

bool LeadingNumber(std::string_view text, double& value) {
  return leading_number(text, value) != std::string_view::npos;
}

bool WholeNumber(std::string_view text, double& value) {
  double v = 0;
  std::size_t end = leading_number(text, v);
  if (end == std::string_view::npos) return false;
  // Nothing but blanks after the number: "1e", "1-2" and "1.2.3" have more.
  while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
  if (end != text.size()) return false;
  value = v;
  return true;
}

double PatternLimit(std::string_view pattern) {
  const int decimals = std::min(pattern_decimals(pattern), 6);
  return std::pow(10.0, 9 - decimals) - std::pow(10.0, -decimals);
}

bool FitsPattern(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return false;
  const int decimals = std::min(pattern_decimals(pattern), 6);
  // Compared with half a last place to spare, so that the limit itself fits and a value
  // that would round past it does not.
  return std::fabs(value) < PatternLimit(pattern) + 0.5 * std::pow(10.0, -decimals);
}

double ReadNumber(std::string_view text) {
  double v = 0;
  return LeadingNumber(text, v) ? v : 0.0;
}

bool ToInteger16(double value, int& out) {
  if (!std::isfinite(value)) return false;
  const double r = std::nearbyint(value);  // the default rounding mode: halves to even
  if (r < -32768.0 || r > 32767.0) return false;
  out = static_cast<int>(r);
  return true;
}

}  // namespace krq::core
