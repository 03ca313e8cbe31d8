#include "core/settings/settings_store.hpp"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/glib/owned.hpp"

namespace zvr {

namespace {

constexpr GKeyFileFlags kLoadFlags =
    static_cast<GKeyFileFlags>(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);

struct Loaded {
  KeyFilePtr key_file;  // Null when the file could not be used.
  bool missing = false;
  bool damaged = false;  // read, but not a key file we can use
  std::string error;
};

// GKeyFile itself accepts invalid UTF-8 and would write it back altered, so such a file counts as
// unparsable as a whole.
Loaded Load(const std::string& path) {
  Loaded result;
  gchar* raw_contents = nullptr;
  gsize length = 0;
  ErrorSlot error;
  if (!g_file_get_contents(path.c_str(), &raw_contents, &length, error.Out())) {
    result.missing = g_error_matches(error.Get(), G_FILE_ERROR, G_FILE_ERROR_NOENT);
    result.error = error.Message();
    return result;
  }
  const OwnedChars contents(raw_contents);
  result.damaged = true;
  if (!g_utf8_validate_len(contents.get(), length, nullptr)) {
    result.error = "Soubor „" + path + "“ není platný text v UTF-8";
    return result;
  }
  KeyFilePtr key_file(g_key_file_new());
  if (!g_key_file_load_from_data(key_file.get(), contents.get(), length, kLoadFlags, error.Out())) {
    result.error = "Soubor „" + path + "“ nelze načíst: " + error.Message();
    return result;
  }
  result.damaged = false;
  result.key_file = std::move(key_file);
  return result;
}

bool IsValidText(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);  // Also rejects NUL.
}

// GKeyFile skips blanks at the start of a value when it reads one, and escapes only spaces and
// tabs there when it writes: a leading form feed would be lost.
bool IsStorableValue(std::string_view text) { return IsValidText(text) && !text.starts_with('\f'); }

// Stricter than GKeyFile, which would write some bad names (e.g. with a line break) into a file
// it could not read back, and warns on others.
bool IsValidName(std::string_view name, bool is_group) {
  if (name.empty() || !IsValidText(name)) return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '[' || c == ']') return false;
    if (!is_group && c == '=') return false;
  }
  if (is_group) return true;
  // "Encoding" in the first group names the file's encoding: GKeyFile refuses a file where it is
  // anything but UTF-8.
  return name.front() != ' ' && name.front() != '#' && name.back() != ' ' && name != "Encoding";
}

// A value whose last backslash escapes nothing is not valid key-file text, and counts as missing.
// GLib 2.74 would read what comes before it, and, after an unknown escape, also warn of a fault of
// its own (a GError set twice).
bool EndsInLoneBackslash(std::string_view raw) {
  const auto last_other = raw.find_last_not_of('\\');
  const std::size_t backslashes =
      raw.size() - (last_other == std::string_view::npos ? 0 : last_other + 1);
  return backslashes % 2 == 1;
}

// GKeyFile writes a value that ends in a carriage return as it is, then reads it back as the end
// of a CRLF line, one return short: that return is written escaped instead (not after a lone
// backslash, which it would turn into an escaped backslash).
void EscapeTrailingReturns(GKeyFile* file) {
  const OwnedStrv groups(g_key_file_get_groups(file, nullptr));
  for (gchar** group = groups.get(); *group != nullptr; ++group) {
    const OwnedStrv keys(g_key_file_get_keys(file, *group, nullptr, nullptr));
    for (gchar** key = keys.get(); keys && *key != nullptr; ++key) {
      const OwnedChars raw(g_key_file_get_value(file, *group, *key, nullptr));
      if (!raw) continue;
      std::string value = raw.get();
      if (value.empty() || value.back() != '\r') continue;
      value.pop_back();
      if (EndsInLoneBackslash(value)) continue;
      g_key_file_set_value(file, *group, *key, (value + "\\r").c_str());
    }
  }
}

// Keeps a damaged file under another name before a fresh one replaces it: a second name for the
// same data, so nothing is copied and nothing can be half written.
bool KeepAside(const std::string& path, std::string& aside) {
  for (int n = 0; n < 100; ++n) {
    aside = path;
    aside += ".damaged";
    if (n > 0) {
      aside += '.';
      aside += std::to_string(n);
    }
    if (link(path.c_str(), aside.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The file a path names in the end: a settings file kept elsewhere through a symbolic link is
// written where it lives, and the link stays.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40 && g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK); ++hops) {
    const OwnedChars target(g_file_read_link(path.c_str(), nullptr));
    if (!target) break;
    const OwnedChars folder(g_path_get_dirname(path.c_str()));
    path = TakeString(g_canonicalize_filename(target.get(), folder.get()));
  }
  return path;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::DefaultPath() {
  return TakeString(
      g_build_filename(g_get_user_config_dir(), "ZVR Browser", "settings.ini", nullptr));
}

std::string SettingsStore::Read(std::string_view section, std::string_view key,
                                std::string_view default_text) const {
  if (!IsValidName(section, true) || !IsValidName(key, false)) return std::string(default_text);
  Loaded loaded = Load(path_);
  if (!loaded.key_file) return std::string(default_text);
  const std::string group(section);
  const std::string name(key);
  const OwnedChars raw(
      g_key_file_get_value(loaded.key_file.get(), group.c_str(), name.c_str(), nullptr));
  if (!raw || EndsInLoneBackslash(raw.get())) return std::string(default_text);
  const OwnedChars value(
      g_key_file_get_string(loaded.key_file.get(), group.c_str(), name.c_str(), nullptr));
  if (!value) return std::string(default_text);
  return value.get();
}

WriteResult SettingsStore::Write(std::string_view section, std::string_view key,
                                 std::string_view text) {
  if (!IsValidName(section, true) || !IsValidName(key, false) || !IsStorableValue(text)) {
    return {false, "Neplatný název nebo hodnota nastavení"};
  }
  const std::string file = FollowLinks(path_);
  Loaded loaded = Load(file);
  std::string aside;
  if (!loaded.key_file) {
    if (!loaded.missing && !loaded.damaged) return {false, loaded.error};
    if (loaded.damaged && !KeepAside(file, aside)) {
      return {false, loaded.error + "; poškozený soubor nelze odložit: " + g_strerror(errno)};
    }
    loaded.key_file.reset(g_key_file_new());
  }

  const std::string group(section);
  const std::string name(key);
  const std::string value(text);
  g_key_file_set_string(loaded.key_file.get(), group.c_str(), name.c_str(), value.c_str());
  EscapeTrailingReturns(loaded.key_file.get());

  gsize length = 0;
  const OwnedChars data(g_key_file_to_data(loaded.key_file.get(), &length, nullptr));

  const OwnedChars folder(g_path_get_dirname(file.c_str()));
  if (g_mkdir_with_parents(folder.get(), 0700) != 0) {
    const int code = errno;
    return {false,
            std::string("Nelze vytvořit složku „") + folder.get() + "“: " + g_strerror(code)};
  }

  ErrorSlot error;
  if (!g_file_set_contents_full(
          file.c_str(), data.get(), static_cast<gssize>(length),
          static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                             G_FILE_SET_CONTENTS_ONLY_EXISTING),
          0600, error.Out())) {
    if (!aside.empty()) unlink(aside.c_str());
    return {false, error.Message()};
  }
  return {true, {}};
}

}  // namespace zvr
