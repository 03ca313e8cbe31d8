/*
 * Rebuilds the banner's mouse stacking from layout rectangles in an ItemStack. It checks that
 * TopmostAt returns the last-added visible item under a point, or no item where there is none. A
 * table of points pins each control's edges, and further tests hide and show items.
 * Rect::Overlaps, which redraws rely on, is checked both ways.
 */
#include <gtest/gtest.h>

#include "core/forms/item_stack.hpp"
#include "core/main_window/form1_layout.hpp"

namespace zvr::test {
namespace {

using forms::Item;
using forms::ItemStack;
using Box = Item;

// The banner's stacking, as far as the mouse is concerned.
struct Banner {
  Box image1{"Image1", layout::kBanner};
  Box image8{"Image8", layout::kPanelOverlay}, image9{"Image9", layout::kPanelOverlay};
  Box image3{"Image3", layout::kCloseButton}, image2{"Image2", layout::kCloseButton};
  Box image5{"Image5", layout::kMinimizeButton}, image4{"Image4", layout::kMinimizeButton};
  Box image6{"Image6", layout::kSoundButton}, image7{"Image7", layout::kSoundButton};
  Box label1{"Label1", layout::kLink1};
  Box image13{"Image13", layout::kBackHotspot}, image14{"Image14", layout::kForwardHotspot};
  Box image16{"Image16", layout::kPrintHotspot}, image17{"Image17", layout::kAboutHotspot};
  ItemStack<> stack;

  Banner() {
    // Items are added bottom to top: the banner first, then the two overlays, the window buttons,
    // the link label and the hotspots; in each pair sharing a rectangle, the later one is on top.
    for (Item* item :
         {static_cast<Item*>(&image1), static_cast<Item*>(&image8), static_cast<Item*>(&image9),
          static_cast<Item*>(&image3), static_cast<Item*>(&image2), static_cast<Item*>(&image5),
          static_cast<Item*>(&image4), static_cast<Item*>(&image6), static_cast<Item*>(&image7),
          static_cast<Item*>(&label1), static_cast<Item*>(&image13), static_cast<Item*>(&image14),
          static_cast<Item*>(&image16), static_cast<Item*>(&image17)}) {
      stack.Add(*item);
    }
    // The overlays start hidden, so they take no mouse until a test shows them.
    image8.SetVisible(false);
    image9.SetVisible(false);
  }
  std::string At(int x, int y) const {
    const Item* item = stack.TopmostAt({x, y});
    // An empty name stands for no item under the point.
    return item ? item->Name() : "";
  }
};

TEST(HitTest, TopmostVisibleItemGetsTheMouse) {
  Banner banner;
  // Points sit on or just past edges: 1008 and 1023 hit the close button while 1007 falls to the
  // banner and 1024 hits nothing; y 103 is still banner and 104 is not.
  const struct {
    int x, y;
    const char* expected;
  } cases[] = {
      {1008, 0, "Image2"},  {1023, 15, "Image2"}, {1007, 0, "Image1"},  {1024, 0, ""},
      {990, 5, "Image4"},   {960, 8, "Image7"},   {576, 8, "Label1"},   {696, 20, "Label1"},
      {697, 20, "Image1"},  {795, 16, "Image13"}, {814, 20, "Image13"}, {815, 20, "Image14"},
      {836, 8, "Image14"},  {837, 8, "Image1"},   {955, 51, "Image17"}, {955, 50, "Image16"},
      {940, 51, "Image16"}, {800, 60, "Image1"},  {0, 103, "Image1"},   {0, 104, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(banner.At(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
  }
}

TEST(HitTest, HiddenItemsLetTheMouseThroughAndOverlaysStayBelowHotspots) {
  Banner banner;
  // With Image2 hidden, the mouse falls through to Image3 in the same rectangle.
  banner.image2.SetVisible(false);
  EXPECT_EQ(banner.At(1010, 5), "Image3");
  banner.image8.SetVisible(true);
  // Image8, once shown, lies above the banner but below the hotspots: Back still takes 800,20,
  // while 760,50 lands on the overlay.
  EXPECT_EQ(banner.At(800, 20), "Image13");
  EXPECT_EQ(banner.At(760, 50), "Image8");
  // The window buttons lie inside the overlay's rectangle and stay above it.
  EXPECT_EQ(banner.At(1015, 8), "Image3");
  EXPECT_EQ(banner.At(995, 8), "Image4");
}

// A redraw draws the items whose rectangles share a pixel with the area to draw.
TEST(HitTest, ItemsOverlapARedrawAreaOnlyWhereTheyShareAPixel) {
  using forms::Rect;
  // Around a 10 by 10 item at the origin, areas that only touch an edge or have zero width or
  // height do not overlap, while one shared pixel such as 9,9 does.
  const struct {
    Rect area;
    bool overlaps;
  } cases[] = {
      {{5, 5, 10, 10}, true}, {{2, 2, 2, 2}, true},    {{-5, -5, 6, 6}, true},
      {{9, 9, 1, 1}, true},   {{10, 0, 5, 5}, false},  {{0, 10, 5, 5}, false},
      {{-5, 0, 5, 5}, false}, {{0, -5, 5, 5}, false},  {{3, 3, 0, 4}, false},
      {{3, 3, 4, 0}, false},  {{-20, 3, 60, 2}, true}, {{20, 20, 5, 5}, false},
  };
  const Rect item{0, 0, 10, 10};
  for (const auto& c : cases) {
    EXPECT_EQ(item.Overlaps(c.area), c.overlaps)
        << c.area.left << "," << c.area.top << " " << c.area.width << "x" << c.area.height;
    // Overlaps must agree in both directions, so each case is checked both ways.
    EXPECT_EQ(c.area.Overlaps(item), c.overlaps) << "both ways";
  }
  // The Back hotspot's highlight leaves the window buttons alone.
  EXPECT_FALSE(layout::kBackHotspot.Overlaps(layout::kCloseButton));
  EXPECT_TRUE(layout::kBackHotspot.Overlaps(layout::kBanner));
}

}  // namespace
}  // namespace zvr::test
