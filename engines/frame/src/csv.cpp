/*
 * Splits a comma line in one pass over its bytes, steered by a numeric field index and a quote
 * flag; `read_csv_record` feeds it one line at a time and leaves comment lines unsplit.
 */
#include "krq/frame/csv.hpp"

#include "krq/platform/cp932.hpp"

namespace krq::frame {

namespace {

// Comma (0x2C) and quote (0x22) lie below 0x40, so a stray lead byte in front of one cannot
// swallow it as half of a character.
bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

void split_csv(std::string_view line, csv_fields& fields) {
  fields.numbers.assign(1, std::string());
  fields.strings.clear();
  // The index drops to -1 when a line opens with a quoted field, and the next comma brings it back
  // to 0. In `5,"a",6` it runs 0, 1, 0, 1, so 6 becomes number 1.
  int f = 0;
  bool quoted = false;
  auto put = [&](std::string_view bytes) {
    if (quoted) {
      fields.strings.back().append(bytes);
    } else if (f >= 0) {
      if (static_cast<int>(fields.numbers.size()) <= f) fields.numbers.resize(f + 1);
      fields.numbers[f].append(bytes);
    }
  };
  for (std::size_t k = 0; k < line.size(); ++k) {
    const unsigned char b = static_cast<unsigned char>(line[k]);
    if (platform::is_cp932_lead(b) && k + 1 < line.size() &&
        is_trail(static_cast<unsigned char>(line[k + 1]))) {
      put(line.substr(k, 2));
      ++k;
      continue;
    }
    if (quoted) {
      if (b == '"') {
        if (k + 1 < line.size() && line[k + 1] == '"') {
          put("\"");
          ++k;
        } else {
          quoted = false;
        }
        continue;
      }
      put(line.substr(k, 1));
      continue;
    }
    if (b == ',') {
      ++f;
      if (f >= 0) {
        if (static_cast<int>(fields.numbers.size()) <= f) fields.numbers.resize(f + 1);
        // After a quoted field the same slot is entered again. Clearing it drops a blank left
        // before the quote, as in `1, "a",2`.
        fields.numbers[f].clear();
      }
      continue;
    }
    if (b == '"') {
      // A quoted field takes no numeric position: the comma after it comes back to this one.
      --f;
      quoted = true;
      fields.strings.emplace_back();
      continue;
    }
    if (b == '\r' || b == '\n') continue;
    put(line.substr(k, 1));
  }
  for (auto& s : fields.strings) s = platform::cut_cp932(s, csv_text_bytes);
}

int read_csv_record(platform::LineReader& in, csv_fields& fields) {
  std::string line;
  if (!in.next(line)) return -1;
  if (!line.empty() && line[0] == '#') return 1;
  split_csv(line, fields);
  return 0;
}

}  // namespace krq::frame
