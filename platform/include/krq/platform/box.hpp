// Message boxes of the engines, and the channel on which a box travels to the desktop
// program. An engine asks through show_box(); the answer comes from
//  1. the desktop program, when KRQ_BOX_CHANNEL=1 is set in the engine's environment:
//     the box goes out as one line on standard output and the answer comes back as one
//     line on standard input;
//  2. a terminal, when standard input is a TTY: a text prompt;
//  3. otherwise KRQ_ANSWERS (comma-separated yes, no, ok, cancel, taken in order),
//     then the box's default button.
// Boxes with a single OK button are printed as "caption: text" on standard error in the
// non-channel modes and need no answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace krq::platform {

enum class BoxIcon { error, warning, information, question, none };
enum class BoxButtons { ok, yes_no, ok_cancel, yes_no_cancel };
enum class BoxAnswer { ok, cancel, yes, no };

struct BoxRequest {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8, may hold line feeds
  BoxIcon icon = BoxIcon::information;
  BoxButtons buttons = BoxButtons::ok;
  BoxAnswer default_answer = BoxAnswer::ok;
};

// The channel line: "KRQBOX <icon> <buttons> <default> <caption> <text>" with the
// fields separated by tabs and backslash, tab and line feed escaped. The answer line is
// one of "yes", "no", "ok", "cancel".
inline constexpr std::string_view box_channel_prefix = "KRQBOX";
inline constexpr const char* box_channel_env = "KRQ_BOX_CHANNEL";
std::string encode_box(const BoxRequest& box);
std::optional<BoxRequest> decode_box(std::string_view line);
std::string answer_name(BoxAnswer a);
std::optional<BoxAnswer> parse_answer(std::string_view word);

// Shows a box through the mode chosen from the environment.
BoxAnswer show_box(const BoxRequest& box);

// Tests may route every box through their own handler; an empty handler restores the
// environment-driven modes.
using BoxHandler = std::function<BoxAnswer(const BoxRequest&)>;
void set_box_handler(BoxHandler handler);

}  // namespace krq::platform
