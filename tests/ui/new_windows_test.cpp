/*
 * Checks the windows that pages open. A target=_blank link opens a second Form1 at the same place;
 * it stays hidden until the engine has taken its view. A storm of window.open calls gives at most
 * one window for a click, and closing the windows one by one ends the program with the last. The
 * NewWindows fixture serves /popup for every test. A page made of one big link or button over the
 * page's top left lets ClickInPage hit it. Window(i) and AppAccess::Windows read the app's open
 * windows in the order they opened.
 */
#include <gtest/gtest.h>

#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

// A page whose top-left area, under the banner, is one big link or button.
constexpr const char* kBigTarget =
    "style='display:block;position:absolute;left:0;top:0;width:600px;height:300px'";

class NewWindows : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    server.AddHtml("/popup", "Popup", "<p>new window</p>");
  }
  // Window point (200, 250) is page point (200, 146) under the 104-row banner, inside kBigTarget's
  // 600 x 300 box at the page's top left.
  static void ClickInPage() { ClickAt(200, 250); }
  // Starts on a page that is one big target=_blank link to the popup, and clicks it.
  void StartAndClickPopupLink() {
    // This replaces the default start page before Start, so the first page loaded is the link.
    server.AddHtml("/start", "Start",
                   std::string("<a target=_blank href=/popup ") + kBigTarget + ">open</a>");
    Start();
    ClickInPage();
  }
};

TEST_F(NewWindows, TargetBlankLinkOpensASecondWindowOverTheFirst) {
  StartAndClickPopupLink();
  // ASSERT, because Window(1) below needs the second window to exist.
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  Form1& second = Window(1);
  ASSERT_TRUE(ShowsTitle(second, "Popup")) << second.get_title();
  EXPECT_EQ(Inside(second).WebBrowser.LocationURL(), server.Url("/popup"));
  EXPECT_TRUE(second.get_mapped());
  int x = -1, y = -1;
  second.get_window()->get_origin(x, y);
  EXPECT_EQ(x, 0);
  // The second window has the same origin as the first, so it covers the first exactly.
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Inside(second).address_box.cboAddress.get_entry()->get_text(), server.Url("/popup"));
  EXPECT_EQ(Window(0).get_title(), Caption("Start"));
}

TEST_F(NewWindows, ANewWindowShowsOnceTheEngineHasTakenItsView) {
  server.AddHtml("/start", "Start",
                 std::string("<a target=_blank href=/popup ") + kBigTarget + ">open</a>");
  Form1& first = Start();
  bool shown_before_handed_over = true;
  // The handler wraps the program's own OpenNewWindow. It samples whether the new window is
  // already visible at the moment its view is handed back to the engine.
  Inside(first).WebBrowser.SetNewWindow2([&] {
    WebKitWebView* view = AppAccess::OpenNewWindow(*app, Inside(first).WebBrowser.Object());
    shown_before_handed_over = AppAccess::Windows(*app).back()->get_visible();
    return view;
  });
  ClickInPage();
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  EXPECT_FALSE(shown_before_handed_over);
  // The window shows later, once the engine reports the view ready to show.
  EXPECT_TRUE(RunUntil([&] { return Window(1).get_mapped(); })) << "the engine's ready-to-show";
}

// A page that calls window.open, many times or once, from a click or on its own, and then
// says so in its title.
struct OpenStormCase {
  const char* name;
  std::string body;
  bool click;
  size_t windows;  // the first one included
};

// One click that makes 50 window.open calls yields one extra window. Open calls from onload or
// during parsing, with no click behind them, yield none.
const OpenStormCase kOpenStormCases[] = {
    {"OneClick",
     std::string("<button onclick='document.title = \"opened\"; for (let i = 0; i < 50; ++i) "
                 "window.open(\"/popup?\" + i)' ") +
         kBigTarget + ">many</button>",
     true, 2},
    {"OnLoad",
     "<script>onload = () => { for (let i = 0; i < 50; ++i) window.open('/popup?' + i);"
     " document.title = 'opened'; }</script>",
     false, 1},
    {"WhileParsing", "<script>window.open('/popup'); document.title = 'opened';</script>", false,
     1},
};

class OpenStorm : public NewWindows, public ::testing::WithParamInterface<OpenStormCase> {};

TEST_P(OpenStorm, OpensOneWindowForAClickAndNoneWithout) {
  server.AddHtml("/storm", "Storm", GetParam().body);
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/storm"));
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() != "Start"; }));
  if (GetParam().click) {
    // The test waits for the page to settle, so the click reaches the button.
    ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
    ClickInPage();
    ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() >= 2; }));
  }
  ASSERT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "opened"; }))
      << "the storm ran";
  // Proves that no more windows come.
  EXPECT_FALSE(RunUntil([&] { return AppAccess::Windows(*app).size() > GetParam().windows; }, 1s));
  EXPECT_EQ(AppAccess::Windows(*app).size(), GetParam().windows);
  // For OneClick at most one request reached /popup; without a click none did.
  EXPECT_LE(server.Requests("/popup"), int(GetParam().windows) - 1);
}

INSTANTIATE_TEST_SUITE_P(NewWindows, OpenStorm, ::testing::ValuesIn(kOpenStormCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewWindows, ClosingOneLeavesTheOtherAndClosingTheLastEndsTheProgram) {
  StartAndClickPopupLink();
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  ASSERT_TRUE(ShowsTitle(Window(1), "Popup"));
  // The pointer is kept to check that the window left over is this same first window, not a new
  // one.
  Form1* first = &Window(0);

  // Both windows sit at (0, 0), so the close button that gets hit belongs to the second window,
  // the one on top.
  ClickAt(layout::kCloseButton);
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 1; }));
  EXPECT_EQ(&Window(0), first);
  // The program keeps running while one window is left.
  EXPECT_FALSE(last_window_closed);
  EXPECT_TRUE(first->get_mapped());

  MovePointer(500, 500);
  ClickAt(layout::kCloseButton);
  EXPECT_TRUE(RunUntil([&] { return last_window_closed; }));
  EXPECT_TRUE(AppAccess::Windows(*app).empty());
}

}  // namespace
}  // namespace zvr::test
