#pragma once

#include <string>

namespace zvr {

// Where downloads are saved: the user's XDG download folder, or ~/Downloads when none is set.
std::string DownloadFolder();
// The same rule on given values: `xdg_download` may be null or empty.
std::string DownloadFolderFrom(const char* xdg_download, const std::string& home);

}  // namespace zvr
