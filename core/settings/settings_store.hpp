#pragma once

#include <string>
#include <string_view>

namespace zvr {

inline constexpr std::string_view kOptionsSection = "Options";
inline constexpr std::string_view kPanelSoundsKey = "s1";
inline constexpr std::string_view kGateSoundKey = "s2";
inline constexpr std::string_view kDefaultOptionText = "1";

struct WriteResult {
  bool ok = false;
  std::string error;  // Why the write failed, for the user; empty on success.

  explicit operator bool() const { return ok; }
};

// Text values in a key file. Every call goes to the disk, so changes made by another running
// instance are seen at the next read.
class SettingsStore {
 public:
  explicit SettingsStore(std::string path);

  // $XDG_CONFIG_HOME/ZVR Browser/settings.ini
  static std::string DefaultPath();

  // default_text when the file or key is missing or the file cannot be parsed. Never changes the
  // file.
  std::string Read(std::string_view section, std::string_view key,
                   std::string_view default_text) const;

  // Keeps all other groups, keys and comments. A file it cannot parse is kept beside as
  // "<name>.damaged" and a fresh one started; the file is replaced atomically, so a failed write
  // leaves the old one intact.
  WriteResult Write(std::string_view section, std::string_view key, std::string_view text);

 private:
  std::string path_;
};

}  // namespace zvr
