// Starting child programs by absolute path, without a shell, in a given folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace krq::platform {

struct ProcessOutcome {
  bool started = false;        // false: the program could not be started
  bool exited_normally = false;  // false: ended by a signal
  int exit_code = -1;          // valid when exited_normally
  std::string error;           // why it could not be started
  bool success() const { return started && exited_normally && exit_code == 0; }
};

struct ProcessOptions {
  std::filesystem::path working_dir;             // empty: the current folder
  std::map<std::string, std::string> extra_env;  // added to (or replacing in) the environment
  bool box_channel = false;  // connect stdin/stdout as the box channel (KRQ_BOX_CHANNEL=1)
  bool null_stdin = false;   // without the channel: standard input from /dev/null
  std::filesystem::path stderr_file;  // non-empty: standard error goes to this file
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Starts program (an absolute path) with the arguments. False when it could not start;
  // error() says why.
  bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
             const ProcessOptions& options = {});
  // Non-blocking: true once the child has ended (outcome() then holds the result).
  bool poll();
  // Blocks until the child ends.
  ProcessOutcome wait();
  // Blocks until the child has ended or has written to its box channel, without polling:
  // poll() then tells which. Without the channel this is wait().
  void wait_for_activity();
  // A descriptor that becomes readable when the child ends, for a window's event loop
  // (-1 where the system gives none; the window then polls).
  int end_fd() const { return end_fd_; }
  // The read end of the box channel while it is open, otherwise -1.
  int channel_fd() const { return from_child_; }
  const ProcessOutcome& outcome() const { return outcome_; }
  const std::string& error() const { return outcome_.error; }

  // Box channel (only with options.box_channel): a complete line from the child's
  // standard output, if one is ready (non-blocking), and the answer line to its input.
  std::optional<std::string> read_channel_line();
  bool write_channel_line(const std::string& line);
  // Output read from the channel that was not a complete box line (passed through).
  bool running() const { return pid_ > 0 && !ended_; }
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  bool ended_ = false;
  int to_child_ = -1;
  int from_child_ = -1;
  int end_fd_ = -1;
  std::string pending_;
  ProcessOutcome outcome_;
  void close_pipes();
};

// Starts the program and waits for it.
ProcessOutcome run_and_wait(const std::filesystem::path& program,
                            const std::vector<std::string>& args,
                            const ProcessOptions& options = {});

// The folder of the running executable.
std::filesystem::path executable_dir();

}  // namespace krq::platform
