/*
 * Lists every process from /proc with its parent and name, then sends SIGKILL to descendants of
 * the current process whose name starts with "WebKitWebProces". The process list is read once, and
 * the descendant set is grown from that one snapshot before any kill.
 */
#include "webview/web_processes.hpp"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zvr {
namespace {

struct ProcessInfo {
  pid_t pid;
  pid_t parent;
  std::string name;
};

std::vector<ProcessInfo> ListProcesses() {
  std::vector<ProcessInfo> result;
  // closedir runs on every return path; if /proc cannot be opened, the list is empty.
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return result;
  while (dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // Skips non-numeric entries such as "self"; end must reach the terminator, so "12a" is
    // rejected.
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream stat_file(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat_file, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const auto open = line.find('(');
    // rfind finds the last ')', so a name like "a) b" stays whole.
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    // Reads the one-letter state only to step past it to the parent pid.
    rest >> state >> parent;
    result.push_back({pid_t(pid), pid_t(parent), line.substr(open + 1, close - open - 1)});
  }
  return result;
}

}  // namespace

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
    // The current process is excluded even if its name matches.
    if (p.pid != getpid() && ours.count(p.pid) && p.name.rfind("WebKitWebProces", 0) == 0) {
      kill(p.pid, SIGKILL);
    }
  }
}

}  // namespace zvr
