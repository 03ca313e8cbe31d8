/*
 * Loads pages built to upset the program: a title of five million characters, a title with line
 * breaks, controls and direction overrides, a script that never returns, and alerts without end.
 * It checks that the caption and banner stay readable and that the panel and close button still
 * answer. HasControlOrOverride is the shared test for characters that must never reach a caption.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "core/main_window/form1_layout.hpp"
#include "core/navigation/title_text.hpp"
#include "main_window/form1.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

using HostilePages = BrowserTest;

// Walks the UTF-8 text one code point at a time and returns true for C0 controls, DEL, and U+202A
// to U+202E, the bidirectional embedding and override marks.
bool HasControlOrOverride(const std::string& text) {
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c < 0x20 || c == 0x7F || (c >= 0x202A && c <= 0x202E)) return true;
  }
  return false;
}

TEST_F(HostilePages, AHugeTitleIsCutAndBrowsingGoesOn) {
  server.AddHtml("/huge", std::string(5 * 1024 * 1024, 'T'), "<p>huge</p>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/huge"));
  const std::string cut = Caption(std::string(kMaxTitleChars, 'T') + "…");
  // Cutting so long a title may take a while, hence the 30-second limit; the failure message
  // prints only the first 40 bytes and the size.
  EXPECT_TRUE(RunUntil([&] { return window.get_title() == cut; }, 30s))
      << window.get_title().substr(0, 40) << "... (" << window.get_title().size() << " bytes)";
  EXPECT_TRUE(RunUntil([&] { return Inside(window).banner.Label3.Caption() == cut; }));

  Inside(window).WebBrowser.Navigate(server.Url("/start"));
  EXPECT_TRUE(ShowsTitle(window, "Start"));
}

TEST_F(HostilePages, LineBreaksControlsAndOverridesNeverReachTheCaption) {
  server.AddHtml("/odd", "",
                 "<script>document.title = 'one\\ntwo\\u0007three\\u202eruof\\u2028five';"
                 "</script>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/odd"));
  // five is the last word of the title, so seeing it means the whole title has been applied.
  ASSERT_TRUE(RunUntil([&] { return window.get_title().find("five") != std::string::npos; }))
      << window.get_title();
  EXPECT_FALSE(HasControlOrOverride(window.get_title())) << window.get_title();
  EXPECT_FALSE(HasControlOrOverride(Inside(window).banner.Label3.Caption()));
  // The override mark is removed, but the text after it stays.
  EXPECT_NE(window.get_title().find("ruof"), std::string::npos) << window.get_title();
}

// A page whose script never returns: everything of ours runs in this process and must not wait
// for the page.
TEST_F(HostilePages, ABusyPageLeavesTheBannerAlive) {
  server.AddHtml("/busy", "Busy", kEndlessLoopAfterLoad);
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/busy"));
  ASSERT_TRUE(ShowsTitle(window, "Busy"));
  ASSERT_TRUE(RunUntil([&] { return server.Requests("/looping") == 1; })) << "the loop began";

  // The hover images and the panel sound are driven while the page's script is still spinning.
  PointAt(layout::kForwardHotspot);
  EXPECT_TRUE(RunUntil([&] { return Inside(window).banner.Image9.Visible(); }));
  const auto heard = RecordSound(WanderOverBack);
  EXPECT_TRUE(heard.Heard()) << "the panel sound on entering Back";
  EXPECT_TRUE(Inside(window).banner.Image8.Visible());
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Image9.Visible(); }));
  ParkPointer();
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Image8.Visible(); }));
}

TEST_F(HostilePages, TheCloseButtonEndsAPageThatAlertsForever) {
  server.AddHtml(
      "/alerts", "Alerts",
      "<script>onload = () => fetch('/alerting').then(() => { for (;;) alert('!'); });</script>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/alerts"));
  ASSERT_TRUE(ShowsTitle(window, "Alerts"));
  ASSERT_TRUE(RunUntil([&] { return server.Requests("/alerting") == 1; })) << "the alerts began";

  // Closing must end the window even while the page keeps raising alerts.
  ClickAt(layout::kCloseButton);
  EXPECT_TRUE(RunUntil([&] { return last_window_closed; }));
  EXPECT_TRUE(AppAccess::Windows(*app).empty());
}

}  // namespace
}  // namespace zvr::test
