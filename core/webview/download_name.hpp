#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zvr {

// The name a download is saved under, from what the server suggests: its last path part, with
// no control characters, no invisible or direction-changing characters (which could make
// "txt.exe" look like "exe.txt"), no leading dots and at most kMaxDownloadNameBytes bytes (cut
// on a character boundary, keeping a short extension); kFallbackDownloadName when nothing is
// left.
inline constexpr std::size_t kMaxDownloadNameBytes = 200;
inline constexpr std::size_t kMaxKeptExtensionBytes = 20;
inline constexpr const char* kFallbackDownloadName = "stazeny-soubor";
std::string SafeDownloadName(std::string_view suggested);

// `name` itself when it is free, else "name (1).ext", "name (2).ext", ...: never an existing
// file.
std::string FreeDownloadName(const std::string& name,
                             const std::function<bool(const std::string&)>& exists);

}  // namespace zvr
