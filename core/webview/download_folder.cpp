/*
 * Chooses the download folder, with the rule kept in DownloadFolderFrom.
 */
#include "core/webview/download_folder.hpp"

#include <glib.h>

namespace zvr {

std::string DownloadFolderFrom(const char* xdg_download, const std::string& home) {
  // An empty XDG value counts as none: home "/home/u" gives "/home/u/Downloads".
  if (xdg_download && *xdg_download) return xdg_download;
  return home + G_DIR_SEPARATOR_S + "Downloads";
}

std::string DownloadFolder() {
  return DownloadFolderFrom(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), g_get_home_dir());
}

}  // namespace zvr
