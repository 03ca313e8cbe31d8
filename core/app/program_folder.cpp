/*
 * Finds the running program's folder by reading the /proc/self/exe link.
 */
#include "core/app/program_folder.hpp"

#include "core/glib/owned.hpp"

namespace zvr {

std::string ProgramFolder() {
  const OwnedChars program(g_file_read_link("/proc/self/exe", nullptr));
  // An unreadable link falls back to the current folder.
  if (!program) return ".";
  const std::string folder = TakeString(g_path_get_dirname(program.get()));
  return folder == "/" ? "" : folder;
}

}  // namespace zvr
