/*
 * Checks in advance whether bubblewrap can build the kind of sandbox the engine will ask for. The
 * constructor spawns it with those namespaces and mounts around /bin/true, keeping its pid and
 * stderr pipe, so the check runs while the program goes on starting. Problem reads stderr until
 * end of file or the time limit, reaps the child and caches the answer. A failure before or during
 * the spawn is stored at once. The destructor calls Problem, so a spawned child is always reaped.
 */
#include "webview/sandbox_probe.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/glib/owned.hpp"

namespace zvr {

SandboxProbe::SandboxProbe(std::string bubblewrap) : bubblewrap_(std::move(bubblewrap)) {
  if (!g_file_test(bubblewrap_.c_str(), G_FILE_TEST_IS_EXECUTABLE)) {
    problem_ = bubblewrap_ + " is not installed";
    return;
  }
  // The namespaces and mounts the engine asks bubblewrap for: where one of them is not allowed
  // (in some containers /proc cannot be mounted), the engine's start fails too.
  const char* argv[] = {bubblewrap_.c_str(),
                        "--unshare-pid",
                        "--unshare-ipc",
                        "--unshare-uts",
                        "--unshare-net",
                        "--die-with-parent",
                        "--ro-bind",
                        "/",
                        "/",
                        "--proc",
                        "/proc",
                        "--dev",
                        "/dev",
                        "--tmpfs",
                        "/tmp",
                        "--",
                        "/bin/true",
                        nullptr};
  ErrorSlot error;
  // DO_NOT_REAP_CHILD keeps the pid for the waitpid in Problem. Stdout is discarded, while stderr
  // comes back as a pipe so its text can serve as the reason.
  if (!g_spawn_async_with_pipes(nullptr, const_cast<gchar**>(argv), nullptr,
                                GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL),
                                nullptr, nullptr, &pid_, nullptr, nullptr, &stderr_fd_,
                                error.Out())) {
    problem_ = bubblewrap_ + ": " + error.Message("cannot be started");
  }
}

SandboxProbe::~SandboxProbe() { Problem(); }

const std::string& SandboxProbe::Problem() {
  // Cached: later calls return the first answer without waiting again.
  if (problem_) return *problem_;
  std::string said;
  char buffer[512];
  bool answered = true;
  // A bubblewrap that hangs must not hold the program's start for ever.
  const auto deadline = started_ + kSandboxProbeLimit;
  for (;;) {
    // The remaining time is recomputed each round, so repeated reads and EINTR retries share one
    // budget. A negative remainder is clamped to a zero timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{stderr_fd_, POLLIN, 0};
    const int ready =
        poll(&readable, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    // On timeout the child is killed and reading stops; the waitpid below then reaps it.
    if (ready == 0) {
      answered = false;
      kill(pid_, SIGKILL);
      break;
    }
    // A poll error other than EINTR is handled like end of input.
    const ssize_t n = ready < 0 ? -1 : read(stderr_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // n == 0 is end of file on the pipe.
    if (n <= 0) break;
    said.append(buffer, size_t(n));
  }
  close(stderr_fd_);
  int status = 0;
  // Blocks until the child has exited, retrying when a signal interrupts the wait.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  g_spawn_close_pid(pid_);
  ErrorSlot error;
  if (!answered) {
    problem_ = bubblewrap_ + " did not answer within " +
               std::to_string(kSandboxProbeLimit.count()) + " seconds";
  } else if (g_spawn_check_wait_status(status, error.Out())) {
    problem_ = "";
  } else {
    while (!said.empty() && said.back() == '\n') said.pop_back();
    problem_ = bubblewrap_ + ": " + (said.empty() ? error.Message() : said);
  }
  return *problem_;
}

}  // namespace zvr
