#include "support/core/web_processes.hpp"

#include <dirent.h>

#include <fstream>
#include <memory>
#include <string>

namespace zvr::test {

int RunningWebProcesses() {
  int count = 0;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  while (dirent* entry = readdir(proc.get())) {
    std::ifstream comm(std::string("/proc/") + entry->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("WebKitWebProces", 0) == 0) ++count;
  }
  return count;
}

}  // namespace zvr::test
