#include "krq/core/catalogues.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "krq/core/text_helpers.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::core {

namespace fs = std::filesystem;

namespace {

LibraryResult fail(std::string message) { return LibraryResult{false, std::move(message)}; }

// The characters (UTF-8 sequences) of a text.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[pos]);
    std::size_t len = 1;
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    len = std::min(len, text.size() - pos);
    out.emplace_back(text.substr(pos, len));
    pos += len;
  }
  return out;
}

// Characters from..to (1-based, inclusive) of the text cut or padded with blanks to `width`.
std::string columns(std::string_view text, int width, int from, int to) {
  auto chars = characters(text);
  chars.resize(static_cast<std::size_t>(width), " ");
  std::string out;
  for (int k = from; k <= to && k <= width; ++k) out += chars[static_cast<std::size_t>(k - 1)];
  return out;
}

std::string pad_to(std::string_view text, int width) { return columns(text, width, 1, width); }

// The first item of a line: a quoted text without its quotes, otherwise the text up to
// the first comma or the end of the line.
std::string first_item(std::string_view line) {
  std::size_t k = 0;
  while (k < line.size() && line[k] == ' ') ++k;
  if (k < line.size() && line[k] == '"') {
    const auto close = line.find('"', k + 1);
    return TrimBlanks(line.substr(k + 1, close == std::string_view::npos ? std::string_view::npos
                                                                           : close - k - 1));
  }
  const auto comma = line.find(',');
  return std::string(line.substr(0, comma));
}

struct CatalogueLines {
  std::vector<std::string> entries;  // first items of the entry lines, UTF-8
};

// Reads heading lines, the count line, one more heading line and the counted entry lines.
LibraryResult read_catalogue(const fs::path& folder, const std::string& name, int headings,
                             CatalogueLines& out) {
  const auto path = platform::find_nocase(folder, name);
  std::optional<std::vector<std::string>> lines;
  if (path) lines = platform::read_lines(*path);
  if (!lines) return fail(platform::with_read_refusal("部材データファイル(" + name + ")が開けません。", name));
  const auto short_file = [&] { return fail("部材データファイル(" + name + ")の行が足りません。"); };
  std::size_t k = static_cast<std::size_t>(headings);
  if (k >= lines->size()) return short_file();
  long count = 0;
  if (!platform::parse_int_strict(TrimBlanks(first_item((*lines)[k])), count) || count < 0)
    return fail("部材データファイル(" + name + ")の件数(" + std::to_string(k + 1) +
                "行目)が読めません。");
  if (count > kCatalogueEntries)
    return fail("部材データファイル(" + name + ")の件数が" + std::to_string(kCatalogueEntries) +
                "を超えています。");
  k += 2;  // the count line and the heading line after it
  CatalogueLines read;
  for (long p = 0; p < count; ++p, ++k) {
    if (k >= lines->size()) return short_file();
    auto utf8 = platform::cp932_to_utf8(first_item((*lines)[k]));
    if (!utf8)
      return fail("部材データファイル(" + name + ")の" + std::to_string(k + 1) +
                  "行目が読めません。");
    read.entries.push_back(std::move(*utf8));
  }
  out = std::move(read);
  return {};
}

// The number that seven characters hold, blanks ignored; 0 when there is none.
double field_number(const std::string& field) {
  std::string packed;
  for (char c : field)
    if (c != ' ') packed.push_back(c);
  return platform::parse_real_prefix(packed);
}

std::string format_one_decimal(double v) {
  double r = Marume(v, 1, 1);  // "0.0": a half away from zero
  if (r == 0) r = 0;
  return platform::format_fixed(r, 1);
}

}  // namespace

std::string TieCatalogueFile(int kind) {
  switch (kind) {
    case 1: return "TIRDD.DAT";
    case 2: return "TIBL.DAT";
    case 3: return "TIKBL.DAT";
    case 4: return "TIROP.DAT";
    default: return {};
  }
}

LibraryResult LoadTaiZai(int kind, const fs::path& folder, MemberCatalogue& catalogue) {
  if (kind < 1 || kind > kTieKinds) return {};
  auto& texts = catalogue.tieText[static_cast<std::size_t>(kind - 1)];
  texts.clear();
  CatalogueLines lines;
  // タイロッド and タイケーブル carry three heading lines, the others one.
  const int headings = (kind == 1 || kind == 3) ? 3 : 1;
  if (auto r = read_catalogue(folder, TieCatalogueFile(kind), headings, lines); !r) return r;
  for (const auto& item : lines.entries) {
    const std::string shown = kind == 1 ? "    φ" + columns(item, 32, 14, 32)
                                        : "    " + columns(item, 32, 1, 7);
    texts.push_back(pad_to(shown, 32));
  }
  return {};
}

LibraryResult LoadHroks(const fs::path& folder, MemberCatalogue& catalogue) {
  catalogue.waleSize.clear();
  CatalogueLines lines;
  if (auto r = read_catalogue(folder, "HROKS.DAT", 1, lines); !r) return r;
  for (std::size_t p = 0; p < lines.entries.size(); ++p) {
    const std::string& item = lines.entries[p];
    WaleSize w;
    w.h = field_number(columns(item, 28, 1, 7));
    w.b = field_number(columns(item, 28, 8, 14));
    w.t1 = field_number(columns(item, 28, 15, 21));
    w.t2 = field_number(columns(item, 28, 22, 28));
    // A size beyond the range of a real ("1e999", "inf") is no size: the list would show it
    // and HIKAE.CAL would carry it.
    if (!std::isfinite(w.h) || !std::isfinite(w.b) || !std::isfinite(w.t1) || !std::isfinite(w.t2)) {
      catalogue.waleSize.clear();
      // The heading line, the count line and the heading line after it come first.
      return fail("部材データファイル(HROKS.DAT)の" + std::to_string(p + 4) + "行目の寸法が読めません。");
    }
    catalogue.waleSize.push_back(w);
  }
  return {};
}

std::vector<std::string> TieListRows(const MemberCatalogue& catalogue, int kindIndex) {
  std::vector<std::string> rows{std::string(kTieSelectAllRow)};
  for (const auto& t : catalogue.tieText.at(static_cast<std::size_t>(kindIndex))) rows.push_back(t);
  return rows;
}

std::vector<std::string> WaleListRows(const MemberCatalogue& catalogue) {
  std::vector<std::string> rows{std::string(kWaleSelectAllRow)};
  for (const auto& w : catalogue.waleSize) {
    rows.push_back(AddSpace(format_one_decimal(w.h), 10, 2) + AddSpace(format_one_decimal(w.b), 10, 2) +
                   AddSpace(format_one_decimal(w.t1), 10, 2) +
                   AddSpace(format_one_decimal(w.t2), 10, 2));
  }
  return rows;
}

void CopyCatalogueCounts(const MemberCatalogue& catalogue, MemberCatalogueSelection& selection) {
  for (int k = 0; k < kTieKinds; ++k)
    selection.tieCount[static_cast<std::size_t>(k)] = catalogue.tieCount(k);
  selection.waleCount = catalogue.waleCount();
}

std::vector<int> EncodeSelection(const std::array<int, kCatalogueSlots>& flags, int count) {
  if (flags[0] == 1) return {-1};
  count = std::clamp(count, 0, kCatalogueEntries);
  std::vector<int> out{0};
  for (int j = 1; j <= count; ++j)
    if (flags[static_cast<std::size_t>(j)] == 1) out.push_back(j);
  out[0] = static_cast<int>(out.size()) - 1;
  return out;
}

void DecodeSelection(int n, const std::vector<int>& positions, int count,
                     std::array<int, kCatalogueSlots>& flags) {
  count = std::clamp(count, 0, kCatalogueEntries);
  for (int j = 0; j <= count; ++j) flags[static_cast<std::size_t>(j)] = n < 0 ? 1 : 0;
  if (n < 0) return;
  for (int j : positions)
    if (j >= 1 && j <= count) flags[static_cast<std::size_t>(j)] = 1;
}

}  // namespace krq::core
