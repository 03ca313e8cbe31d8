#pragma once

#include <cstdint>
#include <string>

#include "core/webview/download_plan.hpp"

namespace zvr {

// The buttons of the download bar.
inline constexpr const char* kCancelDownload = "Zrušit";
inline constexpr const char* kOpenDownloadFolder = "Otevřít složku";
inline constexpr const char* kCloseDownloadNotice = "Zavřít";
// Added to a line when the folder could not be opened.
inline constexpr const char* kFolderCannotOpen = "složku nelze otevřít";

// One line about a download: its name, then how far it is ("soubor.zip – 45 %", or the bytes
// so far when the server announced no size) or how it ended ("soubor.zip – staženo").
std::string DownloadText(const DownloadState& state);

// "0 kB", "345 kB", "12,5 MB", "1,2 GB".
std::string SizeText(std::uint64_t bytes);

}  // namespace zvr
