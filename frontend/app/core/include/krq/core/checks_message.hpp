// The few message boxes that the calculation checks and the run show: the desktop
// program implements the sink with real dialogs, the command-line tool and the tests
// with a printer or a recorder.
#pragma once

#include <string>
#include <vector>

namespace krq::core {

enum class MessageIcon { error, warning, information };

struct Message {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  MessageIcon icon = MessageIcon::error;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // An OK box.
  virtual void show_message(const Message& message) = 0;
  // Every problem that stops a run, shown at once: by default one error box that lists
  // them under refusal_list_head.
  virtual void show_refusals(const std::vector<std::string>& problems);
  // The warnings before a run, shown at once, with the choice to go on or stop: true goes
  // on. None: true, nothing shown. By default one warning box that lists them under
  // warning_list_head, and the run goes on (the command-line run prints them).
  virtual bool confirm_warnings(const std::vector<std::string>& warnings);
};

inline constexpr const char* refusal_list_caption = "エラー";
// The line above the list of problems: "計算を始める前に次の N 件を直してください."
std::string refusal_list_head(std::size_t count);
// The head and every problem on a line of its own.
std::string refusal_list_text(const std::vector<std::string>& problems);

inline constexpr const char* warning_list_caption = "警告";
// The line above the list of warnings: "次の N 件の警告があります. 計算を続けますか?"
std::string warning_list_head(std::size_t count);
// Said when the engineer stopped the run at the warnings.
inline constexpr const char* warnings_stopped_text = "警告を確認して計算を中止しました.";

}  // namespace krq::core
