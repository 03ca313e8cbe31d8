#include "webview/web_engine.hpp"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace zvr {
namespace {

constexpr const char* kAppFolder = "ZVR Browser";

std::string UnderFolder(const char* base) {
  return std::string(base) + G_DIR_SEPARATOR_S + kAppFolder;
}

struct ProcessInfo {
  pid_t pid;
  pid_t parent;
  std::string name;
};

std::vector<ProcessInfo> ListProcesses() {
  std::vector<ProcessInfo> result;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return result;
  while (dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream stat_file(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat_file, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    result.push_back({pid_t(pid), pid_t(parent), line.substr(open + 1, close - open - 1)});
  }
  return result;
}

}  // namespace

WebEngine::Options WebEngine::DefaultOptions() {
  Options options;
  options.data_dir = UnderFolder(g_get_user_data_dir());
  options.cache_dir = UnderFolder(g_get_user_cache_dir());
  return options;
}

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
  if (!g_spawn_async_with_pipes(nullptr, const_cast<gchar**>(argv), nullptr,
                                GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL),
                                nullptr, nullptr, &pid_, nullptr, nullptr, &stderr_fd_,
                                error.Out())) {
    problem_ = bubblewrap_ + ": " + error.Message("cannot be started");
  }
}

SandboxProbe::~SandboxProbe() { Problem(); }

const std::string& SandboxProbe::Problem() {
  if (problem_) return *problem_;
  std::string said;
  char buffer[512];
  bool answered = true;
  // A bubblewrap that hangs must not hold the program's start for ever.
  const auto deadline = started_ + kSandboxProbeLimit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{stderr_fd_, POLLIN, 0};
    const int ready =
        poll(&readable, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      answered = false;
      kill(pid_, SIGKILL);
      break;
    }
    const ssize_t n = ready < 0 ? -1 : read(stderr_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(buffer, size_t(n));
  }
  close(stderr_fd_);
  int status = 0;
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

WebEngine::WebEngine(const Options& options) {
  data_manager_ = Adopt(
      webkit_website_data_manager_new("base-data-directory", options.data_dir.c_str(),
                                      "base-cache-directory", options.cache_dir.c_str(), nullptr));
  // Certificate errors stop the load; they are never waved through.
  webkit_website_data_manager_set_tls_errors_policy(data_manager_.get(),
                                                    WEBKIT_TLS_ERRORS_POLICY_FAIL);
  context_ = Adopt(webkit_web_context_new_with_website_data_manager(data_manager_.get()));

  const std::string cookies = options.data_dir + G_DIR_SEPARATOR_S + "cookies.sqlite";
  g_mkdir_with_parents(options.data_dir.c_str(), 0700);
  WebKitCookieManager* cookie_manager =
      webkit_website_data_manager_get_cookie_manager(data_manager_.get());
  webkit_cookie_manager_set_persistent_storage(cookie_manager, cookies.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  // No tracking across sites. While tracking prevention is on it decides about third-party
  // cookies itself (and refuses them); the policy holds should it ever be off.
  webkit_cookie_manager_set_accept_policy(cookie_manager,
                                          WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY);
  webkit_website_data_manager_set_itp_enabled(data_manager_.get(), TRUE);

  if (options.sandbox) {
    auto probe = options.sandbox_probe && options.sandbox_probe->Bubblewrap() == options.bubblewrap
                     ? options.sandbox_probe
                     : std::make_shared<SandboxProbe>(options.bubblewrap);
    sandbox_problem_ = probe->Problem();
    sandboxed_ = sandbox_problem_.empty();
    webkit_web_context_set_sandbox_enabled(context_.get(), sandboxed_);
  }
}

WebEngine::~WebEngine() = default;

void EndRemainingWebProcesses() {
  const auto processes = ListProcesses();
  std::set<pid_t> ours = {getpid()};
  // Parents come before their children often enough; repeat until nothing new is found.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& p : processes) {
      if (ours.count(p.parent) && ours.insert(p.pid).second) grew = true;
    }
  }
  for (const auto& p : processes) {
    if (p.pid != getpid() && ours.count(p.pid) && p.name.rfind("WebKitWebProces", 0) == 0) {
      kill(p.pid, SIGKILL);
    }
  }
}

}  // namespace zvr
