/*
 * Plays sounds through the real player and checks what a shared sink recorder hears. The tests
 * cover which effect plays under which switch, that Play returns at once, and that a new sound or
 * destroying the player cuts the old one short. They also check that the file is reread at each
 * play and that unplayable files fall back to the first existing alert sound. Tones are written as
 * WAV files in a temp folder, so their peak and length are known. PostedErrors hooks GStreamer's
 * debug log to count error messages that elements post, so a test can wait for a failure without
 * running the main loop.
 */
#include <glib.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "sounds/sound_effects.hpp"
#include "sounds/sound_player.hpp"
#include "support/core/main_loop.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/core/temp_dir.hpp"
#include "support/test_paths.hpp"

namespace zvr::test {
namespace {

// 16-bit stereo 44100 Hz, a 440 Hz tone at the given peak.
void WriteTone(const std::string& path, double seconds, double peak) {
  constexpr std::uint32_t kRate = 44100;
  // 0.3 s gives 13230 frames, each pushed twice, once for left and once for right.
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::vector<std::int16_t> samples;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const auto value = static_cast<std::int16_t>(
        std::lround(peak * 32767 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
    samples.insert(samples.end(), {value, value});
  }
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string wav;
  // Appends a value's bytes as they lie in memory.
  const auto put = [&wav](const void* bytes, std::size_t count) {
    wav.append(static_cast<const char*>(bytes), count);
  };
  const auto put32 = [&put](std::uint32_t v) { put(&v, 4); };
  const auto put16 = [&put](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // The RIFF size counts the data plus the 36 bytes after this field: "WAVE", the 24-byte fmt
  // chunk and the 8-byte data header.
  put32(36 + data_bytes);
  put("WAVEfmt ", 8);
  // The fmt body is 16 bytes: format, channels, rate, byte rate, block align and bits.
  put32(16);
  put16(1);  // PCM
  put16(2);
  put32(kRate);
  // Byte rate is rate × 2 channels × 2 bytes; block align 4 is one stereo frame.
  put32(kRate * 4);
  put16(4);
  put16(16);
  put("data", 4);
  put32(data_bytes);
  put(samples.data(), data_bytes);
  WriteFile(path, wav);
}

// Counts the errors that GStreamer's elements in this process post, while it lives, from the
// library's own log of them (its error category, silent by default).
class PostedErrors {
 public:
  // Raising the error category to INFO lets its messages reach log functions. The default printer
  // is removed, so only Log sees them and test output stays quiet.
  PostedErrors() {
    gst_init(nullptr, nullptr);
    gst_debug_set_threshold_for_name(kCategory, GST_LEVEL_INFO);
    gst_debug_remove_log_function(gst_debug_log_default);
    gst_debug_add_log_function(&PostedErrors::Log, this, nullptr);
  }
  // Reverses the constructor: removes this hook, restores the default printer and resets the
  // category's threshold.
  ~PostedErrors() {
    gst_debug_remove_log_function_by_data(this);
    gst_debug_add_log_function(gst_debug_log_default, nullptr, nullptr);
    gst_debug_unset_threshold_for_name(kCategory);
  }
  PostedErrors(const PostedErrors&) = delete;
  PostedErrors& operator=(const PostedErrors&) = delete;

  int Count() const { return count_; }

 private:
  static constexpr const char* kCategory = "GST_ERROR_SYSTEM";
  static void Log(GstDebugCategory* category, GstDebugLevel, const gchar*, const gchar*, gint,
                  GObject*, GstDebugMessage* message, gpointer self) {
    // Counts only messages in the error category that begin with "posted error message".
    if (g_str_equal(gst_debug_category_get_name(category), kCategory) &&
        g_str_has_prefix(gst_debug_message_get(message), "posted error message")) {
      ++static_cast<PostedErrors*>(self)->count_;
    }
  }
  // Atomic because GStreamer may call Log on its own threads while the test thread reads Count.
  std::atomic<int> count_{0};
};

class SoundFixture : public ::testing::Test {
 protected:
  // One recorder for all tests: each one takes a while to start.
  static void SetUpTestSuite() { recorder = std::make_unique<SinkRecorder>(); }
  static void TearDownTestSuite() { recorder.reset(); }

  // Taking what the recorder holds first keeps sounds from earlier tests out of this test's
  // results.
  void SetUp() override {
    ASSERT_TRUE(recorder->IsRecording()) << recorder->Error();
    recorder->Take();
  }

  std::string Tone(const std::string& name, double seconds, double peak) {
    const std::string path = temp.Path(name);
    WriteTone(path, seconds, peak);
    return path;
  }

  // Lets the player finish; what was heard since the last take: the whole sound where one is
  // due, else what a test of silence hears.
  Recording Finish(SoundPlayer& player, bool sound_due = true) {
    // Waits up to kSoundDeadline for the player to stop. The recording is taken even when the wait
    // times out.
    EXPECT_TRUE(RunUntil([&] { return !player.IsPlaying(); }, kSoundDeadline))
        << "the sound never ended";
    return sound_due ? recorder->TakeSound() : recorder->TakeAfter();
  }

  TempDir temp;
  static inline std::unique_ptr<SinkRecorder> recorder;
};

using SoundEffectsTest = SoundFixture;
using SoundPlayerTest = SoundFixture;

TEST_F(SoundEffectsTest, EachEffectIsHeardOnlyWhenItsSwitchIsOn) {
  Tone("s1.wav", 0.3, 0.3);
  Tone("s2.wav", 0.3, 0.7);
  // Each effect plays once with only its own switch on and once with only the other switch on. The
  // two files get different peaks, so the tests can tell which one was heard.
  const struct {
    SoundEffect effect;
    bool panel_on;
    bool gate_on;
    double peak;  // 0: silence
  } cases[] = {
      {SoundEffect::kPanel, true, false, 0.3},
      {SoundEffect::kPanel, false, true, 0},
      {SoundEffect::kGate, false, true, 0.7},
      {SoundEffect::kGate, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gate effect: " << (c.effect == SoundEffect::kGate)
                                      << " panel on: " << c.panel_on << " gate on: " << c.gate_on);
    Module1 state;
    state.PanelSoundOn = c.panel_on;
    state.GateSoundOn = c.gate_on;
    SoundPlayer player;

    if (c.effect == SoundEffect::kPanel) {
      PlayPanelSound(state, player, temp.Path());
    } else {
      PlayGateSound(state, player, temp.Path());
    }
    // For silence, nothing may be playing right after the call, and nothing may be heard since the
    // last take.
    if (c.peak == 0) {
      EXPECT_FALSE(player.IsPlaying());
      EXPECT_FALSE(recorder->TakeAfter().Heard());
    } else {
      const Recording heard = Finish(player);
      EXPECT_NEAR(heard.peak, c.peak, 0.05);
      EXPECT_NEAR(heard.sound_seconds, 0.3, 0.1);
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
    // With an empty alert list, a broken shipped file yields silence rather than an alert.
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
  // Play must return before a full second of the two-second tone has come out.
  EXPECT_LT(recorder->Peek().sound_seconds, 1.0);
  const Recording heard = Finish(player);
  EXPECT_GT(heard.sound_seconds, 1.8);
}

TEST_F(SoundPlayerTest, NewSoundCutsShortTheOneStillPlaying) {
  const std::string long_tone = Tone("long.wav", 3, 0.25);
  const std::string short_tone = Tone("short.wav", 0.4, 0.8);
  SoundPlayer player;

  player.Play(long_tone);
  // Waiting until the long tone is heard makes the second Play interrupt a sound that has really
  // started.
  ASSERT_TRUE(RunUntil([&] { return recorder->Peek().Heard(); }, kSoundDeadline));
  player.Play(short_tone);
  const Recording heard = Finish(player);
  EXPECT_GT(heard.peak, 0.75) << "the new sound was not heard";
  // Only the 0.8 short tone can pass 0.75. More than 1.5 s of sound means the 3 s tone kept going.
  EXPECT_LT(heard.sound_seconds, 1.5) << "the long sound went on";
}

TEST_F(SoundPlayerTest, DestroyingThePlayerStopsTheSound) {
  const std::string tone = Tone("long.wav", 3, 0.5);
  {
    SoundPlayer player;
    player.Play(tone);
    ASSERT_TRUE(RunUntil([&] { return recorder->Peek().Heard(); }, kSoundDeadline));
  }
  // For as long as the tone would have gone on.
  EXPECT_FALSE(RunUntil([&] { return recorder->Peek().sound_seconds >= 1.5; }, 3s, 20ms))
      << recorder->Peek().sound_seconds << " s";
}

TEST_F(SoundPlayerTest, ReadsTheFileAtEveryPlay) {
  const std::string tone = Tone("s1.wav", 0.3, 0.3);
  SoundPlayer player(std::vector<std::string>{});
  for (const double peak : {0.3, 0.8}) {
    SCOPED_TRACE(peak);
    // The same path is rewritten each round, so hearing the new peak shows the file wasn't kept
    // from the first play.
    WriteTone(tone, 0.3, peak);
    player.Play(tone);
    EXPECT_NEAR(Finish(player).peak, peak, 0.05);
  }
}

TEST_F(SoundPlayerTest, UnplayableFilePlaysTheFirstAlertSoundThatExists) {
  const std::string alert = Tone("alert.wav", 0.3, 0.6);
  const std::string good = Tone("good.wav", 0.3, 0.3);
  WriteFile(temp.Path("junk.wav"), "not a sound at all");
  // A directory with a sound file's name gives a third way for playing to fail.
  std::filesystem::create_directory(temp.Path("folder.wav"));
  const std::string missing = temp.Path("missing.wav");

  for (const std::string file : {"missing.wav", "junk.wav", "folder.wav"}) {
    for (const bool alert_exists : {true, false}) {
      SCOPED_TRACE(file + (alert_exists ? " with an alert sound" : " without an alert sound"));
      // The missing path comes first in the alert list, so the player must skip it to reach the
      // real alert.
      SoundPlayer player(alert_exists ? std::vector<std::string>{missing, alert}
                                      : std::vector<std::string>{missing});
      {
        player.Play(temp.Path(file));
        // Without an alert no sound is due, so what was heard afterwards must be silent.
        const Recording heard = Finish(player, alert_exists);
        if (alert_exists) {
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
  WriteFile(temp.Path("junk.wav"), "not a sound at all");
  SoundPlayer player(std::vector<std::string>{alert});
  // Counts only errors posted from this point on.
  const PostedErrors errors;

  player.Play(temp.Path("junk.wav"));
  // Without the main loop the junk file's error waits on the bus until the good file is asked for.
  ASSERT_TRUE(WaitUntil([&] { return errors.Count() > 0; }, kSoundDeadline))
      << "the junk file's error was never posted";
  player.Play(good);
  EXPECT_NEAR(Finish(player).peak, 0.3, 0.05);
}

TEST_F(SoundPlayerTest, MissingFilePlaysTheDesktopAlertSound) {
  bool installed = false;
  // The test skips unless at least one default alert sound exists as a regular file.
  for (const std::string& path : SoundPlayer::DefaultAlertSounds()) {
    installed = installed || g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
  }
  if (!installed) GTEST_SKIP() << "sound-theme-freedesktop is not installed";
  SoundPlayer player;
  player.Play(temp.Path("missing.wav"));
  EXPECT_TRUE(Finish(player).Heard());
}

}  // namespace
}  // namespace zvr::test
