// The engines' token grammar: "$" captions, blank-separated tokens, quoted texts, "-".
#include "fuzz_support.hpp"
#include "krq/frame/grammar.hpp"

using namespace krq;

// Walks the file twice with a new TokenFile each time, first by data lines split into tokens and
// then by raw lines. In both walks a line longer than data_line_bytes aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("TOKENS.DAT", data, size);
  fuzz::until_stop([&] {
    frame::TokenFile f;
    if (!f.open(path, "TOKENS.DAT", frame::LastLine::may_lack_end)) std::abort();
    frame::TokenLine line;
    while (f.next_data_line(line)) {
      if (line.rest().size() > frame::data_line_bytes) std::abort();
      // Copied before the loop consumes the tokens, so the typed reads below start from the head
      // of the same line.
      frame::TokenLine copy = line;
      for (;;) {
        const std::string t = line.next_token();
        // An empty token or a lone "-" ends the walk along this line.
        if (t.empty() || t == "-") break;
        (void)frame::token_real(t, "TOKENS.DAT", f.line_number());
        (void)frame::token_int(t, "TOKENS.DAT", f.line_number());
      }
      (void)copy.next_real();
      (void)copy.next_int();
    }
  });
  fuzz::until_stop([&] {
    frame::TokenFile f;
    if (!f.open(path, "TOKENS.DAT", frame::LastLine::may_lack_end)) std::abort();
    std::string raw;
    while (f.next_raw_line(raw)) {
      if (raw.size() > frame::data_line_bytes) std::abort();
    }
    // A file read to its end asks for one line more: the cut-file error.
    (void)f.require_line();
  });
  return 0;
}
