/*
 * Drives the browser with keys and mouse buttons on a real display. It covers history keys with
 * their panel sound, reload, Escape, the address-box shortcuts, a new window, closing a window,
 * Home, printing, zoom, find in page and the window manager's close. Keyboard's Start and
 * StartOnSecondPage call BrowserTest's versions, then rest the pointer on the page and focus the
 * web view, so the keys sent afterwards reach the page. KeyboardHistory runs one test over two
 * parameter sets of back and forward actions.
 */
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/printunixdialog.h>

#include <filesystem>
#include <set>

#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/core/web_processes.hpp"
#include "support/dialog_driver.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"
#include "support/window_manager.hpp"
#include "webview/web_engine.hpp"

namespace zvr::test {
namespace {

// Without a window manager the keys go to the window under the pointer: it rests on the page.
class Keyboard : public BrowserTest {
 protected:
  // The default path matches the base Start; the zoom test passes an empty one and navigates by
  // itself afterwards.
  Form1& Start(const std::string& start_path = "/start") {
    Form1& window = BrowserTest::Start(start_path);
    MovePointer(500, 400);
    Inside(window).WebBrowser.SetFocus();
    return window;
  }

  Form1& StartOnSecondPage() {
    Form1& window = BrowserTest::StartOnSecondPage();
    // Waiting until the window is idle means the second page's load has ended before any key is
    // sent.
    EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
    MovePointer(500, 400);
    Inside(window).WebBrowser.SetFocus();
    return window;
  }
};

// One action that goes back and one that goes forward; name becomes the test's suffix through the
// instantiation's name function.
struct HistoryKeys {
  const char* name;
  std::function<void()> back;
  std::function<void()> forward;
};

class KeyboardHistory : public Keyboard, public ::testing::WithParamInterface<HistoryKeys> {};

TEST_P(KeyboardHistory, BackAndForwardWithThePanelSound) {
  Form1& window = StartOnSecondPage();
  // The recording wraps both the key and the wait for the Start title, so the panel sound must
  // come from that navigation.
  const Recording back = RecordSound([&] {
    GetParam().back();
    EXPECT_TRUE(ShowsTitle(window, "Start")) << window.get_title();
  });
  EXPECT_TRUE(back.Heard()) << "the panel sound, as for a click on the chevron";
  // Waiting for idle keeps the forward action from arriving while the back load is still running.
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));

  GetParam().forward();
  EXPECT_TRUE(ShowsTitle(window, "Second")) << window.get_title();
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Second"));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardHistory,
                         ::testing::Values(HistoryKeys{"AltArrows", [] { PressKey("alt+Left"); },
                                                       [] { PressKey("alt+Right"); }},
                                           HistoryKeys{"MouseSideButtons",
                                                       [] {
                                                         // The pointer is put back on the page before each
                                                         // button click, so the click reaches the window that
                                                         // rests under it.
                                                         MovePointer(500, 400);
                                                         ClickButton(8);
                                                       },
                                                       [] {
                                                         MovePointer(500, 400);
                                                         ClickButton(9);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, KeyCommandsAreSilentWithPanelSoundsOff) {
  Form1& window = StartOnSecondPage();
  // With panel sounds off, alt+Left must still go back, but silently.
  app->flags.PanelSoundOn = false;
  const Recording heard = RecordSilence([&] {
    PressKey("alt+Left");
    EXPECT_TRUE(ShowsTitle(window, "Start"));
  });
  EXPECT_FALSE(heard.Heard());
}

TEST_F(Keyboard, F5AndCtrlRReloadFromThePageAndFromTheAddressBox) {
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  // Focus is set again after the load, so F5 is taken from the page. ctrl+r is then pressed from
  // the address entry. Request counts 2 and 3 are the first load plus each reload.
  Inside(window).WebBrowser.SetFocus();
  PressKey("F5");
  EXPECT_TRUE(RunUntil([&] { return server.Requests("/start") == 2; }));
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));

  Inside(window).address_box.cboAddress.get_entry()->grab_focus();
  PressKey("ctrl+r");
  EXPECT_TRUE(RunUntil([&] { return server.Requests("/start") == 3; }));
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
  // The caption follows the load by up to a frame.
  EXPECT_TRUE(ShowsTitle(window, "Start")) << window.get_title();
}

TEST_F(Keyboard, EscapeStopsALoadingPageAndPutsTheAddressBack) {
  server.Add("/slow", TestServer::StillLoading(TestServer::HtmlHead("Slow")));
  Form1& window = Start();
  Gtk::Entry& address = *Inside(window).address_box.cboAddress.get_entry();

  Inside(window).WebBrowser.Navigate(server.Url("/slow"));
  // The timer is switched on by hand, so the test can see Escape turn it off together with the
  // load.
  Inside(window).timTimer.SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "Slow"; }));
  address.grab_focus();
  address.set_text("half typed");
  PressKey("Escape");
  EXPECT_TRUE(RunUntil(
      [&] { return !Inside(window).WebBrowser.Busy() && !Inside(window).timTimer.Enabled(); }));
  EXPECT_EQ(window.get_title(), Caption("Slow"));
  // Escape also drops the half-typed text and puts back the address of the page being loaded.
  EXPECT_EQ(address.get_text(), server.Url("/slow"));
}

TEST_F(Keyboard, AddressKeysSelectTheWholeAddressSoTypingReplacesIt) {
  Form1& window = Start();
  Gtk::Entry& address = *Inside(window).address_box.cboAddress.get_entry();
  // Each shortcut starts from the page's focus and must move focus to the address entry with all
  // its text selected, so typing abc replaces the address. The address is reset after each key, so
  // the next one starts from the same text.
  for (const char* key : {"ctrl+l", "alt+d", "F6"}) {
    SCOPED_TRACE(key);
    Inside(window).WebBrowser.SetFocus();
    ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.Widget().has_focus(); }));
    PressKey(key);
    EXPECT_TRUE(RunUntil([&] { return address.has_focus(); }));
    TypeText("abc");
    EXPECT_TRUE(RunUntil([&] { return address.get_text() == "abc"; })) << address.get_text();
    address.set_text(server.Url("/start"));
  }
  // Keys for editing stay the field's.
  PressKey("ctrl+a");
  // ctrl+a stays the entry's own select-all, so typing x leaves only x.
  TypeText("x");
  EXPECT_EQ(address.get_text(), "x");
}

TEST_F(Keyboard, NewWindowCloseWindowAndHome) {
  Form1& window = StartOnSecondPage();
  PressKey("alt+Home");
  EXPECT_TRUE(ShowsTitle(window, "Start"));
  // Two requests: the first start load and the one that alt+Home made.
  EXPECT_EQ(server.Requests("/start"), 2);

  PressKey("ctrl+n");
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  Form1& second = Window(1);
  EXPECT_TRUE(ShowsTitle(second, "Start"));
  int x = -1, y = -1;
  ASSERT_TRUE(RunUntil([&] { return second.get_mapped(); }));
  // The new window must appear at the screen's top-left corner.
  second.get_window()->get_origin(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  // Raising the second window puts it under the pointer, so ctrl+w reaches it rather than the
  // first window.
  second.present();
  ASSERT_TRUE(RunUntil([&] { return IsOnTop(second); }));
  Inside(second).WebBrowser.SetFocus();
  ASSERT_TRUE(RunUntil([&] { return Inside(second).WebBrowser.Widget().has_focus(); }));
  PressKey("ctrl+w");
  EXPECT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 1; }));
  // Closing one of two windows must not count as the last window closing.
  EXPECT_FALSE(last_window_closed);
}

TEST_F(Keyboard, CtrlPOpensThePrintDialog) {
  ASSERT_FALSE(std::filesystem::exists(kFlatpakMarker)) << "remove " << kFlatpakMarker;
  Form1& window = Start();
  Inside(window).address_box.cboAddress.get_entry()->grab_focus();
  // The check is registered before the key is pressed, so the dialog is inspected as soon as it
  // shows; it must be transient for the browser window.
  WhenShown<Gtk::PrintUnixDialog> print(
      [&](Gtk::PrintUnixDialog& dialog) { EXPECT_EQ(dialog.get_transient_for(), &window); });
  PressKey("ctrl+p");
  EXPECT_TRUE(RunUntil([&] { return print.Shown(); }));
}

TEST_F(Keyboard, ZoomChangesWhatThePageCanShowAndStaysWhileBrowsing) {
  // The page puts innerWidth into its title as w followed by the number, for example w1024, on
  // load and on every resize, so a zoom shows up as a title change.
  const std::string reporter =
      "<script>const report = () => document.title = 'w' + innerWidth;"
      "report(); addEventListener('resize', report);</script>";
  server.AddHtml("/start", "", reporter);
  server.AddHtml("/other", "", reporter);
  Form1& window = Start("");
  Inside(window).WebBrowser.Navigate(server.Url("/start"));
  ASSERT_TRUE(
      RunUntil([&] { return Inside(window).WebBrowser.LocationName().rfind("w", 0) == 0; }));
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  const std::string normal = Inside(window).WebBrowser.LocationName();
  const int normal_width = std::stoi(normal.substr(1));

  Inside(window).WebBrowser.SetFocus();
  PressKey("ctrl+plus");
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() != normal; }));
  // Zooming in enlarges CSS pixels, so the page reports a smaller innerWidth than before.
  EXPECT_LT(std::stoi(Inside(window).WebBrowser.LocationName().substr(1)), normal_width);
  const std::string zoomed = Inside(window).WebBrowser.LocationName();
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
  EXPECT_TRUE(RunUntil([&] { return Inside(window).banner.Label3.Caption() == Caption(zoomed); }))
      << "the zoom level shows elsewhere: " << Inside(window).banner.Label3.Caption();

  Inside(window).WebBrowser.Navigate(server.Url("/other"));
  ASSERT_TRUE(RunUntil([&] { return server.Requests("/other") == 1 && Idle(window); }));
  // The other page must report the same zoomed width, so the zoom level carries across navigation
  // in this window.
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == zoomed; }))
      << "the level stays for the window: " << Inside(window).WebBrowser.LocationName();

  // ctrl+0 must bring back the width that the page first reported.
  PressKey("ctrl+0");
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == normal; }))
      << Inside(window).WebBrowser.LocationName();
}

TEST_F(Keyboard, FindScrollsToAWordFarDownAndSaysWhenThereIsNone) {
  // The scroll listener writes y followed by scrollY into the title. The 300 lines put quasar far
  // below the first screen, so finding it must scroll past 1000 pixels.
  std::string body =
      "<script>addEventListener('scroll', () => document.title = 'y' + scrollY);"
      "</script>";
  for (int i = 0; i < 300; ++i) body += "<p>line " + std::to_string(i) + "</p>";
  body += "<p>quasar</p>";
  server.AddHtml("/start", "Start", body);
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  Inside(window).WebBrowser.SetFocus();

  PressKey("ctrl+f");
  // The word is typed in capitals while the page holds it in lower case, so the search must ignore
  // case.
  TypeText("QUASAR");
  EXPECT_TRUE(RunUntil([&] {
    const std::string title = Inside(window).WebBrowser.LocationName();
    return title.rfind("y", 0) == 0 && std::stoi(title.substr(1)) > 1000;
  })) << Inside(window).WebBrowser.LocationName();

  // The result label must give its one-match text here, give its not-found text for nebula below,
  // and stay mapped.
  EXPECT_TRUE(RunUntil([&] { return Inside(window).find_bar.Result().get_text() == "1 shoda"; }))
      << Inside(window).find_bar.Result().get_text();

  PressKey("ctrl+a");
  TypeText("nebula");
  EXPECT_TRUE(RunUntil([&] { return Inside(window).find_bar.Result().get_text() == "Nenalezeno"; }))
      << Inside(window).find_bar.Result().get_text();
  EXPECT_TRUE(Inside(window).find_bar.Result().get_mapped());

  // Escape hides the find bar and returns focus to the web view.
  PressKey("Escape");
  EXPECT_FALSE(Inside(window).find_bar.Shown());
  EXPECT_TRUE(Inside(window).WebBrowser.Widget().has_focus());
}

TEST_F(Keyboard, TheWindowManagersCloseEndsTheProgramWithItsLastWindow) {
  Form1& window = Start();
  const std::set<int> web_processes = OurWebProcesses();
  ASSERT_FALSE(web_processes.empty());
  // This is a delete request as the window manager sends it, not a click on the close button.
  SendDeleteWindow(window);
  ASSERT_TRUE(RunUntil([&] { return last_window_closed; }));
  EXPECT_TRUE(AppAccess::Windows(*app).empty());
  // EndProgram checks that each web process recorded before the close has gone.
  EXPECT_TRUE(EndProgram(web_processes));
}

}  // namespace
}  // namespace zvr::test
