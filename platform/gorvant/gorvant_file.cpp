#include "gorvant_file.hpp"

#include "krq/platform/limited_read.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::gorvant {

namespace {
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<ChoiceRequest> read_request(const std::filesystem::path& file, std::string& error) {
  bool ended = true;
  const auto lines = platform::read_lines(file, &ended);
  if (!lines) {
    error = platform::with_read_refusal("cannot open " + file.filename().string(),
                                        file.filename().string());
    return std::nullopt;
  }
  // The engine writes every line with its line end: a last line without one was cut.
  if (!ended) {
    error = "the last line of " + file.filename().string() + " has no line end: the file was cut";
    return std::nullopt;
  }
  if (lines->size() < 2) {
    error = file.filename().string() + " ends before the case index and the kind";
    return std::nullopt;
  }
  ChoiceRequest req;
  long value = 0;
  if (!platform::parse_int_strict(trim((*lines)[0]), value)) {
    error = "the case index of " + file.filename().string() + " is not an integer";
    return std::nullopt;
  }
  req.case_index = static_cast<int>(value);
  if (!platform::parse_int_strict(trim((*lines)[1]), value)) {
    error = "the kind of " + file.filename().string() + " is not an integer";
    return std::nullopt;
  }
  req.kind = static_cast<int>(value);
  for (std::size_t i = 2; i < lines->size(); ++i) {
    std::string t = trim((*lines)[i]);
    if (!t.empty()) req.candidates.push_back(t);
  }
  if (req.candidates.empty()) {
    error = file.filename().string() + " holds no candidate";
    return std::nullopt;
  }
  return req;
}

bool write_answer(const std::filesystem::path& file, int index) {
  platform::TextWriter w(platform::TextWriter::Encoding::raw);
  w.line(platform::c_format("%d", index));
  return w.write(file);
}

std::string case_name(int case_index) { return case_index == 1 ? "地震時" : "常時"; }

std::string kind_name(int kind) {
  switch (kind) {
    case 0: return "仮想海底面";
    case 1: return "最大曲げモーメント位置";
    case 2: return "つり合い深さ";
    default: return "候補";
  }
}

}  // namespace krq::gorvant
