#include <gtest/gtest.h>

#include <glibmm/miscutils.h>

#include "main_window/form1.hpp"
#include "support/sink_recorder.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

using namespace std::chrono_literals;
using test::SinkRecorder;

class HoverSound : public BrowserTest {
 protected:
  // Moves about inside the Back hotspot for a while, as a hand resting on it does.
  static void WanderOverBack() {
    for (int i = 0; i < 30; ++i) MovePointer(798 + i % 15, 20 + i % 5);
  }
  static test::Recording Record(const std::function<void()>& action) {
    SinkRecorder recorder;
    EXPECT_TRUE(recorder.IsRecording()) << recorder.error();
    action();
    RunFor(600ms);
    return recorder.Stop();
  }
};

TEST_F(HoverSound, EntryPlaysThePanelSoundOnceAndAgainAfterLeaving) {
  Start();
  const auto once = Record(WanderOverBack);
  ASSERT_TRUE(once.Heard());
  // The panel sound lasts about 0.2 s; moves that restarted it would keep it going.
  EXPECT_LT(once.soundSeconds, 0.4);

  const auto again = Record([] {
    MovePointer(805, 80);
    RunFor(50ms);
    WanderOverBack();
  });
  EXPECT_TRUE(again.Heard()) << "leaving re-arms the sound";
  EXPECT_LT(again.soundSeconds, 0.4);
}

TEST_F(HoverSound, WindowButtonsAndLinksAreSilent) {
  Start();
  const auto heard = Record([] {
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
  EXPECT_FALSE(Record(WanderOverBack).Heard());
  EXPECT_TRUE(window.banner.Image8.Visible());
  MovePointer(805, 80);
  EXPECT_TRUE(RunUntil([&] { return app->flags.HoverSoundArmed; }, 2s));
  app->flags.PanelSoundOn = true;
  EXPECT_TRUE(Record(WanderOverBack).Heard());
}

TEST_F(HoverSound, SoundsSwitchedOnLaterPlayAlthoughBothWereOffAtStart) {
  const std::string path = Config().settings_path;
  g_mkdir_with_parents(Glib::path_get_dirname(path).c_str(), 0700);
  ASSERT_TRUE(g_file_set_contents(path.c_str(), "[Options]\ns1=0\ns2=0\n", -1, nullptr));
  Start();
  RunFor(300ms);
  EXPECT_FALSE(Record(WanderOverBack).Heard());
  MovePointer(805, 80);
  ASSERT_TRUE(RunUntil([&] { return app->flags.HoverSoundArmed; }, 2s));
  app->flags.PanelSoundOn = true;
  EXPECT_TRUE(Record(WanderOverBack).Heard());
}

}  // namespace
}  // namespace zvr::test
