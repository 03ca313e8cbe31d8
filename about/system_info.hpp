#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zvr {

// Where the system information tool is configured: a key file "ZVR Browser/system-info.ini"
// in the system configuration folders (e.g. /etc/xdg), with two places, tried in this order:
//   [Shared Tools/MSINFO]      PATH=<full path of the tool, started as it is>
//   [Shared Tools Location]    MSINFO=<folder that must hold the tool's file>
inline constexpr const char* kSystemInfoFile = "ZVR Browser/system-info.ini";
inline constexpr const char* kSystemInfoToolName = "hardinfo";
inline constexpr const char* kSystemInfoUnavailable =
    "System Information Is Unavailable At This Time";

// The program to start, or nothing when neither place yields one.
std::optional<std::string> FindSystemInfoTool(const std::vector<std::string>& config_dirs);

// Starts the tool without a shell and without waiting for it. False when it cannot be started
// (a relative path, a missing or non-executable file).
bool StartProgram(const std::string& path);

// Looks up and starts the tool; false when the user must be told it is unavailable.
bool StartSysInfo(const std::vector<std::string>& config_dirs);

// The XDG system configuration folders, then PREFIX/etc/xdg of the running program.
std::vector<std::string> SystemConfigDirs();

}  // namespace zvr
