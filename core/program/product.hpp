#pragma once

#include <string>

#include "build_config.hpp"

namespace zvr {

// The program's name, wherever it is shown: captions, dialogs, messages, --version.
inline constexpr const char* kProductName = "Zelvaron Browser";
// The program's name on the session bus and for the desktop: its entry, icon and metadata.
inline constexpr const char* kApplicationId = "org.zelvaron.Browser";

// "1.0.0"
inline std::string VersionText() {
  return std::to_string(build::kVersionMajor) + "." + std::to_string(build::kVersionMinor) + "." +
         std::to_string(build::kVersionRevision);
}

}  // namespace zvr
