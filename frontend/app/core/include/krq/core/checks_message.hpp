// The few message boxes that the calculation checks and the run show: the desktop
// program implements the sink with real dialogs, the command-line tool and the tests
// with a printer or a recorder.
#pragma once

#include <string>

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
};

}  // namespace krq::core
