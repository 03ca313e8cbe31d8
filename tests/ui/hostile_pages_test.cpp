#include <glib.h>
#include <gtest/gtest.h>

#include "core/navigation/title_text.hpp"
#include "main_window/form1.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

using HostilePages = BrowserTest;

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
  window.WebBrowser.Navigate(server.Url("/huge"));
  const std::string cut = std::string(kMaxTitleChars, 'T') + "… - Zelvaron Browser";
  EXPECT_TRUE(RunUntil([&] { return window.get_title() == cut; }, 30s))
      << window.get_title().substr(0, 40) << "... (" << window.get_title().size() << " bytes)";
  EXPECT_TRUE(RunUntil([&] { return window.banner.Label3.Caption() == cut; }));

  window.WebBrowser.Navigate(server.Url("/start"));
  EXPECT_TRUE(RunUntil([&] { return window.get_title() == "Start - Zelvaron Browser"; }));
}

TEST_F(HostilePages, LineBreaksControlsAndOverridesNeverReachTheCaption) {
  server.AddHtml("/odd", "",
                 "<script>document.title = 'one\\ntwo\\u0007three\\u202eruof\\u2028five';"
                 "</script>");
  Form1& window = Start();
  window.WebBrowser.Navigate(server.Url("/odd"));
  ASSERT_TRUE(RunUntil([&] { return window.get_title().find("five") != std::string::npos; }))
      << window.get_title();
  EXPECT_FALSE(HasControlOrOverride(window.get_title())) << window.get_title();
  EXPECT_FALSE(HasControlOrOverride(window.banner.Label3.Caption()));
  EXPECT_NE(window.get_title().find("ruof"), std::string::npos) << window.get_title();
}

}  // namespace
}  // namespace zvr::test
