// The front end's rounding routine and the fixed-width text helpers of its lists and
// figures. Widths count bytes of the texts' code-page-932 form (a full-width character
// counts 2); blanks are ASCII blanks.
#pragma once

#include <string>
#include <string_view>

namespace krq::core {

// The front end's copy of the project's rounding rule (0 rule A, any other value rule B),
// refreshed whenever the basic-conditions screen stores it or a project is adopted.
void SetMarumeRule(int rule);
int MarumeRule();

// x rounded to n decimals by JIS Z 8401 under the program-wide rule, or under the rule
// given. Rule A takes the even neighbour when the fraction of the scaled value lies
// strictly between 0.4999 and 0.5001; otherwise a half goes away from zero.
double Marume(double x, double n);
double Marume(double x, double n, int rule);

// The residual water level (H.W.L. - L.W.L.)·k + L.W.L. with k = 2/3 for method 1 and 1
// otherwise, to two decimals, under the program-wide rule or under the rule given.
double CalRwl(double hwl, double lwl, int method);
double CalRwl(double hwl, double lwl, int method, int rule);

// The design seismic coefficient from the regional, ground-type and importance factors
// (entries 0..2): to 0.01 for choice 0, to the nearest 0.05 for any other choice (the
// tie going by the rounding rule), under the program-wide rule or the rule given.
double CalSnd(const double* factors, int choice);
double CalSnd(const double* factors, int choice, int rule);

// ln(x) / ln(10), as the front end has always computed it (1000 gives 2.9999999999999996).
double Log10(double x);

// The text without its leading and trailing blanks, padded with blanks to exactly width
// bytes: left-aligned when align is 1, right-aligned otherwise. A text wider than width
// gives width blanks.
std::string AddSpace(std::string_view text, int width, int align);

// Bytes of the text's code-page-932 form (a character without one counts as one byte).
long CLength(std::string_view text);

// Drawn width of a text in the figures: CLength × height / 2, halves to the even integer.
int CWidth(std::string_view text, int height);

// value = the characters start (1-based) to start + length - 1 of the row, without
// leading and trailing blanks; a start beyond the row gives an empty text.
void LstToTxt(std::string_view row, std::string& value, int start, int length);

// The text without leading and trailing ASCII blanks.
std::string TrimBlanks(std::string_view text);

}  // namespace krq::core
