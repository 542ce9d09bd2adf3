/*
 * Formats report text in the manner of printf, but with typed arguments and CP932 output.
 * format_cp932 converts the format first, then walks through it, rebuilds each directive and hands
 * it with one argument to snprintf_one. A wrong type, an unknown conversion or a wrong number of
 * arguments throws instead of printing something. Widths count CP932 bytes, because both the
 * format and the texts are converted before snprintf pads them.
 */
#include "krq/report/format.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::report {

namespace {

template <class T>
std::string snprintf_one(const std::string& directive, T value) {
  // Nearly every field fits the buffer: one formatting instead of a measuring and a second.
  char buf[128];
  // The directive must fit the type of value exactly, as snprintf cannot check it; the length
  // letters are therefore set by the caller.
  int n = std::snprintf(buf, sizeof buf, directive.c_str(), value);
  if (n < 0) throw std::invalid_argument("format: bad conversion " + directive);
  // n leaves out the closing zero byte, so 127 characters still fit and 128 need the second
  // formatting.
  if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), directive.c_str(), value);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// True when a formatted real shows only zeros behind its minus sign.
bool is_negative_zero_text(const std::string& s) {
  // "-0.000" passes, while "-0.001" is refused at its 1. A text without a minus gives false.
  bool minus = false;
  for (char c : s) {
    if (c == '-') minus = true;
    else if (c == ' ' || c == '0' || c == '.') continue;
    else if (c == 'e' || c == 'E' || c == '+') continue;  // "-0.0e+00"
    else return false;
  }
  return minus;
}

const FormatArg& take(std::initializer_list<FormatArg>::const_iterator& it,
                      std::initializer_list<FormatArg> args, std::string_view fmt) {
  if (it == args.end()) {
    throw std::invalid_argument("format: too few arguments for \"" + std::string(fmt) + "\"");
  }
  // The iterator is the caller's own, so each call moves on to the next argument, including those
  // used up by "*".
  return *it++;
}

}  // namespace

bool all_finite(std::initializer_list<FormatArg> args) {
  for (const FormatArg& a : args) {
    // Integers and texts pass untested, since only a real can be NaN or infinite.
    if (a.kind() == FormatArg::Kind::real && !std::isfinite(a.real())) return false;
  }
  return true;
}

std::string format_cp932(std::string_view utf8_format, std::initializer_list<FormatArg> args) {
  const std::string fmt = platform::to_cp932(utf8_format);
  // snprintf takes its decimal point from the locale, and is_negative_zero_text knows only ".", so
  // this must be in force before the first conversion.
  platform::CLocaleGuard guard;
  std::string out;
  auto it = args.begin();
  std::size_t i = 0;
  while (i < fmt.size()) {
    const char c = fmt[i];
    if (c != '%') {
      // Copy a two-byte character whole: its second byte never starts a conversion.
      if (platform::is_cp932_lead(static_cast<unsigned char>(c)) && i + 1 < fmt.size()) {
        out.append(fmt, i, 2);
        i += 2;
      } else {
        out += c;
        ++i;
      }
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // %[flags][width][.precision][length]conversion
    std::size_t j = i + 1;
    std::string directive = "%";
    while (j < fmt.size() && std::string_view("-+ #0").find(fmt[j]) != std::string_view::npos) {
      directive += fmt[j++];
    }
    auto number_or_star = [&]() {
      if (j < fmt.size() && fmt[j] == '*') {
        // Takes its argument before the value, in the order of printf. A negative width turns into
        // the "-" flag: "%*d" with -5 and 42 becomes "%-5d" and gives "42   ".
        const FormatArg& a = take(it, args, utf8_format);
        if (a.kind() != FormatArg::Kind::integer) {
          throw std::invalid_argument("format: '*' needs an integer in \"" +
                                      std::string(utf8_format) + "\"");
        }
        directive += std::to_string(a.integer());
        ++j;
        return;
      }
      while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') directive += fmt[j++];
    };
    number_or_star();
    if (j < fmt.size() && fmt[j] == '.') {
      directive += fmt[j++];
      number_or_star();
    }
    while (j < fmt.size() && std::string_view("hlLqjzt").find(fmt[j]) != std::string_view::npos) {
      ++j;  // the argument's own type decides the length
    }
    if (j >= fmt.size()) {
      throw std::invalid_argument("format: unfinished conversion in \"" +
                                  std::string(utf8_format) + "\"");
    }
    const char conv = fmt[j];
    const FormatArg& a = take(it, args, utf8_format);
    switch (conv) {
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'c':
        if (a.kind() != FormatArg::Kind::integer) {
          throw std::invalid_argument(std::string("format: %") + conv + " needs an integer in \"" +
                                      std::string(utf8_format) + "\"");
        }
        if (conv == 'c') {
          out += snprintf_one(directive + "c", static_cast<int>(a.integer()));
        } else if (conv == 'd' || conv == 'i') {
          // The length letters of the format were dropped above, so "ll" is put in here to match
          // the stored integer, and "%d" and "%ld" act alike.
          out += snprintf_one(directive + "ll" + conv, a.integer());
        } else {
          out += snprintf_one(directive + "ll" + conv, static_cast<unsigned long long>(a.integer()));
        }
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': {
        if (a.kind() != FormatArg::Kind::real) {
          throw std::invalid_argument(std::string("format: %") + conv + " needs a real in \"" +
                                      std::string(utf8_format) + "\"");
        }
        if (!std::isfinite(a.real())) throw std::domain_error("format: a real is not finite");
        std::string s = snprintf_one(directive + conv, a.real());
        // A value that rounds to zero is printed as zero, without a sign of its own.
        if (is_negative_zero_text(s)) s = snprintf_one(directive + conv, 0.0);
        out += s;
        break;
      }
      case 's': {
        if (a.kind() != FormatArg::Kind::text) {
          throw std::invalid_argument("format: %s needs a text in \"" + std::string(utf8_format) +
                                      "\"");
        }
        std::string bytes = a.raw_cp932() ? std::string(a.text()) : platform::to_cp932(a.text());
        // A precision cuts the text on a character boundary, never inside a character.
        if (const auto dot = directive.find('.'); dot != std::string::npos) {
          const std::string digits = directive.substr(dot + 1);
          bytes = platform::cut_cp932(bytes, digits.empty() ? 0 : std::stoul(digits));
          // The precision is removed once the cut is made, leaving only flags and width for
          // snprintf. With "%-10.3s" a text of two-byte characters keeps one character, as a
          // second would need four bytes, and is padded to ten bytes.
          directive.resize(dot);
        }
        out += snprintf_one(directive + "s", bytes.c_str());
        break;
      }
      default:
        throw std::invalid_argument(std::string("format: unknown conversion %") + conv + " in \"" +
                                    std::string(utf8_format) + "\"");
    }
    i = j + 1;
  }
  // Left-over arguments mean that the format and the call do not belong together, so this throws
  // rather than dropping a value unseen.
  if (it != args.end()) {
    throw std::invalid_argument("format: too many arguments for \"" + std::string(utf8_format) +
                                "\"");
  }
  return out;
}

}  // namespace krq::report
