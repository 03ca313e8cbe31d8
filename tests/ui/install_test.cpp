/*
 * Installs the build into a temporary prefix once per suite and checks the result from outside.
 * Every expected file must be in place, and the desktop and metainfo files must pass their
 * validators. --version, --help and an unknown option must behave without a display. A launched
 * copy must open the address it is given, play its sound, and take a second launch's address while
 * it keeps running. Helper programs run to their end through RunProgram. The browser itself is
 * spawned without reaping in Launch, and TearDown stops it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/main_window/form1_layout.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/core/temp_dir.hpp"
#include "support/test_paths.hpp"
#include "support/test_server.hpp"
#include "support/ui_driver.hpp"

// The program as a user gets it: installed into a prefix, started from its menu entry's
// command, opening addresses that other programs hand it.
namespace zvr::test {
namespace {

namespace fs = std::filesystem;

// status stays -1 when the program could not be started, and Succeeded reads that as a failure.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end; `environment` replaces the test's own when given.
Ran RunProgram(std::vector<std::string> args,
               const std::optional<std::vector<std::string>>& environment = std::nullopt) {
  std::vector<char*> argv, envp;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Without an environment, envp holds only its closing null, and the spawn below passes nullptr
  // instead, so the child inherits the test's environment.
  std::vector<std::string> env_copy = environment.value_or(std::vector<std::string>());
  for (auto& entry : env_copy) envp.push_back(entry.data());
  envp.push_back(nullptr);
  gchar* out = nullptr;
  gchar* err = nullptr;
  Ran ran;
  ErrorSlot error;
  // G_SPAWN_SEARCH_PATH lets bare names such as xdotool and cmake be found on PATH. A failed spawn
  // is recorded as a test failure, but the function still returns its outputs.
  if (!g_spawn_sync(nullptr, argv.data(), environment ? envp.data() : nullptr, G_SPAWN_SEARCH_PATH,
                    nullptr, nullptr, &out, &err, &ran.status, error.Out())) {
    ADD_FAILURE() << args[0] << ": " << error.Message();
  }
  ran.out = TakeString(out);
  ran.err = TakeString(err);
  return ran;
}

// A program killed by a signal, or one that exits with a non-zero code, counts as failed.
bool Succeeded(const Ran& ran) { return WIFEXITED(ran.status) && WEXITSTATUS(ran.status) == 0; }

// Names of the windows on the display whose title holds `title`.
int WindowsTitled(const std::string& title) {
  // xdotool prints one window id per line, so the number of newlines is the number of matching
  // windows.
  const Ran ran = RunProgram({"xdotool", "search", "--name", title});
  return int(std::count(ran.out.begin(), ran.out.end(), '\n'));
}

class Installed : public ::testing::Test {
 protected:
  // The install runs once for the whole suite. A failed install stops here, with cmake's output in
  // the message.
  static void SetUpTestSuite() {
    prefix_ = new TempDir;
    const Ran install =
        RunProgram({"cmake", "--install", ZVR_TEST_BUILD_DIR, "--prefix", prefix_->Path()});
    ASSERT_TRUE(Succeeded(install)) << install.out << install.err;
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  static std::string Path(const std::string& relative) { return prefix_->Path() + "/" + relative; }

  // Only a launched browser is stopped. waitpid reaps it after SIGTERM, which is needed because
  // Launch spawned it with G_SPAWN_DO_NOT_REAP_CHILD.
  void TearDown() override {
    if (browser_) {
      kill(browser_, SIGTERM);
      int status = 0;
      waitpid(browser_, &status, 0);
    }
    ParkPointer();
  }

  // Starts the installed program the way its menu entry does, without waiting for it.
  void Launch(const std::string& address) {
    std::vector<std::string> args = {Path("bin/zvr-browser"), address};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ErrorSlot error;
    // Leaving the child unreaped keeps its pid valid for the waitpid checks. browser_ stays 0 if
    // the spawn fails, so TearDown sends no signal.
    ASSERT_TRUE(g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                              nullptr, &browser_, error.Out()))
        << error.Message();
  }

  static TempDir* prefix_;
  GPid browser_ = 0;
  TestServer server_;
};

TempDir* Installed::prefix_ = nullptr;

TEST_F(Installed, EverythingIsInItsPlaceAndValid) {
  for (const char* file :
       {"bin/zvr-browser", "share/zvr-browser/sound/s1.wav", "share/zvr-browser/sound/s2.wav",
        "share/applications/org.zelvaron.Browser.desktop",
        "share/metainfo/org.zelvaron.Browser.metainfo.xml", "share/man/man1/zvr-browser.1.gz",
        "etc/xdg/ZVR Browser/system-info.ini"}) {
    EXPECT_TRUE(fs::is_regular_file(Path(file))) << file;
  }
  // One icon is expected for each listed edge length, under the hicolor theme's size-named
  // folders.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string edge = std::to_string(size);
    EXPECT_TRUE(fs::is_regular_file(
        Path("share/icons/hicolor/" + edge + "x" + edge + "/apps/org.zelvaron.Browser.png")))
        << size;
  }
  const Ran desktop = RunProgram(
      {"desktop-file-validate", Path("share/applications/org.zelvaron.Browser.desktop")});
  // desktop-file-validate must also print nothing, so warnings fail the test as well as errors.
  EXPECT_TRUE(Succeeded(desktop) && desktop.out.empty()) << desktop.out << desktop.err;
  const Ran metainfo = RunProgram({"appstreamcli", "validate", "--no-net", "--pedantic",
                                   Path("share/metainfo/org.zelvaron.Browser.metainfo.xml")});
  EXPECT_TRUE(Succeeded(metainfo)) << metainfo.out << metainfo.err;
}

TEST_F(Installed, VersionAndHelpNeedNoDisplayAndUnknownOptionsAreRefused) {
  // Only PATH and LANG are set, so there is no display variable: these options must work without a
  // display connection.
  const std::vector<std::string> no_display = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  const Ran version = RunProgram({Path("bin/zvr-browser"), "--version"}, no_display);
  EXPECT_TRUE(Succeeded(version)) << version.err;
  EXPECT_EQ(version.out, "Zelvaron Browser 1.0.0\n");
  const Ran help = RunProgram({Path("bin/zvr-browser"), "--help"}, no_display);
  EXPECT_TRUE(Succeeded(help)) << help.err;
  EXPECT_NE(help.out.find("ADDRESS"), std::string::npos) << help.out;
  const Ran unknown = RunProgram({Path("bin/zvr-browser"), "--frobnicate"}, no_display);
  // An unknown option must end with exit code 2 and name the option on stderr.
  EXPECT_TRUE(WIFEXITED(unknown.status) && WEXITSTATUS(unknown.status) == 2) << unknown.status;
  EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos) << unknown.err;
}

TEST_F(Installed, OpensItsAddressPlaysItsSoundsAndTakesTheNextLaunchsAddress) {
  server_.AddHtml("/first", "First page", "<p>first</p>");
  server_.AddHtml("/second", "Second page", "<p>second</p>");
  Launch(server_.Url("/first"));
  // Each look asks another program, while this one goes on serving pages.
  ASSERT_TRUE(RunUntil([] { return WindowsTitled(Caption("First page")) == 1; }, 20s, 200ms))
      << "the address given, not the start page";
  EXPECT_EQ(server_.Requests("/first"), 1);
  // The desktop entry's StartupWMClass names the window's class.
  EXPECT_FALSE(RunProgram({"xdotool", "search", "--class", "^zvr-browser$"}).out.empty());

  // The panel sound comes from the installed sound folder.
  const Recording heard = RecordSound(WanderOverBack);
  EXPECT_TRUE(heard.Heard());
  ParkPointer();

  // This second run is waited for to its end, so it must hand its address over and exit
  // successfully.
  const Ran second = RunProgram({Path("bin/zvr-browser"), server_.Url("/second")});
  // The second launch hands its address over and ends.
  EXPECT_TRUE(Succeeded(second)) << second.err;
  EXPECT_TRUE(RunUntil([] { return WindowsTitled(Caption("Second page")) == 1; }, 20s, 200ms));
  EXPECT_EQ(WindowsTitled(Caption("First page")), 1) << "the first window stays";
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running, so the first program must
  // not have exited.
  EXPECT_EQ(waitpid(browser_, &status, WNOHANG), 0) << "the first program still runs";
}

}  // namespace
}  // namespace zvr::test
