/*
 * Puts a message box to the user and returns the answer, by whichever way is open to the process:
 * an installed handler, a parent program on the other end of standard input and output, a
 * terminal, or answers scripted in the environment. show_box chooses the way anew at each call. On
 * the channel a request travels as one line of tab-separated fields, written by encode_box and
 * read back by decode_box, and the reply is one answer word. Input that gives no usable answer
 * mostly falls back to the request's default answer.
 */
#include "krq/platform/box.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace krq::platform {
namespace {

// The texts go out through the C library's streams: an engine uses no C++ stream at all,
// so that it does not build the stream library's locales at every start.
void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

// A line of standard input without its line end; nullopt when the input has ended before
// any character of it.
std::optional<std::string> input_line() {
  std::string line;
  // An int, so that EOF stays distinct from a byte of 0xFF.
  int c = 0;
  bool any = false;
  while ((c = std::getc(stdin)) != EOF) {
    any = true;
    if (c == '\n') return line;
    line += static_cast<char>(c);
  }
  if (!any) return std::nullopt;
  return line;
}

// The one handler of the process, built at first use, so it can be set before this file's own
// globals would be ready.
BoxHandler& handler_slot() {
  static BoxHandler handler;
  return handler;
}

// Keeps free text within one field of one line: tabs separate fields and a newline ends the
// request. The backslash is doubled so that a literal backslash followed by n does not come back
// as a newline.
std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Reads escapes in pairs, so a doubled backslash yields one and the character after it stands
    // for itself. A lone backslash at the very end is kept.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      switch (n) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: out += n;
      }
    } else {
      out += s[i];
    }
  }
  return out;
}

// These words are wire format: decode_box compares against the same spellings, so both must change
// together.
const char* icon_name(BoxIcon i) {
  switch (i) {
    case BoxIcon::error: return "error";
    case BoxIcon::warning: return "warning";
    case BoxIcon::question: return "question";
    case BoxIcon::none: return "none";
    default: return "information";
  }
}

const char* buttons_name(BoxButtons b) {
  switch (b) {
    case BoxButtons::yes_no: return "yes_no";
    case BoxButtons::ok_cancel: return "ok_cancel";
    case BoxButtons::yes_no_cancel: return "yes_no_cancel";
    default: return "ok";
  }
}

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end so that the last field is pushed too: "a", tab, tab, "b" gives
  // three parts, the middle one empty, and an empty line gives one empty part. The parts are views
  // into the line and must not outlive it.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      parts.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool fits(BoxButtons b, BoxAnswer a) {
  switch (b) {
    case BoxButtons::ok: return a == BoxAnswer::ok;
    case BoxButtons::yes_no: return a == BoxAnswer::yes || a == BoxAnswer::no;
    case BoxButtons::ok_cancel: return a == BoxAnswer::ok || a == BoxAnswer::cancel;
    case BoxButtons::yes_no_cancel:
      return a == BoxAnswer::yes || a == BoxAnswer::no || a == BoxAnswer::cancel;
  }
  return false;
}

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// The scripted answers of KRQ_ANSWERS, taken in order over the life of the process.
std::optional<BoxAnswer> next_scripted_answer() {
  static std::vector<std::string> answers;
  static size_t next = 0;
  static bool loaded = false;
  if (!loaded) {
    // Set before the lookup, so the variable is read once even when it is absent.
    loaded = true;
    if (const char* env = std::getenv("KRQ_ANSWERS")) {
      std::string all(env), cur;
      for (char c : all) {
        if (c == ',') {
          answers.push_back(trim(cur));
          cur.clear();
        } else {
          cur += c;
        }
      }
      // A trailing comma adds no entry, but an empty place between commas does: "yes,,no" gives
      // three, and the middle one is reported and skipped below.
      if (!cur.empty()) answers.push_back(trim(cur));
    }
  }
  while (next < answers.size()) {
    auto a = parse_answer(answers[next++]);
    if (a) return a;
    put(stderr, "KRQ_ANSWERS: \"" + answers[next - 1] + "\" is not an answer; skipped\n");
  }
  return std::nullopt;
}

const char* choices_text(BoxButtons b) {
  switch (b) {
    case BoxButtons::yes_no: return "yes/no";
    case BoxButtons::ok_cancel: return "ok/cancel";
    case BoxButtons::yes_no_cancel: return "yes/no/cancel";
    default: return "ok";
  }
}

BoxAnswer ask_channel(const BoxRequest& box) {
  put(stdout, encode_box(box) + "\n");
  // Output to a pipe is buffered; without the flush the other side would never see the request
  // while this side waits for its reply.
  std::fflush(stdout);
  const auto line = input_line();
  if (!line) return box.default_answer;
  auto a = parse_answer(trim(*line));
  if (!a || !fits(box.buttons, *a)) return box.default_answer;
  return *a;
}

BoxAnswer ask_terminal(const BoxRequest& box) {
  put(stderr, "[" + box.caption + "] " + box.text + "\n");
  if (box.buttons == BoxButtons::ok) {
    put(stderr, "(Enter) ");
    input_line();
    return BoxAnswer::ok;
  }
  for (;;) {
    put(stderr, std::string("(") + choices_text(box.buttons) + ", default " +
                    answer_name(box.default_answer) + ") ");
    auto read = input_line();
    // Ended input cannot improve, so asking again would loop forever.
    if (!read) return box.default_answer;
    const std::string line = trim(*read);
    if (line.empty()) return box.default_answer;
    auto a = parse_answer(line);
    // An unknown word, or one this box has no button for, repeats the prompt.
    if (a && fits(box.buttons, *a)) return *a;
  }
}

BoxAnswer ask_scripted(const BoxRequest& box) {
  if (box.buttons == BoxButtons::ok) {
    put(stderr, box.caption + ": " + box.text + "\n");
    return BoxAnswer::ok;
  }
  BoxAnswer chosen = box.default_answer;
  // A scripted answer is used up even when it does not fit. With "ok,yes", a yes/no box takes "ok"
  // and gets its default; the next such box gets yes. Boxes with only an OK button returned above
  // and use up none.
  if (auto a = next_scripted_answer(); a && fits(box.buttons, *a)) chosen = *a;
  put(stderr, box.caption + ": " + box.text + " -> " + answer_name(chosen) + "\n");
  return chosen;
}

}  // namespace

std::string encode_box(const BoxRequest& box) {
  std::string line(box_channel_prefix);
  line += '\t';
  line += icon_name(box.icon);
  line += '\t';
  line += buttons_name(box.buttons);
  line += '\t';
  line += answer_name(box.default_answer);
  line += '\t';
  line += escape(box.caption);
  line += '\t';
  line += escape(box.text);
  return line;
}

std::optional<BoxRequest> decode_box(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  auto parts = split_tabs(line);
  // Tabs inside the caption or text arrive escaped, so a well-formed request has exactly six
  // parts.
  if (parts.size() != 6 || parts[0] != box_channel_prefix) return std::nullopt;
  BoxRequest box;
  if (parts[1] == "error") box.icon = BoxIcon::error;
  else if (parts[1] == "warning") box.icon = BoxIcon::warning;
  else if (parts[1] == "question") box.icon = BoxIcon::question;
  else if (parts[1] == "information") box.icon = BoxIcon::information;
  else if (parts[1] == "none") box.icon = BoxIcon::none;
  else return std::nullopt;
  if (parts[2] == "ok") box.buttons = BoxButtons::ok;
  else if (parts[2] == "yes_no") box.buttons = BoxButtons::yes_no;
  else if (parts[2] == "ok_cancel") box.buttons = BoxButtons::ok_cancel;
  else if (parts[2] == "yes_no_cancel") box.buttons = BoxButtons::yes_no_cancel;
  else return std::nullopt;
  auto d = parse_answer(parts[3]);
  if (!d) return std::nullopt;
  box.default_answer = *d;
  box.caption = unescape(parts[4]);
  box.text = unescape(parts[5]);
  return box;
}

std::string answer_name(BoxAnswer a) {
  switch (a) {
    case BoxAnswer::ok: return "ok";
    case BoxAnswer::cancel: return "cancel";
    case BoxAnswer::yes: return "yes";
    case BoxAnswer::no: return "no";
  }
  return "ok";
}

std::optional<BoxAnswer> parse_answer(std::string_view word) {
  std::string w;
  // tolower is undefined for negative values, hence the cast. Spaces are not removed here; callers
  // trim first.
  for (char c : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (w == "ok") return BoxAnswer::ok;
  if (w == "cancel") return BoxAnswer::cancel;
  if (w == "yes") return BoxAnswer::yes;
  if (w == "no") return BoxAnswer::no;
  return std::nullopt;
}

BoxAnswer show_box(const BoxRequest& box) {
  // The handler comes first, so a program that has set one never touches its standard streams for
  // a box.
  if (handler_slot()) return handler_slot()(box);
  const char* channel = std::getenv(box_channel_env);
  if (channel && std::string(channel) == "1") return ask_channel(box);
  if (::isatty(0)) return ask_terminal(box);
  return ask_scripted(box);
}

// Replaces any earlier handler; one that tests false returns show_box to its other ways.
void set_box_handler(BoxHandler handler) { handler_slot() = std::move(handler); }

}  // namespace krq::platform
