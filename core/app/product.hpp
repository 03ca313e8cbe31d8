#pragma once

#include <string>

#include "build_config.hpp"

namespace zvr {

// The program's name, wherever it is shown: captions, dialogs, messages, --version.
inline constexpr const char* kProductName = "Zelvaron Browser";

// "1.0.0"
inline std::string VersionText() {
  return std::to_string(build::kVersionMajor) + "." + std::to_string(build::kVersionMinor) + "." +
         std::to_string(build::kVersionRevision);
}

}  // namespace zvr
