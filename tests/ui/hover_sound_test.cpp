#include <gtest/gtest.h>

#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

using HoverSound = BrowserTest;

TEST_F(HoverSound, EntryPlaysThePanelSoundOnceAndAgainAfterLeaving) {
  Start();
  const auto once = RecordSound(WanderOverBack);
  ASSERT_TRUE(once.Heard());
  // The panel sound lasts about 0.2 s; moves that restarted it would keep it going.
  EXPECT_LT(once.sound_seconds, 0.4);

  const auto again = RecordSound([&] {
    MovePointer(805, 80);
    EXPECT_TRUE(RunUntil([&] { return app->flags.HoverSoundArmed; }));
    WanderOverBack();
  });
  EXPECT_TRUE(again.Heard()) << "leaving re-arms the sound";
  EXPECT_LT(again.sound_seconds, 0.4);
}

TEST_F(HoverSound, WindowButtonsAndLinksAreSilent) {
  Start();
  const auto heard = RecordSilence([] {
    MovePointer(1015, 8);
    MovePointer(997, 8);
    MovePointer(590, 12);
    MovePointer(590, 28);
  });
  EXPECT_FALSE(heard.Heard());
}

TEST_F(HoverSound, PanelSoundOffMeansSilenceButStillRearms) {
  Form1& window = Start();
  app->flags.PanelSoundOn = false;
  EXPECT_FALSE(RecordSilence(WanderOverBack).Heard());
  EXPECT_TRUE(Inside(window).banner.Image8.Visible());
  MovePointer(805, 80);
  EXPECT_TRUE(RunUntil([&] { return app->flags.HoverSoundArmed; }));
  app->flags.PanelSoundOn = true;
  EXPECT_TRUE(RecordSound(WanderOverBack).Heard());
}

// Whether the sound libraries' plugins or the sound server's client are in this process.
bool SoundLibrariesLoaded() {
  const std::string maps = ReadFile("/proc/self/maps");
  return maps.find("/gstreamer-1.0/") != std::string::npos ||
         maps.find("libpulse") != std::string::npos;
}

TEST_F(HoverSound, BothOffNeverStartsTheSoundLibraries) {
  if (SoundLibrariesLoaded()) GTEST_SKIP() << "an earlier test in this process loaded them";
  WriteSettings("[Options]\ns1=0\ns2=0\n");
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  WanderOverBack();
  ClickAt(layout::kRefreshHotspot);
  ASSERT_TRUE(RunUntil([&] { return server.Requests("/start") == 2 && Idle(window); }));
  // For the libraries that should never load: with a sound on, the player would be made in an
  // idle turn after the load.
  RunFor(500ms);
  EXPECT_FALSE(SoundLibrariesLoaded());
  app->flags.PanelSoundOn = true;
  ParkPointer();
  EXPECT_TRUE(RecordSound(WanderOverBack).Heard());
  EXPECT_TRUE(SoundLibrariesLoaded()) << "the check sees them once they are in";
}

TEST_F(HoverSound, SoundsSwitchedOnLaterPlayAlthoughBothWereOffAtStart) {
  WriteSettings("[Options]\ns1=0\ns2=0\n");
  Form1& window = Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  EXPECT_FALSE(RecordSilence(WanderOverBack).Heard());
  MovePointer(805, 80);
  ASSERT_TRUE(RunUntil([&] { return app->flags.HoverSoundArmed; }));
  app->flags.PanelSoundOn = true;
  EXPECT_TRUE(RecordSound(WanderOverBack).Heard());
}

}  // namespace
}  // namespace zvr::test
