/*
 * Tests SettingsStore against a real file in a temporary folder: missing, reached through a
 * symlink, shared by two stores, holding content it does not own, unparsable, or holding odd
 * escapes. Each test builds a store on the same path and checks both what Read returns and the
 * bytes and permission bits left on disk. Together they pin down that reads never create or
 * rewrite the file, that writes keep what they do not own, and that a file that cannot be parsed
 * is set aside rather than lost.
 */
#include "core/settings/settings_store.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/core/temp_dir.hpp"

namespace zvr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Masks with 07777 to keep the permission, setuid, setgid and sticky bits and drop the file-type
// bits. EXPECT is used rather than ASSERT because the function returns a value; a failed stat
// leaves info zeroed, so it returns 0 and the caller's comparison fails too.
mode_t PermissionBits(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  TempDir temp;
  // The settings file sits one folder down, and that folder does not exist yet, so the tests can
  // see whether the store creates the folder and with which mode.
  const fs::path file = temp.Path("ZVR Browser/settings.ini");
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsAndReadCreatesNothing) {
  SettingsStore store(file);
  // With no file, the default passed in comes back; the test expects kDefaultOptionText to read as
  // "1".
  EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, kDefaultOptionText), "1");
  EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "x"), "x");
  // Reading creates neither the file nor its folder.
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST_F(SettingsStoreTest, ALinkedFileIsWrittenWhereItLivesAndTheLinkStays) {
  // Settings kept in a managed folder, linked from where the program looks (relative link).
  const fs::path kept = temp.Path("managed/zvr/settings.ini");
  WriteFile(kept, "[Options]\ns2=0\n");
  fs::create_directories(file.parent_path());
  // A relative link is resolved against the link's own folder, so it reaches
  // temp/managed/zvr/settings.ini.
  fs::create_symlink("../managed/zvr/settings.ini", file);

  ASSERT_TRUE(SettingsStore(file).Write(kOptionsSection, kPanelSoundsKey, "0"));
  // The write goes through the link instead of replacing the link with a plain file.
  EXPECT_TRUE(fs::is_symlink(file));
  // The new key is appended inside the existing [Options] group, after s2. This also shows
  // kPanelSoundsKey is stored as s1 and kGateSoundKey as s2.
  EXPECT_EQ(ReadFile(kept), "[Options]\ns2=0\ns1=0\n");
  EXPECT_EQ(SettingsStore(file).Read(kOptionsSection, kGateSoundKey, "1"), "0");
}

TEST_F(SettingsStoreTest, WritesRoundTripAndKeepEachOther) {
  SettingsStore store(file);
  const WriteResult first = store.Write(kOptionsSection, kPanelSoundsKey, "0");
  ASSERT_TRUE(first) << first.error;
  // A write creates the missing folder with mode 0700 and the file with mode 0600.
  EXPECT_EQ(PermissionBits(file.parent_path()), 0700u);
  EXPECT_EQ(PermissionBits(file), 0600u);
  EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "1"), "0");
  // A key never written still yields the caller's default.
  EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "1"), "1");

  ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "2"));
  // A second store on the same file stands for another running instance: nothing is cached.
  SettingsStore other(file);
  EXPECT_EQ(other.Read(kOptionsSection, kPanelSoundsKey, "1"), "0");
  EXPECT_EQ(other.Read(kOptionsSection, kGateSoundKey, "1"), "2");
  ASSERT_TRUE(other.Write(kOptionsSection, kPanelSoundsKey, "1"));
  // The first store sees the second store's write, so every Read goes back to the file.
  EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "0"), "1");
}

TEST_F(SettingsStoreTest, WriteKeepsForeignGroupsKeysAndComments) {
  WriteFile(file,
            "# kept comment\n[Window]\nwidth=800\n\n[Options]\n# about s1\ns1=0\nextra=yes\n");
  // Starting from 0644 shows that a write tightens an existing file to 0600 (checked at the end).
  chmod(file.c_str(), 0644);
  SettingsStore store(file);
  ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "0"));

  const std::string after = ReadFile(file);
  for (const char* kept :
       {"# kept comment", "[Window]", "width=800", "# about s1\ns1=0", "extra=yes", "s2=0"}) {
    EXPECT_NE(after.find(kept), std::string::npos) << kept << " missing in:\n" << after;
  }
  EXPECT_EQ(PermissionBits(file), 0600u);
}

TEST_F(SettingsStoreTest, AForeignValueEndingInACarriageReturnKeepsIt) {
  // The file has no final newline, so the carriage returns are the last bytes of the value.
  WriteFile(file, "[Window]\nmark=a\r\r");  // no line break at the end
  SettingsStore store(file);
  // ASSERT because the writes that follow only mean something if the value first reads back
  // intact.
  ASSERT_EQ(store.Read("Window", "mark", ""), "a\r\r");
  ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "0"));
  EXPECT_EQ(store.Read("Window", "mark", ""), "a\r\r");
  ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "1"));
  EXPECT_EQ(store.Read("Window", "mark", ""), "a\r\r") << "and keeps it at every write";
}

TEST_F(SettingsStoreTest, RefusesNamesTheFileCannotHold) {
  SettingsStore store(file);
  // Each of these writes is refused: a key with '=', a group name with brackets, a newline, a
  // leading '#', the name "Encoding", an embedded NUL (the string is built with length 2), a byte
  // that is not UTF-8, and a leading form feed.
  EXPECT_FALSE(store.Write(kOptionsSection, "a=b", "1"));
  EXPECT_FALSE(store.Write("[x]", kPanelSoundsKey, "1"));
  EXPECT_FALSE(store.Write(kOptionsSection, "a\nb", "1"));
  EXPECT_FALSE(store.Write(kOptionsSection, "#s1", "1"));
  EXPECT_FALSE(store.Write(kOptionsSection, "Encoding", "1")) << "the file would not load again";
  EXPECT_FALSE(store.Write(kOptionsSection, kPanelSoundsKey, std::string("1\0", 2)));
  EXPECT_FALSE(store.Write(kOptionsSection, kPanelSoundsKey, "\xFF"));
  EXPECT_FALSE(store.Write(kOptionsSection, kPanelSoundsKey, "\fon")) << "would read back as 'on'";
  // Refused writes leave no file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(file));
}

// Each holds "s1=0" somewhere, so a default answer shows the file was not trusted.
TEST_F(SettingsStoreTest, UnparsableFileGivesDefaultsAndIsKeptAsideByAWrite) {
  const std::string kBadFiles[] = {
      "\xEF\xBB\xBF[Options]\ns1=0\n",  // UTF-8 byte order mark
      "\x7F"
      "ELF\x02\x01\0\0\xFF\xFE"
      "s1=0\n"s,                         // binary junk
      "[Options]\ns1=0\ns2=\xC3\x28\n",  // invalid UTF-8
      "# c\xFF\n[Options]\ns1=0\n",      // invalid UTF-8 in a comment only
      "s1=0\n[Options]\ns1=0\n",         // key before any group
  };
  for (const std::string& bytes : kBadFiles) {
    // Prints the case's bytes, so a failure names which file it was.
    SCOPED_TRACE(::testing::PrintToString(bytes));
    WriteFile(file, bytes);
    SettingsStore store(file);
    EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "1"), "1");
    EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "1"), "1");
    // Reading an unparsable file leaves its bytes untouched.
    EXPECT_EQ(ReadFile(file), bytes) << "reading never rewrites";

    ASSERT_TRUE(store.Write(kOptionsSection, kGateSoundKey, "0"));
    EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "1"), "0");
    // The old s1=0 is not carried over: the write starts from an empty file instead of salvaging
    // keys.
    EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "1"), "1");
    const fs::path aside = file.string() + ".damaged";
    EXPECT_EQ(ReadFile(aside), bytes) << "the damaged file is kept, not lost";
    // Removed so that the next case's .damaged check cannot pass on a copy left by an earlier
    // case.
    fs::remove(aside);
  }
}

TEST_F(SettingsStoreTest, AValueWithBadEscapesGivesTheDefaultWithoutAWarning) {
  // An unknown escape, then a backslash that ends the value: GLib 2.74 warns of its own fault.
  WriteFile(file, "[Options]\ns1=\\q\\\ns2=0\\\\\n");
  // Counts every GLib warning or critical message while the store reads the file.
  guint warnings = 0;
  const guint handler = g_log_set_handler(
      "GLib", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
        ++*static_cast<guint*>(count);
      },
      &warnings);
  SettingsStore store(file);
  // Only the key with the unreadable value falls back to its default; the rest of the file still
  // loads.
  EXPECT_EQ(store.Read(kOptionsSection, kPanelSoundsKey, "1"), "1");
  // In the file s2 is 0 followed by two backslashes, which unescape to the single backslash in
  // "0\\".
  EXPECT_EQ(store.Read(kOptionsSection, kGateSoundKey, "1"), "0\\") << "an escaped backslash";
  // The handler is removed before the check, so it never outlives the local counter it writes to.
  g_log_remove_handler("GLib", handler);
  EXPECT_EQ(warnings, 0u);
}

}  // namespace
}  // namespace zvr::test
