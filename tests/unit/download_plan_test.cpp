/*
 * Unit tests for download handling. SafeDownloadName removes invisible and direction-changing
 * characters and cuts long names to kMaxDownloadNameBytes. DownloadGate decides whether a page may
 * start a download. The plan helpers name, check and move the partial file, and DownloadText
 * renders a download's Czech status line. Each test builds its inputs directly, and the
 * file-moving tests work in a fresh TempDir.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/main_window/download_texts.hpp"
#include "core/webview/download_name.hpp"
#include "core/webview/download_plan.hpp"
#include "support/core/temp_dir.hpp"

namespace zvr::test {
namespace {

using namespace std::chrono_literals;

// One case: a label for the test's name, the name a server suggests, and the name expected on
// disk.
struct HiddenCase {
  const char* label;
  const char* suggested;
  const char* saved;
};

class HiddenCharacters : public ::testing::TestWithParam<HiddenCase> {};

// A name must read as what it is: nothing invisible, nothing that turns text around.
TEST_P(HiddenCharacters, AreDropped) {
  EXPECT_EQ(SafeDownloadName(GetParam().suggested), GetParam().saved);
}

// When nothing visible is left, kFallbackDownloadName is used; a leading dot is dropped once the
// hidden character before it goes, so '.bashrc' does not come out as a hidden file.
INSTANTIATE_TEST_SUITE_P(
    DownloadName, HiddenCharacters,
    ::testing::Values(HiddenCase{"RightToLeftOverride", "faktura\u202Efdp.exe", "fakturafdp.exe"},
                      HiddenCase{"Isolates", "\u2066a\u2067b\u2068c\u2069.txt", "abc.txt"},
                      HiddenCase{"ZeroWidthAndMarks", "a\u200Bb\u200Cc\u200Dd\u200Ee\u200F.txt",
                                 "abcde.txt"},
                      HiddenCase{"ByteOrderMark", "\uFEFFreport.pdf", "report.pdf"},
                      HiddenCase{"C1Controls", "a\u0085b\u009B.txt", "ab.txt"},
                      HiddenCase{"OnlyHidden", "\u202E\u200B", kFallbackDownloadName},
                      HiddenCase{"HiddenBeforeDots", "\u200B.bashrc", "bashrc"},
                      HiddenCase{"CzechKept", "Žluťoučký kůň.odt", "Žluťoučký kůň.odt"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DownloadName, ACutKeepsTheExtension) {
  std::string czech;
  for (int i = 0; i < 150; ++i) czech += "č";  // two bytes each
  // 150 two-byte letters make 300 bytes before '.tar.gz', over the limit; the cut falls in the
  // name, and only the last extension, '.gz', is kept after a whole 'č'.
  const std::string saved = SafeDownloadName(czech + ".tar.gz");
  EXPECT_LE(saved.size(), kMaxDownloadNameBytes);
  // UTF-8 validation shows the cut fell between characters, not inside a two-byte 'č'.
  EXPECT_TRUE(g_utf8_validate(saved.data(), gssize(saved.size()), nullptr));
  EXPECT_TRUE(saved.ends_with("č.gz")) << saved;

  // No extension worth keeping: a plain cut.
  const std::string long_tail = std::string(300, 'x') + "." + std::string(40, 'y');
  // A 40-character part after the last dot is not kept as an extension, so the result is just the
  // first kMaxDownloadNameBytes x's.
  EXPECT_EQ(SafeDownloadName(long_tail), std::string(kMaxDownloadNameBytes, 'x'));
}

// Without user input a page gets a single download, and OnNewPage gives the next page its own.
TEST(DownloadGate, OnlyOneDownloadPerPageWithoutTheUser) {
  DownloadGate gate;
  EXPECT_TRUE(gate.Admit(100s));
  EXPECT_FALSE(gate.Admit(101s));
  EXPECT_FALSE(gate.Admit(102s));
  gate.OnNewPage();
  EXPECT_TRUE(gate.Admit(103s));
  EXPECT_FALSE(gate.Admit(104s));
}

// After OnUserInput at 10 s, every download is admitted up to and including 10 s plus
// kGestureLasts; later ones fall back on the page's single download, used at 16 s, so 17 s is
// refused.
TEST(DownloadGate, UserInputAllowsDownloadsForAWhile) {
  DownloadGate gate;
  gate.OnUserInput(10s);
  EXPECT_TRUE(gate.Admit(11s));
  EXPECT_TRUE(gate.Admit(12s));
  EXPECT_TRUE(gate.Admit(10s + DownloadGate::kGestureLasts));
  // Once the input is old, the page's own download is left, then nothing.
  EXPECT_TRUE(gate.Admit(16s));
  EXPECT_FALSE(gate.Admit(17s));
}

// With no total announced any amount counts as whole; once a total is set, received must reach it.
TEST(DownloadPlan, ATransferShorterThanAnnouncedIsNotWhole) {
  DownloadState state;
  state.received = 50;
  EXPECT_TRUE(ReceivedWhole(state));  // nothing announced
  state.total = 100;
  EXPECT_FALSE(ReceivedWhole(state));
  state.received = 100;
  EXPECT_TRUE(ReceivedWhole(state));
}

TEST(DownloadPlan, TheTemporaryNameIsHiddenAndDiffersFromTheFinalOne) {
  EXPECT_EQ(TempDownloadName("data.zip", "a1b2c3"), ".data.zip.part-a1b2c3");
}

TEST(DownloadPlan, AddressNames) {
  // The name is the last path segment, percent-decoded, without query or fragment; an address
  // ending in '/' gives an empty name.
  EXPECT_EQ(NameFromAddress("http://x/files/zpr%C3%A1va.pdf?v=1#top"), "zpráva.pdf");
  EXPECT_EQ(NameFromAddress("http://x/"), "");
}

// Each test gets a fresh folder; Temp writes the given bytes to a partial file named in
// TempDownloadName's pattern.
class MoveIntoPlaceTest : public ::testing::Test {
 protected:
  std::string Temp(const std::string& bytes) {
    const std::string path = folder.Path(".x.part-abcdef");
    WriteFile(path, bytes);
    return path;
  }
  TempDir folder;
};

TEST_F(MoveIntoPlaceTest, NeverReplacesAnything) {
  WriteFile(folder.Path("data.zip"), "old");
  // A dangling symlink holds 'data (1).zip', so that name counts as taken though nothing lies
  // behind it, and the move must go on to 'data (2).zip'.
  ASSERT_EQ(symlink("/nowhere", folder.Path("data (1).zip").c_str()), 0);
  const std::string temp = Temp("new");
  EXPECT_EQ(MoveIntoPlace(temp, folder.Path(), "data.zip"), "data (2).zip");
  EXPECT_EQ(ReadFile(folder.Path("data.zip")), "old");
  EXPECT_EQ(ReadFile(folder.Path("data (2).zip")), "new");
  // No partial file is left behind after the move.
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(MoveIntoPlaceTest, AFailedMoveLeavesTheFileWhereItIs) {
  const std::string temp = Temp("new");
  // A target folder that does not exist makes the move return nullopt, and the partial file keeps
  // its bytes.
  EXPECT_EQ(MoveIntoPlace(temp, folder.Path("missing"), "data.zip"), std::nullopt);
  EXPECT_EQ(ReadFile(temp), "new");
}

TEST(DownloadTexts, ProgressAndEnds) {
  // 450 of 1000 bytes received gives 45 %.
  DownloadState state{1, "soubor.zip", "/tmp", DownloadPhase::kRunning, 450, 1000};
  EXPECT_EQ(DownloadText(state), "soubor.zip – 45 %");
  state.received = 1000;  // complete, but not moved into place yet
  // While the phase is running, the percentage stops at 99.
  EXPECT_EQ(DownloadText(state), "soubor.zip – 99 %");
  state.total = 0;
  state.received = 1'260'000;
  // Without a total the size is shown instead: 1,260,000 bytes read as '1,3 MB', rounded with a
  // decimal comma, while 999 bytes read as '0 kB', so kB rounds down.
  EXPECT_EQ(DownloadText(state), "soubor.zip – 1,3 MB");
  state.received = 999;
  EXPECT_EQ(DownloadText(state), "soubor.zip – 0 kB");
  state.phase = DownloadPhase::kDone;
  // Each end phase replaces the size with its own word; the refused one also says why.
  EXPECT_EQ(DownloadText(state), "soubor.zip – staženo");
  state.phase = DownloadPhase::kFailed;
  EXPECT_EQ(DownloadText(state), "soubor.zip – stahování selhalo");
  state.phase = DownloadPhase::kCancelled;
  EXPECT_EQ(DownloadText(state), "soubor.zip – zrušeno");
  state.phase = DownloadPhase::kRefused;
  EXPECT_EQ(DownloadText(state),
            "soubor.zip – zablokováno: bez vašeho kliknutí smí stránka stáhnout jen jeden soubor");
}

}  // namespace
}  // namespace zvr::test
