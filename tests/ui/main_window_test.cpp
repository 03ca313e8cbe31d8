/*
 * Checks the main window as the user sees it: where it sits and how large it is, what the load
 * sequence does at start, how the skin is drawn on screen under the pointer, and how stored
 * options set the sound flags. Each test starts the program through the BrowserTest fixture and
 * reads its state through Inside() and the app flags. It drives the program with real pointer
 * moves and waits with RunUntil wherever an effect comes through the event loop. Screen checks
 * compare screenshot pixels with fixed colours or with skin pictures.
 */
#include <gtest/gtest.h>

#include "assets/skin.hpp"
#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

using MainWindow = BrowserTest;

TEST_F(MainWindow, FramelessFixedWindowAtTheTopLeftCorner) {
  Form1& window = Start();
  int x = -1, y = -1;
  window.get_window()->get_origin(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(window.get_window()->get_width(), 1024);
  EXPECT_EQ(window.get_window()->get_height(), 740);
  EXPECT_FALSE(window.get_decorated());
  EXPECT_FALSE(window.get_resizable());
  EXPECT_TRUE(window.get_icon());

  int view_x = -1, view_y = -1;
  Inside(window).WebBrowser.Widget().get_window()->get_origin(view_x, view_y);
  const auto view = Inside(window).WebBrowser.Widget().get_allocation();
  // The page view starts at window row 104, under the banner, and is 633 rows high, so it ends at
  // row 737 of the window's 740. The privacy tests use the same numbers to recognise the normal
  // window after full screen.
  EXPECT_EQ(view.get_y(), 104);
  EXPECT_EQ(view.get_height(), 633);
  const auto box = Inside(window).address_box.cboAddress.get_allocation();
  EXPECT_EQ(box.get_x(), 16);
  EXPECT_EQ(box.get_y(), 77);
  EXPECT_EQ(box.get_width(), 301);
  EXPECT_EQ(box.get_height(), 21);
}

TEST_F(MainWindow, LoadSequenceFillsTheAddressBoxAndRequestsTheStartPage) {
  Form1& window = Start();
  // Exactly one request means the load sequence navigates to the start page once, and
  // StartingAddress holds the URL it used.
  EXPECT_EQ(server.Requests("/start"), 1);
  EXPECT_EQ(Inside(window).StartingAddress, server.Url("/start"));
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Start"));
  EXPECT_FALSE(Inside(window).address_box.SuppressNavigate);
  // timTimer is the busy poll that the load starts. It must switch itself off once the page has
  // loaded, so the test waits for that through the event loop.
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).timTimer.Enabled(); }));
  EXPECT_FALSE(Inside(window).Timer1.Enabled());
  EXPECT_TRUE(app->flags.HoverSoundArmed);
  EXPECT_TRUE(app->flags.PanelSoundOn);
  EXPECT_TRUE(app->flags.GateSoundOn);
}

TEST_F(MainWindow, EmptyStartAddressLeavesTheBoxAndViewAlone) {
  // An empty start address: the box keeps its initial text, no poll starts and the view gets no
  // location.
  Form1& window = Start("");
  EXPECT_EQ(Inside(window).address_box.cboAddress.get_entry()->get_text(), "Combo1");
  EXPECT_FALSE(Inside(window).timTimer.Enabled());
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), "");
}

// What the screen shows at a window pixel, compared with the skin picture drawn there.
using SkinOnScreen = BrowserTest;

TEST_F(SkinOnScreen, WindowButtonsTurnYellowUnderThePointer) {
  Start();
  // The pointer goes away from both buttons first, so both start drawn in gray.
  MovePointer(500, 500);
  auto shot = Screenshot(0, 0, 1024, 104);
  const Rgb gray{192, 192, 192}, yellow{255, 255, 0};
  // Cross from (3,3) to (12,12) and (3,12) to (12,3), bar in row 12, from 3 to 12.
  for (int i = 3; i <= 12; ++i) {
    // The screenshot starts at (0, 0), so its pixels are window pixels. For i = 3 the three checks
    // read (1011,3), (1011,12) and (993,12): the close button's cross sits at x offset 1008 and
    // the other button's bar at offset 990.
    EXPECT_EQ(PixelAt(shot, 1008 + i, i), gray);
    EXPECT_EQ(PixelAt(shot, 1008 + i, 15 - i), gray);
    EXPECT_EQ(PixelAt(shot, 990 + i, 12), gray);
  }
  // Pixels just outside the shapes are not gray, which shows the gray above is the drawn sign and
  // not a gray block.
  EXPECT_NE(PixelAt(shot, 1008 + 2, 2), gray);
  EXPECT_NE(PixelAt(shot, 990 + 3, 11), gray);

  MovePointer(1015, 10);
  // The redraw follows the crossing event, so the test polls the live screen until the cross turns
  // yellow.
  EXPECT_TRUE(RunUntil([] { return ScreenPixel(1011, 3) == Rgb{255, 255, 0}; }));
  shot = Screenshot(0, 0, 1024, 16);
  EXPECT_EQ(PixelAt(shot, 1008 + 12, 3), yellow);
  EXPECT_EQ(PixelAt(shot, 990 + 3, 12), gray) << "only the hovered button changes";

  MovePointer(997, 10);
  // Moving onto the bar button turns it yellow, and the close button, which the pointer has just
  // left, must go back to gray.
  EXPECT_TRUE(RunUntil([] { return ScreenPixel(993, 12) == Rgb{255, 255, 0}; }));
  EXPECT_TRUE(RunUntil([] {
    return ScreenPixel(1011, 3) == Rgb{192, 192, 192};
  })) << "the close button is gray again once the pointer has left it";
}

TEST_F(SkinOnScreen, ChevronLightsOnlyWhileHovered) {
  Form1& window = Start();
  auto banner = SkinPicture("banner.png");
  auto lit = SkinPicture("highlight_back.png");
  // The fields are left, top, width and height. The chevron covers x 797..815 and y 17..31, so
  // (805, 25) lies inside it and (805, 60) lies below it.
  const forms::Rect chevron{797, 17, 19, 15};
  MovePointer(500, 500);
  EXPECT_TRUE(RunUntil([&] { return ScreenShows(banner, chevron); }));

  MovePointer(805, 25);
  EXPECT_TRUE(RunUntil([&] { return Inside(window).banner.Image8.Visible(); }));
  EXPECT_TRUE(RunUntil([&] { return ScreenShows(lit, chevron, layout::kPanelOverlay.left); }));
  // Timer1 is the hover tracker; it runs while something is highlighted, and the end of this test
  // shows it stopping.
  EXPECT_TRUE(Inside(window).Timer1.Enabled());

  MovePointer(805, 60);
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Image8.Visible(); }));
  EXPECT_TRUE(RunUntil([&] { return ScreenShows(banner, chevron); }));
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).Timer1.Enabled(); }))
      << "the tracker stops once nothing is hovered";
}

TEST_F(MainWindow, QuickLinksUnderlineWhileHovered) {
  Form1& window = Start();
  // (590, 12) falls on Label1 and (590, 28) on Label2. Moving from one to the other must move the
  // underline, and must never leave both set.
  MovePointer(590, 12);
  EXPECT_TRUE(RunUntil([&] { return Inside(window).banner.Label1.FontUnderline(); }));
  EXPECT_FALSE(Inside(window).banner.Label2.FontUnderline());
  MovePointer(590, 28);
  EXPECT_TRUE(RunUntil([&] { return Inside(window).banner.Label2.FontUnderline(); }));
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Label1.FontUnderline(); }));
}

TEST_F(MainWindow, RefreshToolTipFollowsTheViewOnEntry) {
  Form1& window = Start();
  // There is no tooltip before the pointer has entered the refresh image; the tooltip is set on
  // entry.
  EXPECT_EQ(Inside(window).banner.Image15.ToolTipText(), "");
  MovePointer(895, 15);
  EXPECT_TRUE(
      RunUntil([&] { return Inside(window).banner.Image15.ToolTipText() == "Aktualizovat"; }));
}

// Each case starts the program on its own settings file.
struct StoredOptionsCase {
  const char* name;
  const char* file;
  bool panel_on, gate_on;
};

// s1 drives PanelSoundOn and s2 drives GateSoundOn. In these cases only a literal 0 under
// [Options] turns a flag off. The values 2 and -1, text, an empty value and a missing key all
// leave it on. A byte order mark before the header, or a file with no readable section, leaves
// both on.
const StoredOptionsCase kStoredOptionsCases[] = {
    {"BothOff", "[Options]\ns1=0\ns2=0\n", false, false},
    {"PanelOffGateMissing", "[Options]\ns1=0\n", false, true},
    {"TwoAndMinusOne", "[Options]\ns1=2\ns2=-1\n", true, true},
    {"NotANumberAndEmpty", "[Options]\ns1=abc\ns2=\n", true, true},
    {"ByteOrderMark", "\xEF\xBB\xBF[Options]\ns1=0\ns2=0\n", true, true},
    {"Junk", "\x01\x02junk", true, true},
};

class StoredOptions : public BrowserTest,
                      public ::testing::WithParamInterface<StoredOptionsCase> {};

TEST_P(StoredOptions, SetTheSoundFlagsAndBadOnesMeanOn) {
  // The file is written before Start, because the flags are expected to be set as soon as the
  // program has started.
  WriteSettings(GetParam().file);
  Start();
  EXPECT_EQ(app->flags.PanelSoundOn, GetParam().panel_on);
  EXPECT_EQ(app->flags.GateSoundOn, GetParam().gate_on);
  // The file is compared byte for byte, bad content included: starting must leave it exactly as it
  // was written.
  EXPECT_EQ(ReadFile(SettingsPath()), GetParam().file) << "starting never rewrites the options";
}

// Each case is named by its name field, giving test names such as
// MainWindow/StoredOptions.SetTheSoundFlagsAndBadOnesMeanOn/BothOff.
INSTANTIATE_TEST_SUITE_P(MainWindow, StoredOptions, ::testing::ValuesIn(kStoredOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvr::test
