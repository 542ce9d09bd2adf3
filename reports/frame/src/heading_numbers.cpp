#include "krq/report/heading_numbers.hpp"

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/output_file.hpp"

namespace krq::report {

HeadingNumbers HeadingNumbers::start(bool two_cases) { return {1, two_cases ? 1 : 0}; }

int HeadingNumbers::current(int case_index) const { return case_index == 0 ? normal : seismic; }

void HeadingNumbers::advance(int case_index) {
  if (case_index == 0) ++normal;
  else ++seismic;
}

void write_heading_numbers(const HeadingNumbers& numbers, const std::filesystem::path& folder) {
  OutputFile out(heading_number_file, folder);
  out.line("%d", numbers.normal);
  out.line("%d", numbers.seismic);
  out.close();
}

HeadingNumbers read_heading_numbers(const std::filesystem::path& folder) {
  std::optional<std::vector<std::string>> lines;
  if (auto path = platform::find_nocase(folder, heading_number_file)) {
    lines = frame::read_chain_lines(*path, heading_number_file);
  }
  if (!lines) frame::fail("(ERROR)-見出し番号ファイル(PRT_NO.TMP)がオープンできません.");
  if (lines->size() < 2) frame::fail(frame::truncated_file_text(heading_number_file));
  // A heading number is counted on from here, so a number the report could not reach
  // (negative, or beyond 9999 as the embedment report also holds) is refused rather than
  // wrapped or overflowed; the normal case numbers from 1, the seismic one from 0.
  long numbers[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    std::string text = (*lines)[static_cast<std::size_t>(k)];
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    if (!platform::parse_int_strict(std::string_view(text).substr(start), numbers[k]) ||
        numbers[k] < (k == 0 ? 1 : 0) || numbers[k] > 9999) {
      frame::fail(std::string("(ERROR)-見出し番号ファイル(PRT_NO.TMP)の") + std::to_string(k + 1) +
                  "行目が見出し番号ではありません.");
    }
  }
  HeadingNumbers n;
  n.normal = static_cast<int>(numbers[0]);
  n.seismic = static_cast<int>(numbers[1]);
  return n;
}

}  // namespace krq::report
