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
  static void ClickInPage() { ClickAt(200, 250); }
  // Starts on a page that is one big target=_blank link to the popup, and clicks it.
  void StartAndClickPopupLink() {
    server.AddHtml("/start", "Start",
                   std::string("<a target=_blank href=/popup ") + kBigTarget + ">open</a>");
    Start();
    ClickInPage();
  }
};

TEST_F(NewWindows, TargetBlankLinkOpensASecondWindowOverTheFirst) {
  StartAndClickPopupLink();
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  Form1& second = Window(1);
  ASSERT_TRUE(RunUntil([&] { return second.get_title() == "Popup - Zelvaron Browser"; }))
      << second.get_title();
  EXPECT_EQ(Inside(second).WebBrowser.LocationURL(), server.Url("/popup"));
  EXPECT_TRUE(second.get_mapped());
  int x = -1, y = -1;
  second.get_window()->get_origin(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Inside(second).address_box.cboAddress.get_entry()->get_text(), server.Url("/popup"));
  EXPECT_EQ(Window(0).get_title(), "Start - Zelvaron Browser");
}

TEST_F(NewWindows, ANewWindowShowsOnceTheEngineHasTakenItsView) {
  server.AddHtml("/start", "Start",
                 std::string("<a target=_blank href=/popup ") + kBigTarget + ">open</a>");
  Form1& first = Start();
  bool shown_before_handed_over = true;
  Inside(first).WebBrowser.SetNewWindow2([&] {
    WebKitWebView* view = AppAccess::OpenNewWindow(*app, Inside(first).WebBrowser.Object());
    shown_before_handed_over = AppAccess::Windows(*app).back()->get_visible();
    return view;
  });
  ClickInPage();
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  EXPECT_FALSE(shown_before_handed_over);
  EXPECT_TRUE(RunUntil([&] { return Window(1).get_mapped(); })) << "the engine's ready-to-show";
}

TEST_F(NewWindows, OneClickOpensAtMostOneWindow) {
  server.AddHtml("/start", "Start",
                 std::string("<button onclick='for (let i = 0; i < 20; ++i) "
                             "window.open(\"/popup?\" + i)' ") +
                     kBigTarget + ">many</button>");
  Start();
  ClickInPage();
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() >= 2; }));
  RunFor(500ms);
  EXPECT_EQ(AppAccess::Windows(*app).size(), 2u);
}

TEST_F(NewWindows, ScriptsCannotOpenWindowsWithoutAClick) {
  server.AddHtml("/start", "Start", "<script>window.open('/popup')</script>");
  Start();
  RunFor(500ms);
  EXPECT_EQ(AppAccess::Windows(*app).size(), 1u);
}

TEST_F(NewWindows, ClosingOneLeavesTheOtherAndClosingTheLastEndsTheProgram) {
  StartAndClickPopupLink();
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 2; }));
  ASSERT_TRUE(RunUntil([&] { return Window(1).get_title() == "Popup - Zelvaron Browser"; }));
  Form1* first = &Window(0);

  ClickAt(layout::kCloseButton);
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 1; }));
  EXPECT_EQ(&Window(0), first);
  EXPECT_FALSE(last_window_closed);
  EXPECT_TRUE(first->get_mapped());

  MovePointer(500, 500);
  ClickAt(layout::kCloseButton);
  EXPECT_TRUE(RunUntil([&] { return last_window_closed; }));
  EXPECT_TRUE(AppAccess::Windows(*app).empty());
}

}  // namespace
}  // namespace zvr::test
