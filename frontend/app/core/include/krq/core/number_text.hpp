// Numbers as the screens, grids, lists and figures show them, and texts read back as
// numbers. One formatter for every fixed pattern of the program, so that a value shows
// alike in a text box, a grid cell and a figure label.
#pragma once

#include <string>
#include <string_view>

namespace krq::core {

// A value as the fixed number patterns "#0" (decimals 0), "#0.0" (decimals 1) and the
// like show it: a half rounded away from zero, no digit grouping, never "-0".
std::string FormatGridNumber(double value, int decimals);

// A value in a number pattern such as "0.00", "#0.000", "###0.0", "0" or "+0.00": the
// decimals are the digit places after the point; the digit places before it ("#" or "0")
// only say that at least one digit is shown. A leading "+" shows the sign of a positive
// value or zero as well. An empty pattern gives the general format.
std::string FormatPattern(double value, std::string_view pattern);

// The general number format: at most 15 significant digits, no exponent, no trailing
// zeros or point, "-0" as "0" (the text the calculation input files carry). A value that
// is not finite gives "0".
std::string FormatGeneral(double value);

// The leading number of a text as the screens read it: blanks skipped, then a sign,
// digits with at most one point, and an exponent ("e" or "E", an optional sign, digits);
// the rest of the text is ignored. "inf", "nan", hexadecimal and a value beyond the
// range of a double are no numbers. False when the text has no leading number.
bool LeadingNumber(std::string_view text, double& value);

// The whole text as one number: the leading number with nothing but blanks after it.
// False for an empty text, letters, or a number followed by anything else ("3abc").
bool WholeNumber(std::string_view text, double& value);

// The largest magnitude a number pattern shows within the width of a number box or a
// grid cell: nine places in all, less the decimals ("0.00": 9999999.99). A value beyond
// it would show cut or in another form, so typing it is refused.
double PatternLimit(std::string_view pattern);
bool FitsPattern(double value, std::string_view pattern);

// The leading number, or 0 for a text without one.
double ReadNumber(std::string_view text);

// A real made a 16-bit Integer as the screens convert it: to the nearest whole number,
// a half to the even one. False when the result lies outside -32768..32767.
bool ToInteger16(double value, int& out);

}  // namespace krq::core
