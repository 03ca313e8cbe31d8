/*
 * Checks the banner panel's commands: Back, Forward, Refresh (which stops instead while a page
 * loads), Print, About, and the loudspeaker that opens the settings. Each test clicks the
 * command's hotspot from layout and checks what it does to the page, the title and the sounds.
 * Sounds are heard through a SinkRecorder that records the audio output. Dialogs are checked with
 * WhenShown, whose callback runs while the dialog is up. ShownToplevels counts the visible
 * toplevel windows, so a test can tell whether a message box appeared.
 */
#include <gtest/gtest.h>
#include <gtkmm/printunixdialog.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "about/frm_about.hpp"
#include "core/glib/owned.hpp"
#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "settings/frm_dialog.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/dialog_driver.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

// Plain windows the program shows to the user (message boxes included, tooltips not).
size_t ShownToplevels() {
  size_t count = 0;
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    // The type check leaves out popup windows such as tooltips, and only visible windows count, so
    // a hidden dialog adds nothing.
    if (window->get_visible() && window->get_window_type() == Gtk::WINDOW_TOPLEVEL) ++count;
  }
  return count;
}

using PanelCommands = BrowserTest;

TEST_F(PanelCommands, BackAndForwardWalkThroughTwoPages) {
  // StartOnSecondPage leaves a history of /start then /second, so Back and Forward each have one
  // step to take.
  Form1& window = StartOnSecondPage();

  ClickAt(layout::kBackHotspot);
  EXPECT_TRUE(ShowsTitle(window, "Start")) << window.get_title();
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), server.Url("/start"));
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));

  ParkPointer();
  ClickAt(layout::kForwardHotspot);
  EXPECT_TRUE(ShowsTitle(window, "Second")) << window.get_title();
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), server.Url("/second"));
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Second"));
}

TEST_F(PanelCommands, BackWithoutAnEarlierPageChangesNothing) {
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  const size_t toplevels = ShownToplevels();
  bool polling = false;
  // The handler runs inside the click, right after the command, and records whether the busy poll
  // was switched on.
  const ScopedConnection watch(Inside(window).banner.Image13.Click.connect(
      [&] { polling = Inside(window).timTimer.Enabled(); }));

  ClickAt(layout::kBackHotspot);
  EXPECT_TRUE(polling) << "the busy poll rewrites the title";
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).timTimer.Enabled(); }));
  RunFor(300ms);  // for a load or a message that should never come
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), server.Url("/start"));
  EXPECT_EQ(window.get_title(), Caption("Start"));
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Start"));
  // Still one request: Back with no earlier page neither reloads nor navigates.
  EXPECT_EQ(server.Requests("/start"), 1);
  // The count of shown windows is the same as before the click, so no message box appeared.
  EXPECT_EQ(ShownToplevels(), toplevels) << "nothing is reported";
}

TEST_F(PanelCommands, RefreshReloadsTheLoadedPage) {
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  ASSERT_EQ(server.Requests("/start"), 1);

  ClickAt(layout::kRefreshHotspot);
  // Refresh must reach the server again, taking the request count for /start from 1 to 2.
  EXPECT_TRUE(RunUntil([&] { return server.Requests("/start") == 2; }));
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
  // The caption follows the load by up to a frame.
  EXPECT_TRUE(ShowsTitle(window, "Start")) << window.get_title();
}

TEST_F(PanelCommands, StopShowsTheTitleOfTheLoadingPageAtOnce) {
  // StillLoading keeps the response open after the head, so the page has its title but stays busy.
  server.Add("/slow", TestServer::StillLoading(TestServer::HtmlHead("Slow")));
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/slow"));
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "Slow"; }));
  ASSERT_TRUE(Inside(window).WebBrowser.Busy());

  // Read right after the command has run, before the engine reports anything.
  std::optional<std::string> status, caption;
  bool polling = true;
  const ScopedConnection watch(Inside(window).banner.Image15.Click.connect([&] {
    status = Inside(window).banner.Label3.Caption();
    caption = window.get_title();
    polling = Inside(window).timTimer.Enabled();
  }));
  // While the page is busy, the refresh hotspot stops the load instead of reloading it.
  ClickAt(layout::kRefreshHotspot);
  EXPECT_EQ(status, Caption("Slow"));
  EXPECT_EQ(caption, Caption("Slow"));
  // No busy poll starts after a stop.
  EXPECT_FALSE(polling);
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).WebBrowser.Busy(); }));
  RunFor(200ms);  // for a reload that should never come
  EXPECT_EQ(server.Requests("/slow"), 1) << "stopped, not reloaded";
  EXPECT_EQ(window.get_title(), Caption("Slow"));
}

TEST_F(PanelCommands, PrintOpensTheEnginesPrintDialog) {
  // The test needs the marker file to be absent on the machine that runs it.
  ASSERT_FALSE(std::filesystem::exists(kFlatpakMarker)) << "remove " << kFlatpakMarker;
  Form1& window = Start();
  WhenShown<Gtk::PrintUnixDialog> print(
      [&](Gtk::PrintUnixDialog& dialog) { EXPECT_EQ(dialog.get_transient_for(), &window); });
  ClickAt(layout::kPrintHotspot);
  EXPECT_TRUE(print.Shown());
}

TEST_F(PanelCommands, PrintingWritesThePageIntoAPdf) {
  server.AddHtml("/start", "Start", "<h1>Printed page</h1>");
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  const std::string pdf = temp.Path("page.pdf");
  std::optional<bool> printed;
  // The callback receives whether printing succeeded, and the test waits until it has run.
  PrintToFile(window, pdf, [&](bool ok) { printed = ok; });
  ASSERT_TRUE(RunUntil([&] { return printed.has_value(); }));
  EXPECT_TRUE(*printed);
  // substr on a file shorter than four bytes returns fewer characters instead of throwing. A short
  // or empty file therefore fails the size check, with its path shown.
  const std::string head = ReadFile(pdf).substr(0, 4);
  EXPECT_EQ(head.size(), 4u) << pdf;
  EXPECT_EQ(head, "%PDF");
}

TEST_F(PanelCommands, WindowTakesNoClicksWhileADialogIsOpen) {
  Form1& window = StartOnSecondPage();
  // The callback runs while the settings dialog is up. A click on Back during that time must play
  // no sound, set no hover flag and start no load.
  WhenShown<FrmDialog> settings([&](FrmDialog&) {
    SinkRecorder recorder;
    ASSERT_TRUE(recorder.IsRecording()) << recorder.Error();
    ClickAt(layout::kBackHotspot);
    EXPECT_FALSE(recorder.TakeAfter().Heard());
    EXPECT_FALSE(app->flags.HoverBack);
    // Away before the window takes input again.
    ParkPointer();
  });
  ClickAt(layout::kSoundButton);
  ASSERT_TRUE(settings.Shown());
  RunFor(300ms);  // for a load the click should never have started
  // The window is still on /second: the Back click never got through to the main window.
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), server.Url("/second"));
  EXPECT_EQ(window.get_title(), Caption("Second"));
}

TEST_F(PanelCommands, CommandsPlayThePanelSoundFirstOnlyWhenItIsOn) {
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  // About is the only command here whose click opens a dialog.
  const struct {
    const char* name;
    forms::Rect hotspot;
    bool opens_about;
  } commands[] = {
      {"Back", layout::kBackHotspot, false},
      {"Forward", layout::kForwardHotspot, false},
      {"Refresh", layout::kRefreshHotspot, false},
      {"About", layout::kAboutHotspot, true},
  };
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << recorder.Error();
  // Each command is tried first with the panel sound on, then with it off.
  for (const bool on : {true, false}) {
    // The whole sound where one is due, else what a test of silence hears.
    const auto take = [&] { return on ? recorder.TakeSound() : recorder.TakeAfter(); };
    for (const auto& command : commands) {
      SCOPED_TRACE(::testing::Message()
                   << command.name << (on ? " with" : " without") << " panel sounds");
      app->flags.PanelSoundOn = on;
      // Take clears what was recorded so far, so each later take hears only this command.
      recorder.Take();
      PointAt(command.hotspot);
      // Pointing at the hotspot alone plays a sound only when the flag is on.
      EXPECT_EQ(take().Heard(), on) << "the entry has a sound of its own";
      // The sound comes before the dialog, so it is heard while the dialog is up.
      bool heard_under_dialog = false;
      // The watcher is armed for every command, but it only fires for About.
      WhenShown<FrmAbout> about([&](FrmAbout&) {
        if (on) {
          // With the sound on, the callback waits up to kSoundDeadline for sound while the about
          // box is still up. With it off, it listens for kQuietWindow and expects nothing.
          heard_under_dialog = RunUntil([&] { return recorder.Peek().Heard(); }, kSoundDeadline);
        } else {
          RunFor(kQuietWindow);
          heard_under_dialog = recorder.Peek().Heard();
        }
      });
      Click();
      // Only About must show its dialog.
      if (command.opens_about) {
        ASSERT_TRUE(RunUntil([&] { return about.Shown(); }));
      }
      EXPECT_EQ(take().Heard(), on);
      if (command.opens_about) {
        EXPECT_EQ(heard_under_dialog, on);
      }
      // The pointer leaves the panel and the page goes idle before the next command, so one
      // command's hover or load does not spill into the next.
      ParkPointer();
      ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
    }
  }
}

TEST_F(PanelCommands, LoudspeakerOpensTheSettingsWithoutASound) {
  Start();
  // The panel sound is on, so the silence checked below comes from the loudspeaker command itself.
  ASSERT_TRUE(app->flags.PanelSoundOn);
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << recorder.Error();
  // The dialog is cancelled at once, so it closes and the test goes on.
  WhenShown<FrmDialog> settings([](FrmDialog& dialog) { dialog.CancelButton.clicked(); });
  ClickAt(layout::kSoundButton);
  EXPECT_TRUE(settings.Shown());
  EXPECT_FALSE(recorder.TakeAfter().Heard());
}

}  // namespace
}  // namespace zvr::test
