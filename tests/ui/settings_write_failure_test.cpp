#include "core/settings/settings_store.hpp"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/tiny_disk.hpp"

namespace zvr {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A tiny file system of its own, so that a full or read-only disk can be made for real (root
// ignores permission bits, so a chmod would prove nothing).
class SettingsWriteFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::unique_ptr<gchar, decltype(&g_free)> dir(g_dir_make_tmp("zvr-disk-XXXXXX", nullptr),
                                                  &g_free);
    ASSERT_TRUE(dir);
    mountPoint_ = dir.get();
    if (const std::string why = test::MountTinyDisk(mountPoint_); !why.empty()) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << why;
    }
    mounted_ = true;
    file_ = mountPoint_ / "ZVR Browser" / "settings.ini";
    SettingsStore store(file_);
    const WriteResult first = store.Write(kOptionsSection, kPanelSoundsKey, "0");
    ASSERT_TRUE(first) << first.error;
    ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "2"));
    before_ = ReadBytes(file_);
  }

  void TearDown() override {
    if (mounted_) test::UnmountTinyDisk(mountPoint_);
    if (!mountPoint_.empty()) rmdir(mountPoint_.c_str());
  }

  void ExpectFailureKeepsOldFile(const char* newText) {
    SettingsStore store(file_);
    const WriteResult result = store.Write(kOptionsSection, kPanelSoundsKey, newText);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadBytes(file_), before_);
    EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "1"), "0");
    EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "1"), "2");
    // No temporary file left behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()),
              1);
  }

  fs::path mountPoint_;
  fs::path file_;
  bool mounted_ = false;
  std::string before_;
};

TEST_F(SettingsWriteFailureTest, FullDiskKeepsTheOldFile) {
  test::FillDisk(mountPoint_);
  ExpectFailureKeepsOldFile("1");
}

TEST_F(SettingsWriteFailureTest, ReadOnlyDiskKeepsTheOldFile) {
  ASSERT_TRUE(test::MakeDiskReadOnly(mountPoint_)) << std::strerror(errno);
  ExpectFailureKeepsOldFile("1");

  const fs::path missingFolder = mountPoint_ / "new";
  SettingsStore elsewhere(missingFolder / "settings.ini");
  const WriteResult result = elsewhere.Write(kOptionsSection, kPanelSoundsKey, "1");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(missingFolder.string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace zvr
