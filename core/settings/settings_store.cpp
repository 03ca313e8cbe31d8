#include "core/settings/settings_store.hpp"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace zvr {

namespace {

struct KeyFileDeleter {
  void operator()(GKeyFile* keyFile) const { g_key_file_free(keyFile); }
};
struct ErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};

using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

// Receives a GError through an out-parameter and takes ownership of it.
class ErrorSlot {
 public:
  GError** out() { return &raw_; }
  ErrorPtr take() { return ErrorPtr(std::exchange(raw_, nullptr)); }
  ~ErrorSlot() { take(); }

 private:
  GError* raw_ = nullptr;
};

constexpr GKeyFileFlags kLoadFlags =
    static_cast<GKeyFileFlags>(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);

struct Loaded {
  KeyFilePtr keyFile;  // Null when the file could not be used.
  bool missing = false;
  bool damaged = false;  // read, but not a key file we can use
  std::string error;
};

// GKeyFile itself accepts invalid UTF-8 and would write it back altered, so such a file counts as
// unparsable as a whole.
Loaded Load(const std::string& path) {
  Loaded result;
  gchar* rawContents = nullptr;
  gsize length = 0;
  ErrorSlot error;
  if (!g_file_get_contents(path.c_str(), &rawContents, &length, error.out())) {
    ErrorPtr e = error.take();
    result.missing = g_error_matches(e.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT);
    result.error = e->message;
    return result;
  }
  GCharPtr contents(rawContents);
  result.damaged = true;
  if (!g_utf8_validate_len(contents.get(), length, nullptr)) {
    result.error = "Soubor „" + path + "“ není platný text v UTF-8";
    return result;
  }
  KeyFilePtr keyFile(g_key_file_new());
  if (!g_key_file_load_from_data(keyFile.get(), contents.get(), length, kLoadFlags, error.out())) {
    result.error = "Soubor „" + path + "“ nelze načíst: " + error.take()->message;
    return result;
  }
  result.damaged = false;
  result.keyFile = std::move(keyFile);
  return result;
}

bool IsValidText(std::string_view text) {
  return g_utf8_validate_len(text.data(), text.size(), nullptr);  // Also rejects NUL.
}

// Stricter than GKeyFile, which would write some bad names (e.g. with a line break) into a file
// it could not read back, and warns on others.
bool IsValidName(std::string_view name, bool isGroup) {
  if (name.empty() || !IsValidText(name)) return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '[' || c == ']') return false;
    if (!isGroup && c == '=') return false;
  }
  return isGroup || (name.front() != ' ' && name.front() != '#' && name.back() != ' ');
}

// Keeps a damaged file under another name before a fresh one replaces it: a second name for the
// same data, so nothing is copied and nothing can be half written.
bool KeepAside(const std::string& path, std::string& aside) {
  for (int n = 0; n < 100; ++n) {
    aside = path + ".damaged" + (n ? "." + std::to_string(n) : "");
    if (link(path.c_str(), aside.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::DefaultPath() {
  GCharPtr path(g_build_filename(g_get_user_config_dir(), "ZVR Browser", "settings.ini", nullptr));
  return path.get();
}

std::string SettingsStore::Read(std::string_view section, std::string_view key,
                                std::string_view defaultText) const {
  if (!IsValidName(section, true) || !IsValidName(key, false)) return std::string(defaultText);
  Loaded loaded = Load(path_);
  if (!loaded.keyFile) return std::string(defaultText);
  const std::string group(section);
  const std::string name(key);
  GCharPtr value(g_key_file_get_string(loaded.keyFile.get(), group.c_str(), name.c_str(), nullptr));
  if (!value) return std::string(defaultText);
  return value.get();
}

WriteResult SettingsStore::Write(std::string_view section, std::string_view key,
                                 std::string_view text) {
  if (!IsValidName(section, true) || !IsValidName(key, false) || !IsValidText(text)) {
    return {false, "Neplatný název nebo hodnota nastavení"};
  }
  Loaded loaded = Load(path_);
  std::string aside;
  if (!loaded.keyFile) {
    if (!loaded.missing && !loaded.damaged) return {false, loaded.error};
    if (loaded.damaged && !KeepAside(path_, aside)) {
      return {false, loaded.error + "; poškozený soubor nelze odložit: " + g_strerror(errno)};
    }
    loaded.keyFile.reset(g_key_file_new());
  }

  const std::string group(section);
  const std::string name(key);
  const std::string value(text);
  g_key_file_set_string(loaded.keyFile.get(), group.c_str(), name.c_str(), value.c_str());

  gsize length = 0;
  GCharPtr data(g_key_file_to_data(loaded.keyFile.get(), &length, nullptr));

  GCharPtr folder(g_path_get_dirname(path_.c_str()));
  if (g_mkdir_with_parents(folder.get(), 0700) != 0) {
    const int code = errno;
    return {false,
            std::string("Nelze vytvořit složku „") + folder.get() + "“: " + g_strerror(code)};
  }

  ErrorSlot error;
  if (!g_file_set_contents_full(
          path_.c_str(), data.get(), static_cast<gssize>(length),
          static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                             G_FILE_SET_CONTENTS_ONLY_EXISTING),
          0600, error.out())) {
    if (!aside.empty()) unlink(aside.c_str());
    return {false, error.take()->message};
  }
  return {true, {}};
}

}  // namespace zvr
