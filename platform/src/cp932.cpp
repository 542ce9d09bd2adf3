#include "krq/platform/cp932.hpp"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace krq::platform {
namespace {

// Converts with iconv; on an invalid or unconvertible sequence either fails (strict) or
// puts '?' in its place and skips one byte of input (lenient; a UTF-8 character is skipped
// whole).
// Opening a converter loads its tables, far dearer than converting one line: each direction
// is opened once per thread and brought back to its initial state before every use.
iconv_t converter(const char* to, const char* from) {
  struct Open {
    iconv_t cd;
    ~Open() {
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
  };
  thread_local Open to_utf8{iconv_open("UTF-8", "CP932")};
  thread_local Open to_cp932{iconv_open("CP932", "UTF-8")};
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  if (std::strcmp(to, "UTF-8") == 0 && std::strcmp(from, "CP932") == 0) cd = to_utf8.cd;
  else if (std::strcmp(to, "CP932") == 0 && std::strcmp(from, "UTF-8") == 0) cd = to_cp932.cd;
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

std::optional<std::string> convert(const char* to, const char* from, std::string_view in,
                                   bool strict, bool input_utf8) {
  iconv_t cd = converter(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* inp = const_cast<char*>(in.data());
  size_t inleft = in.size();
  char* outp = out.data();
  size_t outleft = out.size();
  bool ok = true;
  while (inleft > 0) {
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(outp - out.data());
      out.resize(out.size() * 2);
      outp = out.data() + used;
      outleft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: bad or incomplete sequence.
    if (strict) {
      ok = false;
      break;
    }
    size_t skip = 1;
    if (input_utf8) {
      unsigned char c = static_cast<unsigned char>(*inp);
      if (c >= 0xF0) skip = 4;
      else if (c >= 0xE0) skip = 3;
      else if (c >= 0xC0) skip = 2;
      if (skip > inleft) skip = inleft;
    }
    inp += skip;
    inleft -= skip;
    if (outleft < 1) {
      size_t used = static_cast<size_t>(outp - out.data());
      out.resize(out.size() * 2 + 1);
      outp = out.data() + used;
      outleft = out.size() - used;
    }
    *outp++ = '?';
    --outleft;
  }
  if (ok) {
    // Flush any shift state (none for these encodings, but cheap to do right).
    iconv(cd, nullptr, nullptr, &outp, &outleft);
  }
  if (!ok) return std::nullopt;
  out.resize(static_cast<size_t>(outp - out.data()));
  return out;
}

}  // namespace

std::optional<std::string> cp932_to_utf8(std::string_view cp932) {
  return convert("UTF-8", "CP932", cp932, true, false);
}

std::optional<std::string> utf8_to_cp932(std::string_view utf8) {
  return convert("CP932", "UTF-8", utf8, true, true);
}

std::string to_utf8(std::string_view cp932) {
  auto r = convert("UTF-8", "CP932", cp932, false, false);
  return r ? *r : std::string();
}

std::string to_cp932(std::string_view utf8) {
  auto r = convert("CP932", "UTF-8", utf8, false, true);
  return r ? *r : std::string();
}

std::string cut_cp932(std::string_view cp932, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < cp932.size()) {
    std::size_t w = is_cp932_lead(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    if (i + w > max_bytes) break;
    i += w;
  }
  if (i > cp932.size()) i = cp932.size();
  return std::string(cp932.substr(0, i));
}

std::string cut_utf8_to_cp932_bytes(std::string_view utf8, std::size_t max_bytes) {
  std::string cut = cut_cp932(to_cp932(utf8), max_bytes);
  return to_utf8(cut);
}

std::size_t cp932_width(std::string_view utf8) { return to_cp932(utf8).size(); }

}  // namespace krq::platform
