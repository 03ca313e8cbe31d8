/*
 * Checks that a failed settings write leaves the existing file unchanged byte for byte, still
 * readable with its old values, and with no stray temporary file beside it. Each test first writes
 * two known values on a small mounted tmpfs. It then makes that disk full or read-only and tries
 * to change one value. Tests skip where a tmpfs can't be mounted.
 */
#include "core/settings/settings_store.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/core/temp_dir.hpp"
#include "support/core/tiny_disk.hpp"

namespace zvr::test {
namespace {

namespace fs = std::filesystem;

class SettingsWriteFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Problem();
    SettingsStore store(file);
    const WriteResult first = store.Write(kOptionsSection, kPanelSoundsKey, "0");
    ASSERT_TRUE(first) << first.error;
    ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "2"));
    // Snapshot of the file as written, compared byte for byte after the failed write.
    before_ = ReadFile(file);
  }

  void ExpectFailureKeepsOldFile(const char* new_text) {
    SettingsStore store(file);
    const WriteResult result = store.Write(kOptionsSection, kPanelSoundsKey, new_text);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadFile(file), before_);
    // The defaults passed here differ from the stored values, so falling back to a default would
    // fail the check.
    EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "1"), "0");
    EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "1"), "2");
    // No temporary file left behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
  }

  TempDir temp;
  TinyDisk disk{temp.Path("disk")};
  const fs::path file = disk.Folder() / "ZVR Browser" / "settings.ini";

 private:
  std::string before_;
};

TEST_F(SettingsWriteFailureTest, FullDiskKeepsTheOldFile) {
  disk.Fill();
  ExpectFailureKeepsOldFile("1");
}

TEST_F(SettingsWriteFailureTest, ReadOnlyDiskKeepsTheOldFile) {
  ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
  ExpectFailureKeepsOldFile("1");

  // A folder that doesn't exist and can't be made on the read-only disk; the error text must name
  // it.
  const fs::path missing_folder = disk.Folder() / "new";
  SettingsStore elsewhere(missing_folder / "settings.ini");
  const WriteResult result = elsewhere.Write(kOptionsSection, kPanelSoundsKey, "1");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(missing_folder.string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace zvr::test
