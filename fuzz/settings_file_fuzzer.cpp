// Settings files of any content, and names and values of any bytes: reading never changes the
// file, a value written reads back as written, everything else in a usable file is kept, and a
// damaged file is kept beside, byte for byte.
#include <glib.h>
#include <glib/gstdio.h>

#include <fuzzer/FuzzedDataProvider.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/settings/option_conversion.hpp"
#include "core/settings/settings_store.hpp"
#include "require.hpp"

namespace {

// One folder for the whole run, in memory where the system has one: every write syncs the file.
struct TempFolder {
  TempFolder() {
    const char* shm = "/dev/shm";
    const std::string base = g_file_test(shm, G_FILE_TEST_IS_DIR) ? shm : g_get_tmp_dir();
    path = zvr::TakeString(g_mkdtemp(g_build_filename(base.c_str(), "zvr-fuzz-XXXXXX", nullptr)));
    ZVR_REQUIRE(!path.empty());
  }
  ~TempFolder() {
    g_unlink((path + "/settings.ini").c_str());
    g_rmdir(path.c_str());
  }
  std::string path;
};

const std::string& Folder() {
  static const TempFolder folder;
  return folder.path;
}

std::string Contents(const std::string& path) {
  gchar* raw = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &raw, &length, nullptr)) return "<missing>";
  const zvr::OwnedChars owned(raw);
  return std::string(raw, length);
}

void Put(const std::string& path, const std::string& contents) {
  ZVR_REQUIRE(g_file_set_contents(path.c_str(), contents.data(), gssize(contents.size()), nullptr));
}

// Every group, key and value of a key file that GLib reads, or nothing.
using Entries = std::vector<std::pair<std::string, std::string>>;
std::optional<Entries> ReadEntries(const std::string& contents) {
  if (!g_utf8_validate_len(contents.data(), contents.size(), nullptr)) return std::nullopt;
  const zvr::KeyFilePtr file(g_key_file_new());
  if (!g_key_file_load_from_data(file.get(), contents.data(), contents.size(),
                                 G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
    return std::nullopt;
  }
  Entries entries;
  const zvr::OwnedStrv groups(g_key_file_get_groups(file.get(), nullptr));
  for (gchar** group = groups.get(); *group != nullptr; ++group) {
    const zvr::OwnedStrv keys(g_key_file_get_keys(file.get(), *group, nullptr, nullptr));
    for (gchar** key = keys.get(); keys && *key != nullptr; ++key) {
      // The value as read, where GLib reads it cleanly: the raw text may be written escaped.
      // (A lone backslash at the end makes GLib 2.74 warn of its own fault: no value for us.)
      const zvr::OwnedChars raw(g_key_file_get_value(file.get(), *group, *key, nullptr));
      const std::string_view text = raw ? raw.get() : "";
      const auto last_other = text.find_last_not_of('\\');
      if ((text.size() - (last_other == text.npos ? 0 : last_other + 1)) % 2 == 1) continue;
      zvr::ErrorSlot error;
      const zvr::OwnedChars value(g_key_file_get_string(file.get(), *group, *key, error.Out()));
      if (error) continue;
      entries.emplace_back(std::string(*group) + "\n" + *key, value ? value.get() : "<none>");
    }
  }
  return entries;
}

void CheckOptionsRead(const zvr::SettingsStore& store) {
  for (const auto key : {zvr::kPanelSoundsKey, zvr::kGateSoundKey}) {
    const std::string text = store.Read(zvr::kOptionsSection, key, zvr::kDefaultOptionText);
    ZVR_REQUIRE(g_utf8_validate_len(text.data(), text.size(), nullptr));
    for (const char* separator : {".", ",", "\xD9\xAB"}) {  // ps_AF: two bytes
      zvr::OptionFlagFromText(text, separator);
      const auto state = zvr::CheckStateFromText(text, separator);
      ZVR_REQUIRE(!state || (*state >= 0 && *state <= 2));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AbortOnGLibWarnings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section =
      input.ConsumeBool() ? std::string(zvr::kOptionsSection) : input.ConsumeRandomLengthString(12);
  const std::string key =
      input.ConsumeBool() ? std::string(zvr::kPanelSoundsKey) : input.ConsumeRandomLengthString(12);
  const std::string value = input.ConsumeRandomLengthString(12);
  const std::string original = input.ConsumeRemainingBytesAsString();

  const std::string path = Folder() + "/settings.ini";
  const std::string aside = path + ".damaged";
  Put(path, original);
  zvr::SettingsStore store(path);

  CheckOptionsRead(store);
  store.Read(section, key, "");
  ZVR_REQUIRE(Contents(path) == original);

  const auto before = ReadEntries(original);
  const zvr::WriteResult written = store.Write(section, key, value);
  if (written) {
    ZVR_REQUIRE(store.Read(section, key, "<default>") == value);
    const auto after = ReadEntries(Contents(path));
    ZVR_REQUIRE(after.has_value());
    if (before) {
      for (const auto& entry : *before) {
        if (entry.first == section + "\n" + key) continue;
        ZVR_REQUIRE(std::find(after->begin(), after->end(), entry) != after->end());
      }
      ZVR_REQUIRE(Contents(aside) == "<missing>");
    } else {
      ZVR_REQUIRE(Contents(aside) == original);
    }
  } else {
    ZVR_REQUIRE(!written.error.empty());
    ZVR_REQUIRE(Contents(path) == original);
  }
  g_unlink(aside.c_str());
  return 0;
}
