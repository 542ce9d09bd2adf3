#include "krq/core/text_helpers.hpp"

#include <cmath>
#include <cstddef>

#include "krq/platform/cp932.hpp"

namespace krq::core {

namespace {
int g_marume_rule = 0;

// Length in bytes of the UTF-8 sequence that starts with byte b (1 for a stray byte).
std::size_t utf8_sequence_length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}
}  // namespace

void SetMarumeRule(int rule) { g_marume_rule = rule; }
int MarumeRule() { return g_marume_rule; }

double Log10(double x) { return std::log(x) / std::log(10.0); }

double Marume(double x, double n) { return Marume(x, n, g_marume_rule); }

double Marume(double x, double n, int rule) {
  if (x == 0) return 0;
  const bool negative = x < 0;
  const double s = std::pow(10.0, n);
  const double v = std::fabs(x) * s;
  const double fix = std::trunc(v);
  double result;
  const double d = v - fix;
  if (rule == 0 && d > 0.4999 && d < 0.5001) {
    // Parity on the real value: no integer conversion that could overflow.
    result = std::fmod(fix, 2.0) == 0 ? fix : fix + 1;
  } else {
    // The relative addend uses the floor of the logarithm (not its truncation), so below
    // a scaled value of 1 it is ten times smaller than the engines' one.
    const double eps = 1.0 / std::pow(10.0, 14.0 - std::floor(Log10(v)));
    result = std::trunc((v + 0.5) + eps);
  }
  result /= s;
  return negative ? -result : result;
}

double CalRwl(double hwl, double lwl, int method) { return CalRwl(hwl, lwl, method, g_marume_rule); }

double CalRwl(double hwl, double lwl, int method, int rule) {
  const double k = method == 1 ? 2.0 / 3.0 : 1.0;
  return Marume((hwl - lwl) * k + lwl, 2, rule);
}

double CalSnd(const double* factors, int choice) { return CalSnd(factors, choice, g_marume_rule); }

double CalSnd(const double* factors, int choice, int rule) {
  const double p = (factors[0] * factors[1]) * factors[2];
  if (choice == 0) return Marume(p, 2, rule);
  return Marume(2 * p, 1, rule) * 0.5;
}

std::string TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

long CLength(std::string_view text) { return static_cast<long>(platform::cp932_width(text)); }

std::string AddSpace(std::string_view text, int width, int align) {
  const std::string t = TrimBlanks(text);
  if (width < 0) width = 0;
  const long d = width - CLength(t);
  if (d < 0) return std::string(static_cast<std::size_t>(width), ' ');
  const std::string pad(static_cast<std::size_t>(d), ' ');
  return align == 1 ? t + pad : pad + t;
}

int CWidth(std::string_view text, int height) {
  const double w = static_cast<double>(CLength(text)) * height / 2.0;
  // Nearest integer, a half to the even one (whatever the floating-point rounding mode).
  double r = std::floor(w);
  const double d = w - r;
  if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return static_cast<int>(r);
}

void LstToTxt(std::string_view row, std::string& value, int start, int length) {
  value.clear();
  if (start < 1) start = 1;
  if (length <= 0) return;
  // Walk the row by characters (UTF-8 sequences).
  std::size_t pos = 0;
  int ch = 1;
  while (pos < row.size() && ch < start) {
    pos += utf8_sequence_length(static_cast<unsigned char>(row[pos]));
    ++ch;
  }
  if (pos >= row.size()) return;
  std::size_t end = pos;
  for (int k = 0; k < length && end < row.size(); ++k)
    end += utf8_sequence_length(static_cast<unsigned char>(row[end]));
  if (end > row.size()) end = row.size();
  value = TrimBlanks(row.substr(pos, end - pos));
}

}  // namespace krq::core
