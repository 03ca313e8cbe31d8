/*
 * Finds and starts an external system information tool named in a key file. The file is looked up
 * in a list of configuration folders. SystemConfigDirs builds that list: the XDG system folders,
 * then the program's own prefix. FindSystemInfoTool loads the first copy of the file it finds and
 * prefers an explicit tool path over a folder that must hold the tool. StartProgram spawns the
 * result without waiting for it, and StartSysInfo chains the lookup and the start, reporting
 * failure as a single false.
 */
#include "about/system_info.hpp"

#include "core/app/program_folder.hpp"

#include <glib.h>

#include "core/glib/owned.hpp"

namespace zvr {
namespace {

std::optional<std::string> ReadValue(GKeyFile* file, const char* group, const char* key) {
  // OwnedChars frees the string GLib allocated; a missing group or key yields null, which becomes
  // nullopt.
  const OwnedChars value(g_key_file_get_string(file, group, key, nullptr));
  if (!value) return std::nullopt;
  return std::string(value.get());
}

}  // namespace

std::vector<std::string> SystemConfigDirs() {
  std::vector<std::string> dirs;
  // GLib returns a null-terminated array, so the loop stops at the first null entry.
  for (const gchar* const* dir = g_get_system_config_dirs(); *dir; ++dir) dirs.emplace_back(*dir);
  // An installation into its own prefix keeps its configuration there.
  dirs.push_back(ProgramFolder() + "/../etc/xdg");
  return dirs;
}

std::optional<std::string> FindSystemInfoTool(const std::vector<std::string>& config_dirs) {
  std::vector<const gchar*> search;
  for (const auto& dir : config_dirs) search.push_back(dir.c_str());
  // g_key_file_load_from_dirs needs the folder list terminated by a null pointer.
  search.push_back(nullptr);
  const KeyFilePtr file(g_key_file_new());
  // Only the first folder, in list order, that holds the file is loaded, so the system folders win
  // over the program's own prefix.
  if (!g_key_file_load_from_dirs(file.get(), kSystemInfoFile, search.data(), nullptr,
                                 G_KEY_FILE_NONE, nullptr)) {
    return std::nullopt;
  }
  // An explicit PATH is returned without checking the file; a bad path only shows when the spawn
  // fails.
  if (auto path = ReadValue(file.get(), "Shared Tools/MSINFO", "PATH")) return path;
  auto folder = ReadValue(file.get(), "Shared Tools Location", "MSINFO");
  if (!folder) return std::nullopt;
  const std::string tool = *folder + G_DIR_SEPARATOR_S + kSystemInfoToolName;
  // The folder form is accepted only when the tool's file exists there as a regular file.
  if (!g_file_test(tool.c_str(), G_FILE_TEST_IS_REGULAR)) return std::nullopt;
  return tool;
}

bool StartProgram(const std::string& path) {
  // Relative paths are refused before spawning anything.
  if (!g_path_is_absolute(path.c_str())) return false;
  gchar* argv[] = {const_cast<gchar*>(path.c_str()), nullptr};
  GPid pid = 0;
  // G_SPAWN_DO_NOT_REAP_CHILD keeps the pid valid for the child watch added below, which closes it
  // when the child exits.
  if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                     nullptr)) {
    return false;
  }
  // Nobody waits for the tool; this only keeps it from lingering as a zombie.
  g_child_watch_add(
      pid, [](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
  return true;
}

bool StartSysInfo(const std::vector<std::string>& config_dirs) {
  auto tool = FindSystemInfoTool(config_dirs);
  return tool && StartProgram(*tool);
}

}  // namespace zvr
