/*
 * Finds the WebKit web processes that descend from this test process by scanning /proc. The comm
 * names pick the candidates, and each candidate's parent chain is then walked through
 * /proc/<id>/stat. AnyRunning reads the state letter from the same stat line.
 */
#include "support/core/web_processes.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace zvr::test {
namespace {

struct ProcessState {
  char state = 0;
  int parent = 0;
};

ProcessState StateOf(int id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string line;
  std::getline(stat, line);
  // "pid (name) state ppid ...": the name may hold spaces and parentheses.
  ProcessState result;
  // Parsing starts after the last ')', so a name such as "a) b" cannot shift the fields.
  const auto end = line.rfind(')');
  if (end != std::string::npos)
    std::sscanf(line.c_str() + end + 1, " %c %d", &result.state, &result.parent);
  return result;
}

bool Ours(int id) {
  // Stops at init (1), or at 0 when a stat line cannot be read, because the parent then stays 0.
  for (int at = id; at > 1; at = StateOf(at).parent) {
    if (at == getpid()) return true;
  }
  return false;
}

}  // namespace

std::set<int> OurWebProcesses() {
  std::set<int> ids;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  while (dirent* entry = readdir(proc.get())) {
    std::ifstream comm(std::string("/proc/") + entry->d_name + "/comm");
    std::string name;
    const int id = std::atoi(entry->d_name);
    // The kernel cuts comm to 15 characters, so the prefix is compared with the shortened name.
    if (std::getline(comm, name) && name.rfind("WebKitWebProces", 0) == 0 && Ours(id)) {
      ids.insert(id);
    }
  }
  return ids;
}

bool AnyRunning(const std::set<int>& ids) {
  for (int id : ids) {
    const char state = StateOf(id).state;
    // 0 means the stat line could not be read, e.g. the process is gone; Z and X are ended
    // processes.
    if (state != 0 && state != 'Z' && state != 'X') return true;
  }
  return false;
}

}  // namespace zvr::test
