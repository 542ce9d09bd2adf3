#include "krq/platform/process.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "krq/platform/textfile.hpp"

extern char** environ;

namespace krq::platform {

namespace fs = std::filesystem;

namespace {

struct ChildSetup {
  int stdin_fd = -1;   // dup'ed to standard input when not -1
  int stdout_fd = -1;  // dup'ed to standard output when not -1
  bool null_stdin = false;
  const char* stderr_file = "";
  const char* working_dir = "";
};

// Starts the program in a child that cannot outlive the process that started it: the
// kernel kills it when its parent ends, however the parent ends (a killed run must not
// leave an engine writing into the program folder). An error of the child before exec
// comes back through a pipe that exec closes. Returns 0 or the errno of what failed.
//
// The child borrows the parent's memory until its exec (vfork): copying the page tables
// of the parent and then taking a copy-on-write fault on every page either side touches
// cost more than a small engine's whole run. The borrowed memory sets the rules for the
// child: only system calls, no allocation, no return from this function, and no signal
// handler of the parent may run in it (signals stay blocked and caught ones go back to
// their default action before the mask is restored for the new program).
int spawn_bound_child(const char* prog, char* const* argv, char* const* envp,
                      const ChildSetup& setup, pid_t& pid_out) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t parent = ::getpid();
  sigset_t all;
  sigset_t old_mask;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &old_mask);
  const pid_t pid = ::vfork();
  if (pid < 0) {
    int e = errno;
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    ::close(report[0]);
    ::close(report[1]);
    return e;
  }
  if (pid == 0) {
    auto fail = [&](int e) {
      ssize_t ignored = ::write(report[1], &e, sizeof e);
      (void)ignored;
      ::_exit(127);
    };
    // The handler table is the child's own; what it changes here leaves the parent's alone.
    for (int sig = 1; sig < NSIG; ++sig) {
      struct sigaction action;
      if (::sigaction(sig, nullptr, &action) != 0) continue;
      if (action.sa_handler == SIG_IGN || action.sa_handler == SIG_DFL) continue;
      struct sigaction dfl;
      std::memset(&dfl, 0, sizeof dfl);
      dfl.sa_handler = SIG_DFL;
      ::sigaction(sig, &dfl, nullptr);
    }
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail(errno);
    if (::getppid() != parent) ::_exit(127);  // the parent ended before the line above
    if (setup.stdin_fd >= 0 && ::dup2(setup.stdin_fd, 0) < 0) fail(errno);
    if (setup.stdout_fd >= 0 && ::dup2(setup.stdout_fd, 1) < 0) fail(errno);
    if (setup.null_stdin) {
      int fd = ::open("/dev/null", O_RDONLY);
      if (fd < 0 || ::dup2(fd, 0) < 0) fail(errno);
      if (fd != 0) ::close(fd);
    }
    if (setup.stderr_file[0] != '\0') {
      // Never written through a link (system calls only: this is the child before exec).
      int fd = open_in_place(setup.stderr_file, O_WRONLY, true);
      if (fd < 0 || ::dup2(fd, 2) < 0) fail(errno);
      if (fd != 2) ::close(fd);
    }
    if (setup.working_dir[0] != '\0' && ::chdir(setup.working_dir) != 0) fail(errno);
    ::sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    ::execve(prog, argv, envp);
    fail(errno);
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  ::close(report[1]);
  int child_errno = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &child_errno, sizeof child_errno);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof child_errno)) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return child_errno != 0 ? child_errno : ECHILD;
  }
  pid_out = pid;
  return 0;
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ended_) {
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  close_pipes();
}

void ChildProcess::close_pipes() {
  if (to_child_ >= 0) ::close(to_child_);
  if (from_child_ >= 0) ::close(from_child_);
  if (end_fd_ >= 0) ::close(end_fd_);
  to_child_ = from_child_ = end_fd_ = -1;
}

bool ChildProcess::start(const fs::path& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
  outcome_ = ProcessOutcome{};
  ended_ = false;
  pending_.clear();
  close_pipes();

  // Environment: the parent's, with the extra entries added or replaced.
  std::map<std::string, std::string> extra = options.extra_env;
  if (options.box_channel) extra["KRQ_BOX_CHANNEL"] = "1";
  std::vector<std::string> env_store;
  for (char** e = environ; e && *e; ++e) {
    std::string entry(*e);
    auto eq = entry.find('=');
    std::string key = entry.substr(0, eq);
    if (extra.count(key)) continue;
    if (!options.box_channel && key == "KRQ_BOX_CHANNEL") continue;
    env_store.push_back(entry);
  }
  for (const auto& [k, v] : extra) env_store.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& s : env_store) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::string prog = program.string();
  std::vector<std::string> argv_store;
  argv_store.push_back(prog);
  for (const auto& a : args) argv_store.push_back(a);
  std::vector<char*> argv;
  for (auto& s : argv_store) argv.push_back(s.data());
  argv.push_back(nullptr);

  int in_pipe[2] = {-1, -1};
  int out_pipe[2] = {-1, -1};
  if (options.box_channel) {
    // A child that dies while we answer it must not take the desktop program with it.
    std::signal(SIGPIPE, SIG_IGN);
    if (::pipe2(in_pipe, O_CLOEXEC) != 0 || ::pipe2(out_pipe, O_CLOEXEC) != 0) {
      outcome_.error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
  }
  ChildSetup setup;
  setup.stdin_fd = in_pipe[0];
  setup.stdout_fd = out_pipe[1];
  setup.null_stdin = !options.box_channel && options.null_stdin;
  setup.stderr_file = options.stderr_file.c_str();
  setup.working_dir = options.working_dir.c_str();
  pid_t pid = -1;
  int rc = spawn_bound_child(prog.c_str(), argv.data(), envp.data(), setup, pid);
  if (options.box_channel) {
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
  }
  if (rc != 0) {
    if (options.box_channel) {
      ::close(in_pipe[1]);
      ::close(out_pipe[0]);
    }
    outcome_.error = std::strerror(rc);
    pid_ = -1;
    return false;
  }
  pid_ = pid;
  outcome_.started = true;
  // A process descriptor turns readable when the child ends (the child is not reaped yet,
  // so the number cannot have been reused).
#ifdef SYS_pidfd_open
  end_fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (end_fd_ >= 0) ::fcntl(end_fd_, F_SETFD, FD_CLOEXEC);
#endif
  if (options.box_channel) {
    to_child_ = in_pipe[1];
    from_child_ = out_pipe[0];
    ::fcntl(from_child_, F_SETFL, ::fcntl(from_child_, F_GETFL) | O_NONBLOCK);
  }
  return true;
}

bool ChildProcess::poll() {
  if (pid_ <= 0) return true;
  if (ended_) return true;
  int status = 0;
  pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == 0) return false;
  ended_ = true;
  // The child may have written files into a folder whose list this process keeps.
  forget_folder_listings();
  if (r == pid_) {
    if (WIFEXITED(status)) {
      outcome_.exited_normally = true;
      outcome_.exit_code = WEXITSTATUS(status);
    } else {
      outcome_.exited_normally = false;
      outcome_.error = WIFSIGNALED(status) ? std::string("signal ") + std::to_string(WTERMSIG(status))
                                           : std::string("abnormal end");
    }
  } else {
    outcome_.error = std::strerror(errno);
  }
  return true;
}

ProcessOutcome ChildProcess::wait() {
  if (pid_ <= 0) return outcome_;
  while (!ended_) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, 0);
    if (r < 0 && errno == EINTR) continue;
    ended_ = true;
    forget_folder_listings();
    if (r == pid_ && WIFEXITED(status)) {
      outcome_.exited_normally = true;
      outcome_.exit_code = WEXITSTATUS(status);
    } else if (r == pid_ && WIFSIGNALED(status)) {
      outcome_.error = "signal " + std::to_string(WTERMSIG(status));
    } else {
      outcome_.error = "abnormal end";
    }
  }
  return outcome_;
}

void ChildProcess::wait_for_activity() {
  if (pid_ <= 0 || ended_) return;
  if (from_child_ < 0) {
    wait();
    return;
  }
  pollfd fds[2] = {{from_child_, POLLIN, 0}, {end_fd_, POLLIN, 0}};
  // Without a process descriptor the end is only seen at the next look, a few ms later.
  const int timeout_ms = end_fd_ >= 0 ? -1 : 5;
  while (::poll(fds, end_fd_ >= 0 ? 2 : 1, timeout_ms) < 0 && errno == EINTR) {
  }
}

std::optional<std::string> ChildProcess::read_channel_line() {
  if (from_child_ >= 0) {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(from_child_, buf, sizeof buf);
      if (n > 0) {
        pending_.append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n == 0) {
        ::close(from_child_);
        from_child_ = -1;
      }
      break;  // EAGAIN or end
    }
  }
  auto nl = pending_.find('\n');
  if (nl == std::string::npos) {
    // The child has closed its output: a last line without a line end still counts.
    if (from_child_ < 0 && !pending_.empty()) {
      std::string line = pending_;
      pending_.clear();
      return line;
    }
    return std::nullopt;
  }
  std::string line = pending_.substr(0, nl);
  pending_.erase(0, nl + 1);
  return line;
}

bool ChildProcess::write_channel_line(const std::string& line) {
  if (to_child_ < 0) return false;
  std::string data = line + "\n";
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(to_child_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

ProcessOutcome run_and_wait(const fs::path& program, const std::vector<std::string>& args,
                            const ProcessOptions& options) {
  ChildProcess child;
  if (!child.start(program, args, options)) return child.outcome();
  return child.wait();
}

fs::path executable_dir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return self.parent_path();
}

}  // namespace krq::platform
