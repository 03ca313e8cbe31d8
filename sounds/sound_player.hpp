#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zvr {

// Plays one short sound at a time. Call it from the main thread; a GLib main loop on the
// default context must run for errors (and the alert sound that replaces a bad file) to be
// handled. Failures are silent: nothing is reported and nothing throws. GStreamer is started,
// and the pipeline made and driven, on the player's own thread: neither making the player nor
// Play() waits for it.
class SoundPlayer {
 public:
  // The desktop's alert sounds, in order of preference.
  static std::vector<std::string> DefaultAlertSounds();

  explicit SoundPlayer(std::vector<std::string> alert_sounds = DefaultAlertSounds());
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Returns at once. Stops whatever is still playing. The file is read afresh each time; if
  // it cannot be played, the first existing alert sound is played instead.
  void Play(const std::string& path);

  // From Play() until that sound, or the alert standing in for it, has ended.
  bool IsPlaying() const;

 private:
  class Pipeline;
  std::unique_ptr<Pipeline> pipeline_;
};

}  // namespace zvr
