#pragma once

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zvr {

// Plays one short sound at a time. Call it from the main thread; a GLib main loop on the
// default context must run for errors (and the alert sound that replaces a bad file) to be
// handled. Failures are silent: nothing is reported and nothing throws.
class SoundPlayer {
 public:
  // The desktop's alert sounds, in order of preference.
  static std::vector<std::string> DefaultAlertSounds();

  explicit SoundPlayer(std::vector<std::string> alertSounds = DefaultAlertSounds());
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Returns at once. Stops whatever is still playing. The file is read afresh each time; if
  // it cannot be played, the first existing alert sound is played instead.
  void Play(const std::string& path);

  // From Play() until that sound, or the alert standing in for it, has ended.
  bool IsPlaying() const { return playing_; }

 private:
  struct GstObjectUnref {
    void operator()(gpointer object) const { gst_object_unref(object); }
  };
  struct SourceDestroy {
    void operator()(GSource* source) const {
      g_source_destroy(source);
      g_source_unref(source);
    }
  };
  enum class Action { kNone, kPlayFile, kPlayAlert, kStop };
  struct Request {
    Action action = Action::kNone;
    std::string path;
    std::uint64_t generation = 0;
  };

  static GstBusSyncReply TagMessage(GstBus* bus, GstMessage* message, gpointer self);
  static gboolean OnBusMessage(GstBus* bus, GstMessage* message, gpointer self);
  void HandleBusMessage(GstMessage* message);
  void Submit(Action action, const std::string& path);
  void RunWorker();
  void Execute(const Request& request);
  void PostNotice(const char* name);

  const std::vector<std::string> alertSounds_;
  std::unique_ptr<GstElement, GstObjectUnref> pipeline_;
  std::unique_ptr<GstBus, GstObjectUnref> bus_;
  std::unique_ptr<GSource, SourceDestroy> busWatch_;

  // Main thread only.
  std::uint64_t requested_ = 0;  // generation of the latest request
  bool requestedAlert_ = false;
  bool playing_ = false;

  // Generation the pipeline is working on; bus messages are stamped with it when posted, so
  // late messages of a replaced sound are told apart from those of the current one.
  std::atomic<std::uint64_t> started_{0};
  std::atomic<bool> failed_{false};  // an error was posted since the pipeline was last reset

  // State changes block (file and sound server I/O), so a worker thread makes them.
  std::mutex mutex_;
  std::condition_variable wake_;
  Request pending_;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace zvr
