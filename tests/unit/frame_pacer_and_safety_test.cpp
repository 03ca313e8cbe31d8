/*
 * Tests FramePacer, which lets out at most one update per frame. Ask returns the wait before the
 * next update or nothing when one is already due, Due tells whether one is pending, and WentOut
 * records when one was sent. The safety tests check the sandbox sign's Czech text and that its
 * rectangle sits on the banner beside the status without covering any control.
 */
#include <gtest/gtest.h>

#include "core/main_window/form1_layout.hpp"
#include "core/main_window/frame_pacer.hpp"
#include "core/main_window/safety_texts.hpp"

namespace zvr::test {
namespace {

using std::chrono::microseconds;
using namespace std::chrono_literals;

TEST(FramePacer, ABurstGoesOutOnceAFrameAndTheLastAskIsNeverDropped) {
  FramePacer pacer;
  // With no earlier frame to wait for, the first Ask returns zero and leaves an update due.
  EXPECT_EQ(pacer.Ask(1s), 0us) << "the first update waits for nothing";
  EXPECT_TRUE(pacer.Due());
  for (int i = 0; i < 1000; ++i) {
    // While one is due, later asks in the burst get no wait of their own and join the pending
    // update.
    EXPECT_FALSE(pacer.Ask(1s + microseconds(i))) << "one is due already";
  }
  pacer.WentOut(1s + 2ms);
  EXPECT_FALSE(pacer.Due());

  // Within the frame after the last one: the rest of that frame.
  EXPECT_EQ(pacer.Ask(1s + 7ms), FramePacer::kFrame - 5ms);
  EXPECT_TRUE(pacer.Due()) << "asked for after the last one went out: the newest is due";
  pacer.WentOut(1s + 2ms + FramePacer::kFrame);

  // A frame or more later: at once again.
  EXPECT_EQ(pacer.Ask(2s), 0us);
}

TEST(FramePacer, AnUpdateWrittenDirectlyCountsAsTheFramesOne) {
  FramePacer pacer;
  pacer.WentOut(5s);
  EXPECT_FALSE(pacer.Due());
  EXPECT_EQ(pacer.Ask(5s + 1ms), FramePacer::kFrame - 1ms);
  pacer.WentOut(5s + 3ms);  // e.g. the load finished and wrote the caption itself
  // WentOut clears the pending update even when it was written directly, so asking a full frame
  // later waits for nothing.
  EXPECT_FALSE(pacer.Due()) << "nothing is left to go out";
  EXPECT_EQ(pacer.Ask(5s + 3ms + FramePacer::kFrame), 0us);
}

TEST(SafetyTexts, TheSandboxSignSaysWhyInCzechAndOnlyWhenItIsOff) {
  EXPECT_EQ(SandboxOffText(""), "");
  const std::string text = SandboxOffText("/usr/bin/bwrap: Operation not permitted");
  EXPECT_EQ(text.rfind("Webové stránky běží bez izolace", 0), 0u) << text;
  EXPECT_NE(text.find("/usr/bin/bwrap: Operation not permitted"), std::string::npos) << text;
  EXPECT_STREQ(kFullScreenHint, "Celou obrazovku ukončíte klávesou Esc");
}

TEST(SafetyTexts, TheSandboxSignCoversNoControlOfTheBanner) {
  using namespace layout;
  // Two rectangles overlap when each starts before the other ends on both axes; touching edges do
  // not count.
  const auto overlap = [](forms::Rect a, forms::Rect b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (const forms::Rect control :
       {kBackHotspot, kForwardHotspot, kRefreshHotspot, kPrintHotspot, kAboutHotspot, kSoundButton,
        kMinimizeButton, kCloseButton, kLink1, kLink2, kStatus, kAddressBox, kWebView, kFindField,
        kFindResult, kZoomLevel}) {
    EXPECT_FALSE(overlap(kSandboxSign, control)) << control.left << "," << control.top;
  }
  EXPECT_TRUE(overlap(kSandboxSign, kBanner)) << "on the banner";
  // The sign ends at most 4 pixels before the status begins; the overlap loop above already rules
  // out a negative gap.
  EXPECT_LE(kStatus.left - (kSandboxSign.left + kSandboxSign.width), 4) << "next to the status";
}

}  // namespace
}  // namespace zvr::test
