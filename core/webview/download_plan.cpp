#include "core/webview/download_plan.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/glib/owned.hpp"
#include "core/webview/download_name.hpp"

namespace zvr {
namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// Moves without replacing: false with errno EEXIST when `to` is taken.
bool MoveNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link is made only where nothing is.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

}  // namespace

bool DownloadGate::Admit(Clock now) {
  if (last_input_ && now - *last_input_ <= kGestureLasts) return true;
  if (free_download_used_) return false;
  free_download_used_ = true;
  return true;
}

std::string TempDownloadName(const std::string& name, const std::string& tag) {
  return "." + name + ".part-" + tag;
}

bool DownloadNameTaken(const std::string& folder, const std::string& name) {
  struct stat info;
  return lstat(InFolder(folder, name).c_str(), &info) == 0 || errno != ENOENT;
}

std::optional<std::string> MoveIntoPlace(const std::string& temp_path, const std::string& folder,
                                         const std::string& name) {
  const auto taken = [&](const std::string& candidate) {
    return DownloadNameTaken(folder, candidate);
  };
  // Another program may take a free name between the look and the move: then the next one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string free_name = FreeDownloadName(name, taken);
    if (MoveNoReplace(temp_path, InFolder(folder, free_name))) return free_name;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::string NameFromAddress(const std::string& address) {
  std::string path = address.substr(0, address.find_first_of("?#"));
  const auto slash = path.rfind('/');
  if (slash != std::string::npos) path.erase(0, slash + 1);
  const OwnedChars decoded(g_uri_unescape_string(path.c_str(), nullptr));
  return decoded ? decoded.get() : path;
}

}  // namespace zvr
