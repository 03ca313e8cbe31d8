#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "sounds/sound_effects.hpp"
#include "sounds/sound_player.hpp"
#include "support/sink_recorder.hpp"

namespace zvr {
namespace {

using namespace std::chrono_literals;
using test::Recording;
using test::SinkRecorder;

template <typename Done>
bool RunUntil(Done done, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(2ms);
  }
  return true;
}

void RunFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  RunUntil([&] { return std::chrono::steady_clock::now() >= end; }, span + 1s);
}

// 16-bit stereo 44100 Hz, a 440 Hz tone at the given peak.
void WriteTone(const std::string& path, double seconds, double peak) {
  constexpr std::uint32_t kRate = 44100;
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto value = static_cast<std::int16_t>(
        std::lround(peak * 32767 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
    samples.insert(samples.end(), {value, value});
  }
  const auto put32 = [](std::ofstream& out, std::uint32_t v) {
    out.write(reinterpret_cast<const char*>(&v), 4);
  };
  const auto put16 = [](std::ofstream& out, std::uint16_t v) {
    out.write(reinterpret_cast<const char*>(&v), 2);
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);
  put32(out, kRate);
  put32(out, kRate * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  ASSERT_TRUE(out.good()) << path;
}

class SoundFixture : public ::testing::Test {
 protected:
  // One recorder for all tests: each one takes a while to start.
  static void SetUpTestSuite() { recorder_ = std::make_unique<SinkRecorder>(); }
  static void TearDownTestSuite() { recorder_.reset(); }

  void SetUp() override {
    gchar* folder = g_dir_make_tmp("zvr-sound-XXXXXX", nullptr);
    ASSERT_NE(folder, nullptr);
    folder_ = folder;
    g_free(folder);
    ASSERT_TRUE(recorder_->IsRecording()) << recorder_->error();
    recorder_->Take();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Tone(const std::string& name, double seconds, double peak) {
    const std::string path = folder_ + "/" + name;
    WriteTone(path, seconds, peak);
    return path;
  }

  // Lets the player finish and the tail of the sound reach the recorder; what was heard since
  // the last call.
  Recording Finish(SoundPlayer& player) {
    EXPECT_TRUE(RunUntil([&] { return !player.IsPlaying(); })) << "the sound never ended";
    RunFor(300ms);
    return recorder_->Take();
  }

  std::string folder_;
  static inline std::unique_ptr<SinkRecorder> recorder_;
};

using SoundEffectsTest = SoundFixture;
using SoundPlayerTest = SoundFixture;

TEST_F(SoundEffectsTest, EachEffectIsHeardOnlyWhenItsSwitchIsOn) {
  Tone("s1.wav", 0.3, 0.3);
  Tone("s2.wav", 0.3, 0.7);
  const struct {
    SoundEffect effect;
    bool panelOn;
    bool gateOn;
    double peak;  // 0: silence
  } cases[] = {
      {SoundEffect::kPanel, true, false, 0.3},
      {SoundEffect::kPanel, false, true, 0},
      {SoundEffect::kGate, false, true, 0.7},
      {SoundEffect::kGate, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gate effect: " << (c.effect == SoundEffect::kGate)
                                      << " panel on: " << c.panelOn << " gate on: " << c.gateOn);
    Module1 state;
    state.PanelSoundOn = c.panelOn;
    state.GateSoundOn = c.gateOn;
    SoundPlayer player;

    if (c.effect == SoundEffect::kPanel) {
      PlayPanelSound(state, player, folder_);
    } else {
      PlayGateSound(state, player, folder_);
    }
    if (c.peak == 0) {
      EXPECT_FALSE(player.IsPlaying());
      RunFor(500ms);
      EXPECT_FALSE(recorder_->Take().Heard());
    } else {
      const Recording heard = Finish(player);
      EXPECT_NEAR(heard.peak, c.peak, 0.05);
      EXPECT_NEAR(heard.soundSeconds, 0.3, 0.1);
    }
  }
}

TEST_F(SoundEffectsTest, ShippedSoundsPlay) {
  for (const SoundEffect effect : {SoundEffect::kPanel, SoundEffect::kGate}) {
    const std::string path = SoundPath(ZVR_TEST_SOUND_DIR, effect);
    if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) GTEST_SKIP() << "not built yet: " << path;
    SCOPED_TRACE(path);
    Module1 state;
    state.PanelSoundOn = state.GateSoundOn = true;
    SoundPlayer player(std::vector<std::string>{});  // no alert sound to hide a bad file
    if (effect == SoundEffect::kPanel) {
      PlayPanelSound(state, player, ZVR_TEST_SOUND_DIR);
    } else {
      PlayGateSound(state, player, ZVR_TEST_SOUND_DIR);
    }
    EXPECT_TRUE(Finish(player).Heard());
  }
}

TEST_F(SoundPlayerTest, PlayReturnsWhileTheSoundGoesOn) {
  const std::string tone = Tone("long.wav", 2, 0.5);
  SoundPlayer player;

  player.Play(tone);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_LT(recorder_->Peek().soundSeconds, 1.0);
  const Recording heard = Finish(player);
  EXPECT_GT(heard.soundSeconds, 1.8);
}

TEST_F(SoundPlayerTest, NewSoundCutsShortTheOneStillPlaying) {
  const std::string longTone = Tone("long.wav", 3, 0.25);
  const std::string shortTone = Tone("short.wav", 0.4, 0.8);
  SoundPlayer player;

  player.Play(longTone);
  ASSERT_TRUE(RunUntil([&] { return recorder_->Peek().Heard(); }));
  player.Play(shortTone);
  const Recording heard = Finish(player);
  EXPECT_GT(heard.peak, 0.75) << "the new sound was not heard";
  EXPECT_LT(heard.soundSeconds, 1.5) << "the long sound went on";
}

TEST_F(SoundPlayerTest, DestroyingThePlayerStopsTheSound) {
  const std::string tone = Tone("long.wav", 3, 0.5);
  {
    SoundPlayer player;
    player.Play(tone);
    ASSERT_TRUE(RunUntil([&] { return recorder_->Peek().Heard(); }));
  }
  RunFor(500ms);
  EXPECT_LT(recorder_->Take().soundSeconds, 1.5);
}

TEST_F(SoundPlayerTest, ReadsTheFileAtEveryPlay) {
  const std::string tone = Tone("s1.wav", 0.3, 0.3);
  SoundPlayer player(std::vector<std::string>{});
  for (const double peak : {0.3, 0.8}) {
    SCOPED_TRACE(peak);
    WriteTone(tone, 0.3, peak);
    player.Play(tone);
    EXPECT_NEAR(Finish(player).peak, peak, 0.05);
  }
}

TEST_F(SoundPlayerTest, UnplayableFilePlaysTheFirstAlertSoundThatExists) {
  const std::string alert = Tone("alert.wav", 0.3, 0.6);
  const std::string good = Tone("good.wav", 0.3, 0.3);
  std::ofstream(folder_ + "/junk.wav") << "not a sound at all";
  std::filesystem::create_directory(folder_ + "/folder.wav");
  const std::string missing = folder_ + "/missing.wav";

  for (const std::string file : {"missing.wav", "junk.wav", "folder.wav"}) {
    for (const bool alertExists : {true, false}) {
      SCOPED_TRACE(file + (alertExists ? " with an alert sound" : " without an alert sound"));
      SoundPlayer player(alertExists ? std::vector<std::string>{missing, alert}
                                     : std::vector<std::string>{missing});
      {
        player.Play(folder_ + "/" + file);
        const Recording heard = Finish(player);
        if (alertExists) {
          EXPECT_NEAR(heard.peak, 0.6, 0.05);
        } else {
          EXPECT_FALSE(heard.Heard());
        }
      }
      // The failure must not spoil the next sound.
      player.Play(good);
      EXPECT_NEAR(Finish(player).peak, 0.3, 0.05);
    }
  }
}

TEST_F(SoundPlayerTest, GoodFileReplacingAFailedOneIsHeardInsteadOfTheAlert) {
  const std::string alert = Tone("alert.wav", 0.3, 0.6);
  const std::string good = Tone("good.wav", 0.3, 0.3);
  std::ofstream(folder_ + "/junk.wav") << "not a sound at all";
  SoundPlayer player(std::vector<std::string>{alert});

  player.Play(folder_ + "/junk.wav");
  // Without the main loop the junk file's error waits on the bus until the good file is asked for.
  std::this_thread::sleep_for(300ms);
  player.Play(good);
  EXPECT_NEAR(Finish(player).peak, 0.3, 0.05);
}

TEST_F(SoundPlayerTest, MissingFilePlaysTheDesktopAlertSound) {
  bool installed = false;
  for (const std::string& path : SoundPlayer::DefaultAlertSounds()) {
    installed = installed || g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
  }
  if (!installed) GTEST_SKIP() << "sound-theme-freedesktop is not installed";
  SoundPlayer player;
  player.Play(folder_ + "/missing.wav");
  EXPECT_TRUE(Finish(player).Heard());
}

}  // namespace
}  // namespace zvr
