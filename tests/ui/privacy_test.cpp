/*
 * Checks how the engine and the window protect the user. Third-party cookies are refused. A page
 * may take the whole screen only from a click, and the hint, Escape and typing keys each bring the
 * window back. A sign shows when the web process runs without the bubblewrap sandbox, and the
 * bubblewrap check itself is tested. Bursts of page titles are coalesced while the window stays
 * responsive. Pages come from local TestServer instances and report what happened through their
 * title, which the tests read back through LocationName. Screen checks compare screenshot pixels
 * with the skin's colours.
 */
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/skin.hpp"
#include "core/main_window/form1_layout.hpp"
#include "core/main_window/safety_texts.hpp"
#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"
#include "webview/web_engine.hpp"

namespace zvr::test {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using Privacy = BrowserTest;

// A page of a second site (127.0.0.2) sets cookies from a frame in the first site's page: the
// engine keeps none of them, while the same site's own cookies work as usual.
TEST_F(Privacy, ThirdPartyCookiesAreRefused) {
  TestServer other("", "127.0.0.2");
  TestServer::Page third;
  third.body = "<script>document.cookie = 'thirdjs=1; max-age=3600'</script>third";
  // The frame tries two ways of setting a cookie, a Set-Cookie header and a script. Both cookie
  // names start with "third", which the check below looks for.
  third.headers = {{"Set-Cookie", "third=1; Max-Age=3600; Path=/"}};
  other.Add("/set-third", third);
  TestServer::Page first;
  first.body = "<!DOCTYPE html><title>first</title>first";
  first.headers = {{"Set-Cookie", "first=1; Max-Age=3600; Path=/"}};
  other.Add("/set-first", first);
  other.AddHtml("/check", "checked");
  other.AddHtml("/check-framed", "framed");
  server.AddHtml("/embed", "embedding",
                 "<iframe src='" + other.Url("/set-third") +
                     "' onload=\"document.title = 'embedded'\"></iframe>");
  server.AddHtml("/embed-check", "embedding",
                 "<iframe src='" + other.Url("/check-framed") +
                     "' onload=\"document.title = 'embedded check'\"></iframe>");
  Form1& window = Start();
  // The shared web context's website data manager must have tracking prevention enabled.
  EXPECT_TRUE(webkit_website_data_manager_get_itp_enabled(
      webkit_web_context_get_website_data_manager(app->engine.Context())));

  // visit navigates and waits for the given title, which the page sets once it has loaded; a
  // failure shows the URL and the title it reached.
  const auto visit = [&](const std::string& url, const std::string& title) {
    Inside(window).WebBrowser.Navigate(url);
    EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == title; }))
        << url << ": " << Inside(window).WebBrowser.LocationName();
  };
  visit(server.Url("/embed"), "embedded");
  // One request proves the frame loaded, so a missing cookie below means the cookie was refused,
  // not that the load never happened.
  ASSERT_EQ(other.Requests("/set-third"), 1);
  visit(other.Url("/set-first"), "first");
  visit(other.Url("/check"), "checked");
  // LastCookies gives the cookies sent with the latest request to /check, as one string.
  const std::string sent = other.LastCookies("/check");
  EXPECT_TRUE(Contains(sent, "first=1")) << "the site's own cookie comes back: " << sent;
  EXPECT_FALSE(Contains(sent, "third")) << "set while the site was a frame of another: " << sent;

  // Nor does the site get its own cookies back while it is a frame of another site.
  visit(server.Url("/embed-check"), "embedded check");
  ASSERT_EQ(other.Requests("/check-framed"), 1);
  // The result is empty: inside another site's frame, even the site's own first=1 is not sent.
  EXPECT_EQ(other.LastCookies("/check-framed"), "");
}

// The page takes the whole screen only from a click, like a video's full-screen button.
class FullScreen : public BrowserTest {
 protected:
  // The page counts full-screen changes in its title: entering gives "full 1" and leaving gives
  // "normal 2". A press while in full screen reports its clientY, and "ready" appears after the
  // first frame.
  static constexpr const char* kPage = R"(<!DOCTYPE html><html><head><title>page</title></head>
<body style='margin:0'><button id='go' style='width:100%;height:600px'>full screen</button>
<script>
  let changes = 0;
  document.onfullscreenchange = () => {
    ++changes;
    document.title = (document.fullscreenElement ? 'full ' : 'normal ') + changes;
  };
  document.onfullscreenerror = () => document.title = 'refused';
  go.onclick = () => document.fullscreenElement || document.documentElement.requestFullscreen();
  document.onmousedown = e => {
    if (document.fullscreenElement) document.title = 'pressed at ' + e.clientY;
  };
  requestAnimationFrame(() => document.title = 'ready');
</script>)";

  // This is the normal window's geometry: (0, 0), 1024 x 740, with the page at row 104 and 633
  // rows high, as checked in the main window tests.
  static bool WindowIsNormal(Form1& window) {
    int x = -1, y = -1;
    window.get_window()->get_origin(x, y);
    const auto view = Inside(window).WebBrowser.Widget().get_allocation();
    return x == 0 && y == 0 && window.get_window()->get_width() == 1024 &&
           window.get_window()->get_height() == 740 && view.get_y() == 104 &&
           view.get_height() == 633;
  }

  // The page (with `more` added) at /video, then given the whole screen by a click on its button.
  void ServeVideo(const std::string& more = "") {
    TestServer::Page page;
    page.body = std::string(kPage) + more;
    server.Add("/video", page);
  }
  void EnterFullScreen(Form1& window) {
    Inside(window).WebBrowser.Navigate(server.Url("/video"));
    ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "ready"; }));
    // Window row 400 is page row 296, inside the 600-row-high button, so this click is the gesture
    // the page needs.
    ClickAt(500, 400);
    ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "full 1"; }));
  }

  // Back at (0, 0), 1024 x 740, frameless, the page under the banner, which shows again.
  static void ExpectNormalWindow(Form1& window) {
    // The check is polled, because the window gets back to its size over several events.
    EXPECT_TRUE(RunUntil([&] { return WindowIsNormal(window); }));
    EXPECT_FALSE(Inside(window).FullScreen());
    EXPECT_FALSE(window.get_decorated());
    EXPECT_TRUE(Inside(window).address_box.cboAddress.get_visible());
    EXPECT_FALSE(Inside(window).full_screen_hint.Shown());
    const auto banner = SkinPicture("banner.png");
    EXPECT_TRUE(RunUntil([&] {
      // This is a patch of the banner, which is drawn again once full screen ends.
      return ScreenShows(banner, {650, 60, 20, 20});
    })) << "the banner is on the screen again";
  }
};

struct FullScreenCase {
  const char* name;
  bool page_still_loading;  // Escape would stop the load if it did not leave full screen first
};

class FullScreenEscape : public FullScreen, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenEscape, ShowsTheHintAndEscapeLeavesIt) {
  if (GetParam().page_still_loading) {
    // StillLoading keeps the response open, so the page runs its script while its load is still
    // busy.
    server.Add("/video", TestServer::StillLoading(kPage));
  } else {
    ServeVideo();
  }
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/video"));
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "ready"; }));
  ASSERT_EQ(Inside(window).WebBrowser.Busy(), GetParam().page_still_loading);

  ClickAt(500, 400);
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "full 1"; }))
      << Inside(window).WebBrowser.LocationName();
  EXPECT_TRUE(Inside(window).FullScreen());
  // While in full screen, the window grows to the screen height of 768.
  EXPECT_TRUE(RunUntil([&] { return window.get_window()->get_height() == 768; }))
      << "the page has the whole screen";
  EXPECT_FALSE(Inside(window).banner.get_visible());
  EXPECT_TRUE(Inside(window).full_screen_hint.Shown());
  EXPECT_EQ(Inside(window).full_screen_hint.Text().get_text(), kFullScreenHint);
  // On the screen, over the page: the hint's dark background, inside its amber frame.
  ASSERT_TRUE(RunUntil(
      [&] { return Inside(window).full_screen_hint.Widget().get_allocated_width() > 100; }));
  const auto hint = Inside(window).full_screen_hint.Widget().get_allocation();
  EXPECT_LT(hint.get_y(), 40);
  // The hint is centred within 2 pixels of x = 512, the middle of the 1024-wide screen.
  EXPECT_NEAR(hint.get_x() + hint.get_width() / 2, 512, 2) << "centred";
  EXPECT_TRUE(RunUntil([&] {
    auto shot = Screenshot(hint.get_x(), hint.get_y(), hint.get_width(), hint.get_height());
    // (3, 3) lies inside the hint on its dark background, and (0, 3) lies on its left edge, the
    // amber frame.
    return PixelAt(shot, 3, 3) == Rgb{11, 16, 32} && PixelAt(shot, 0, 3) == Rgb{255, 156, 42};
  })) << "the hint shows above the web view";

  MovePointer(500, 400);
  PressKey("Escape");
  // The change counter reaching 2 shows the page learned that it left full screen.
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "normal 2"; }))
      << Inside(window).WebBrowser.LocationName();
  ExpectNormalWindow(window);
  // Escape left full screen without stopping the slow page's load.
  EXPECT_EQ(Inside(window).WebBrowser.Busy(), GetParam().page_still_loading) << "the load goes on";
}

INSTANTIATE_TEST_SUITE_P(Pages, FullScreenEscape,
                         ::testing::Values(FullScreenCase{"LoadedPage", false},
                                           FullScreenCase{"PageStillLoading", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreen, TheHintGoesAfterAFewSecondsAndAPageWithoutAClickGetsNone) {
  TestServer::Page page;
  page.body = kPage;
  server.Add("/video", page);
  // /pushy asks for full screen from onload, with no click behind it, and titles itself "refused"
  // when the request fails.
  server.AddHtml("/pushy", "pushy",
                 "<script>document.onfullscreenerror = () => document.title = 'refused';"
                 "onload = () => document.documentElement.requestFullscreen();</script>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/pushy"));
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "refused"; }))
      << Inside(window).WebBrowser.LocationName();
  ExpectNormalWindow(window);

  Inside(window).WebBrowser.Navigate(server.Url("/video"));
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "ready"; }));
  ClickAt(500, 400);
  ASSERT_TRUE(RunUntil([&] { return Inside(window).full_screen_hint.Shown(); }));
  ASSERT_TRUE(RunUntil(
      [&] { return Inside(window).full_screen_hint.Widget().get_allocated_width() > 100; }));
  // A click on the hint is the page's.
  const auto hint = Inside(window).full_screen_hint.Widget().get_allocation();
  // The click lands in the middle of the hint. In full screen the page starts at the window's top
  // row, so its clientY equals the window row.
  ClickAt(hint.get_x() + hint.get_width() / 2, hint.get_y() + hint.get_height() / 2);
  EXPECT_TRUE(RunUntil([&] {
    return Inside(window).WebBrowser.LocationName() ==
           "pressed at " + std::to_string(hint.get_y() + hint.get_height() / 2);
  })) << Inside(window).WebBrowser.LocationName();
  // The hint hides by itself within 10 s, while the page keeps the screen.
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).full_screen_hint.Shown(); }, 10s));
  EXPECT_TRUE(Inside(window).FullScreen()) << "the page keeps the screen";
  // The page leaves by itself (its own button, say): the window is back too.
  webkit_web_view_evaluate_javascript(Inside(window).WebBrowser.Object(),
                                      "document.exitFullscreen()", -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "normal 2"; }));
  ExpectNormalWindow(window);
}

TEST_F(FullScreen, EscapeBringsTheWindowBackWhileThePageIsStuck) {
  // Once full screen, the page stops answering for a while.
  ServeVideo(R"(<script>
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement) return;
      // The server sees /stuck as the page stops answering.
      fetch('/stuck').then(() => { for (const end = Date.now() + 5000; Date.now() < end;) {} });
    });</script>)");
  Form1& window = Start();
  ASSERT_NO_FATAL_FAILURE(EnterFullScreen(window));
  // Once /stuck has been requested, the page loops for 5 s without answering, so the Escape below
  // gets no reply from it.
  ASSERT_TRUE(RunUntil([&] { return server.Requests("/stuck") == 1; })) << "the page is stuck";

  MovePointer(500, 400);
  PressKey("Escape");
  ExpectNormalWindow(window);
  // The window is already normal while the title still reads "full 1": the window left full screen
  // without waiting for the page's reply.
  EXPECT_EQ(Inside(window).WebBrowser.LocationName(), "full 1") << "the page has not answered yet";
  // Once it answers, it learns that it has left full screen.
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "normal 2"; }));
  ExpectNormalWindow(window);
}

// Keys that type into the address box or the find field, which a full-screen page covers.
struct TypingKeyCase {
  const char* name;
  const char* key;
  // field gives the entry the key should focus, read from the running window.
  std::function<const Gtk::Entry&(Form1&)> field;
};

class FullScreenTypingKeys : public FullScreen,
                             public ::testing::WithParamInterface<TypingKeyCase> {};

TEST_P(FullScreenTypingKeys, BringTheWindowBackAndWhatIsTypedShows) {
  ServeVideo();
  Form1& window = Start();
  ASSERT_NO_FATAL_FAILURE(EnterFullScreen(window));

  // ctrl+l or ctrl+f must first bring the window out of full screen.
  PressKey(GetParam().key);
  ExpectNormalWindow(window);
  const Gtk::Entry& field = GetParam().field(window);
  EXPECT_TRUE(RunUntil([&] { return field.has_focus(); }));
  PressKey("q");
  // The typed key must land in the focused entry.
  EXPECT_TRUE(RunUntil([&] { return field.get_text() == "q"; })) << field.get_text();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FullScreenTypingKeys,
    ::testing::Values(TypingKeyCase{"AddressBox", "ctrl+l",
                                    [](Form1& w) -> const Gtk::Entry& {
                                      return *Inside(w).address_box.cboAddress.get_entry();
                                    }},
                      TypingKeyCase{"FindField", "ctrl+f",
                                    [](Form1& w) -> const Gtk::Entry& {
                                      return Inside(w).find_bar.Field();
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The tooltip GTK shows for the pointer, or "" while none shows.
std::string ShownTooltip() {
  // ShownTooltip searches each mapped toplevel that has the tooltip type hint, depth first with
  // its own stack. It returns the text of the first mapped label it finds.
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_type_hint() != Gdk::WINDOW_TYPE_HINT_TOOLTIP || !window->get_mapped()) {
      continue;
    }
    std::vector<Gtk::Widget*> widgets = {window};
    while (!widgets.empty()) {
      Gtk::Widget* widget = widgets.back();
      widgets.pop_back();
      if (auto* label = dynamic_cast<Gtk::Label*>(widget); label && label->get_mapped()) {
        return label->get_text();
      }
      if (auto* container = dynamic_cast<Gtk::Container*>(widget)) {
        for (Gtk::Widget* child : container->get_children()) widgets.push_back(child);
      }
    }
  }
  return "";
}

TEST_F(Privacy, WithoutTheSandboxTheBannerKeepsSayingSo) {
  AppConfig config = Config();
  // /bin/false exits with failure whatever it is given, so the sandbox check fails and the engine
  // runs without the sandbox.
  config.engine.bubblewrap = "/bin/false";
  // The fixture's app is replaced before any window starts, so the new app uses this config.
  app = std::make_unique<App>(config);
  ASSERT_FALSE(app->engine.SandboxEnabled());
  Form1& window = app->Start();
  ASSERT_TRUE(RunUntil([&] { return window.get_title() == Caption("Start"); }));

  EXPECT_TRUE(Inside(window).banner.imgSandbox.Visible());
  const forms::Rect sign = layout::kSandboxSign;
  EXPECT_TRUE(RunUntil([&] {
    auto shot = Screenshot(sign.left, sign.top, sign.width, sign.height);
    // The check counts pixels of the exact amber colour within the sign's rectangle; 30 or more
    // means the sign is drawn there.
    int amber = 0;
    for (int y = 0; y < sign.height; ++y) {
      for (int x = 0; x < sign.width; ++x) {
        const Rgb p = PixelAt(shot, x, y);
        if (p == Rgb{255, 156, 42}) ++amber;
      }
    }
    return amber >= 30;
  })) << "an amber sign left of the status label";

  PointAt(sign);
  EXPECT_TRUE(RunUntil([] { return !ShownTooltip().empty(); }));
  const std::string tooltip = ShownTooltip();
  // The tooltip is exactly the off text built from the engine's problem string, and that text
  // names the bubblewrap path that failed.
  EXPECT_EQ(tooltip, SandboxOffText(app->engine.SandboxProblem()));
  EXPECT_TRUE(Contains(tooltip, "bez izolace")) << tooltip;
  EXPECT_TRUE(Contains(tooltip, "/bin/false")) << "and why: " << tooltip;
  ParkPointer();

  // Every window says it, for as long as the program runs.
  AppAccess::OpenNewWindow(*app, nullptr);
  Form1& second = Window(1);
  EXPECT_TRUE(Inside(second).banner.imgSandbox.Visible());
  EXPECT_TRUE(Inside(window).banner.imgSandbox.Visible());
}

// Where bubblewrap starts but cannot give the web process what the engine asks for (in some
// containers /proc cannot be mounted), the check at start says so: the engine would fail.
TEST(SandboxCheck, AsksBubblewrapForWhatTheEngineNeeds) {
  TempDir temp;
  struct Refusal {
    const char* option;  // what the engine's bubblewrap is given
    const char* said;
  };
  const Refusal refusals[] = {
      {"--proc", "bwrap: Can't mount proc on /newroot/proc: Operation not permitted"},
      {"--dev", "bwrap: Can't mount devpts on /newroot/dev/pts: Permission denied"},
      {"--unshare-pid", "bwrap: Creating new namespace failed: Operation not permitted"},
      {"--unshare-net", "bwrap: loopback: Failed RTM_NEWADDR: Operation not permitted"},
      {"--unshare-ipc", "bwrap: Creating new namespace failed: Operation not permitted"},
      {"--unshare-uts", "bwrap: Creating new namespace failed: Operation not permitted"},
  };
  const auto fake_bubblewrap = [&](const std::string& refused, const std::string& said) {
    // There is one script per refused option, named after it, in the test's temporary directory.
    const std::string path = temp.Path("bwrap" + refused);
    // The script prints the message on stderr and exits 1 when any argument equals the refused
    // option; otherwise it exits 0.
    WriteFile(path, "#!/bin/sh\nfor a; do [ \"$a\" = " + refused + " ] && { echo \"" + said +
                        "\" >&2; exit 1; }; done\nexit 0\n");
    // The mode lets the owner run the script, so the check can start it.
    g_chmod(path.c_str(), 0700);
    return path;
  };
  // No option the check passes is --unknown, so the script allows everything and no problem is
  // reported.
  EXPECT_EQ(SandboxProblem(fake_bubblewrap("--unknown", "")), "") << "allowing all";
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.option);
    const std::string bubblewrap = fake_bubblewrap(refusal.option, refusal.said);
    // The reported problem is the bubblewrap path, a colon and a space, then the message that
    // bubblewrap printed.
    EXPECT_EQ(SandboxProblem(bubblewrap), bubblewrap + ": " + refusal.said);
  }
}

TEST_F(Privacy, WithTheSandboxNoSignShows) {
  Form1& window = Start();
  // The sign shows exactly when the sandbox is off, and the engine's problem string is printed if
  // the check fails.
  EXPECT_EQ(Inside(window).banner.imgSandbox.Visible(), !app->engine.SandboxEnabled())
      << app->engine.SandboxProblem();
}

struct TitleBurst {
  const char* name;
  const char* script;        // sets the title to T1 ... T10000
  bool reported_one_by_one;  // each title reaches the program, not only the last
};

class TitleBursts : public BrowserTest, public ::testing::WithParamInterface<TitleBurst> {};

TEST_P(TitleBursts, EndWithTheLastTitleAndTheWindowStaysResponsive) {
  // The script runs 50 ms after load, so the page's own "loaded" title comes before the burst.
  server.AddHtml("/burst", "loaded",
                 std::string("<script>onload = () => setTimeout(() => {") + GetParam().script +
                     "}, 50);</script>");
  Form1& window = Start();
  MovePointer(500, 400);
  int reported = 0;
  std::vector<std::string> captions;
  // This counts every title change the view reports, before any coalescing.
  const ScopedConnection counted(
      Inside(window).WebBrowser.TitleChange().connect([&] { ++reported; }));
  // This records each window title actually set, and the status label must already show that title
  // when it is set.
  const ScopedConnection recorded(window.property_title().signal_changed().connect([&] {
    captions.push_back(window.get_title());
    EXPECT_EQ(Inside(window).banner.Label3.Caption(), window.get_title())
        << "the status label first";
  }));

  Inside(window).WebBrowser.Navigate(server.Url("/burst"));
  // The wait allows up to 60 s, because 10000 title changes, one task each, can take a while.
  ASSERT_TRUE(RunUntil([&] { return window.get_title() == Caption("T10000"); }, 60s))
      << window.get_title();
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("T10000"));
  RunFor(100ms);  // for an older title that should never come
  EXPECT_EQ(window.get_title(), Caption("T10000")) << "nothing older comes after the last";
  if (GetParam().reported_one_by_one) {
    // With one task per title, more than 1000 reports must reach the program, yet the window title
    // must change fewer than once per ten of them. For example, 10000 reports allow at most 999
    // captions.
    ASSERT_GT(reported, 1000) << "the engine reported the titles one by one";
    EXPECT_LT(captions.size(), size_t(reported) / 10) << "coalesced: " << reported << " titles";
  }

  // Real keys are still handled at once.
  Inside(window).WebBrowser.SetFocus();
  PressKey("ctrl+l");
  // This is checked right after PressKey, with no RunUntil.
  EXPECT_TRUE(Inside(window).address_box.cboAddress.get_entry()->has_focus());
}

// In a single loop the engine need not report every title, so only the last title is checked
// there.
INSTANTIATE_TEST_SUITE_P(
    Pages, TitleBursts,
    ::testing::Values(
        TitleBurst{"InOneLoop", "for (let i = 1; i <= 10000; ++i) document.title = 'T' + i;",
                   false},
        // A task for each title, so that the engine reports every one of them.
        TitleBurst{"OneTaskEach",
                   "let i = 0; const channel = new MessageChannel();"
                   "channel.port1.onmessage = () => {"
                   "  document.title = 'T' + ++i; if (i < 10000) channel.port2.postMessage(0); };"
                   "channel.port2.postMessage(0);",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvr::test
