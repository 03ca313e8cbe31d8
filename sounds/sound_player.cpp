#include "sounds/sound_player.hpp"

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/glib/owned.hpp"
#include "sounds/gst_owned.hpp"

namespace zvr {
namespace {

// Small sink buffers keep the delay between a click and its sound short.
constexpr gint64 kBufferTimeUs = 40000;
constexpr gint64 kLatencyTimeUs = 10000;

GQuark GenerationQuark() {
  static const GQuark quark = g_quark_from_static_string("zvr-sound-generation");
  return quark;
}

bool InitGstreamer() {
  static const bool ok = [] {
    ErrorSlot error;
    return bool(gst_init_check(nullptr, nullptr, error.Out()));
  }();
  return ok;
}

std::string ToUri(const std::string& path) {
  // An empty or odd path still gives a URI; playing it fails on the bus like any bad file.
  const OwnedChars absolute(g_canonicalize_filename(path.c_str(), nullptr));
  const OwnedChars uri(g_filename_to_uri(absolute.get(), nullptr, nullptr));
  return uri ? uri.get() : "file:///";
}

GstElement* MakeAudioSink() {
  GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
  if (!sink) return nullptr;
  g_object_set(sink, "buffer-time", kBufferTimeUs, "latency-time", kLatencyTimeUs, nullptr);
  const GstStructurePtr properties(
      gst_structure_new("properties", "media.role", G_TYPE_STRING, "event", nullptr));
  g_object_set(sink, "stream-properties", properties.get(), nullptr);
  return sink;
}

}  // namespace

class SoundPlayer::Pipeline {
 public:
  explicit Pipeline(std::vector<std::string> alert_sounds);
  ~Pipeline();

  void Play(const std::string& path);
  bool IsPlaying() const { return playing_ && !unavailable_; }

 private:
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
  // On the worker: GStreamer and the pipeline. False when there can be no sound.
  bool MakePipeline();
  void RunWorker();
  void Execute(const Request& request);
  void PostNotice(const char* name);

  const std::vector<std::string> alert_sounds_;
  // Made by the worker before it takes a request; read elsewhere only once it has ended.
  GstPtr<GstElement> pipeline_;
  GstPtr<GstBus> bus_;
  SourcePtr bus_watch_;
  std::atomic<bool> unavailable_{false};  // GStreamer or the pipeline could not be made

  // Main thread only.
  std::uint64_t requested_ = 0;  // generation of the latest request
  bool requested_alert_ = false;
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

std::vector<std::string> SoundPlayer::DefaultAlertSounds() {
  return {"/usr/share/sounds/freedesktop/stereo/bell.oga",
          "/usr/share/sounds/freedesktop/stereo/dialog-warning.oga"};
}

SoundPlayer::SoundPlayer(std::vector<std::string> alert_sounds)
    : pipeline_(std::make_unique<Pipeline>(std::move(alert_sounds))) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::string& path) { pipeline_->Play(path); }

bool SoundPlayer::IsPlaying() const { return pipeline_->IsPlaying(); }

SoundPlayer::Pipeline::Pipeline(std::vector<std::string> alert_sounds)
    : alert_sounds_(std::move(alert_sounds)) {
  try {
    worker_ = std::thread(&Pipeline::RunWorker, this);
  } catch (const std::system_error&) {
    // No thread, no sound.
  }
}

SoundPlayer::Pipeline::~Pipeline() {
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  bus_watch_.reset();
  if (pipeline_) gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  if (bus_) gst_bus_set_sync_handler(bus_.get(), nullptr, nullptr, nullptr);
}

bool SoundPlayer::Pipeline::MakePipeline() {
  if (!InitGstreamer()) return false;
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (!playbin) return false;
  pipeline_.reset(GST_ELEMENT(gst_object_ref_sink(playbin)));
  gst_util_set_object_arg(G_OBJECT(playbin), "flags", "audio");
  if (GstElement* sink = MakeAudioSink()) g_object_set(playbin, "audio-sink", sink, nullptr);

  bus_.reset(gst_element_get_bus(playbin));
  gst_bus_set_sync_handler(bus_.get(), &Pipeline::TagMessage, this, nullptr);
  // The bus is watched from the main loop, where the requests come from.
  bus_watch_.reset(gst_bus_create_watch(bus_.get()));
  g_source_set_callback(bus_watch_.get(), G_SOURCE_FUNC(&Pipeline::OnBusMessage), this, nullptr);
  g_source_attach(bus_watch_.get(), nullptr);
  return true;
}

void SoundPlayer::Pipeline::Play(const std::string& path) {
  if (!worker_.joinable() || unavailable_) return;
  playing_ = true;
  Submit(Action::kPlayFile, path);
}

void SoundPlayer::Pipeline::Submit(Action action, const std::string& path) {
  ++requested_;
  requested_alert_ = action == Action::kPlayAlert;
  {
    std::lock_guard lock(mutex_);
    // A request the worker has not started yet is simply replaced.
    pending_ = Request{action, path, requested_};
  }
  wake_.notify_one();
}

GstBusSyncReply SoundPlayer::Pipeline::TagMessage(GstBus*, GstMessage* message, gpointer self) {
  auto* player = static_cast<Pipeline*>(self);
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) player->failed_ = true;
  const std::uint64_t generation = player->started_.load();
  gst_mini_object_set_qdata(GST_MINI_OBJECT_CAST(message), GenerationQuark(),
                            GSIZE_TO_POINTER(generation), nullptr);
  return GST_BUS_PASS;
}

gboolean SoundPlayer::Pipeline::OnBusMessage(GstBus*, GstMessage* message, gpointer self) {
  static_cast<Pipeline*>(self)->HandleBusMessage(message);
  return G_SOURCE_CONTINUE;
}

void SoundPlayer::Pipeline::HandleBusMessage(GstMessage* message) {
  const std::uint64_t generation =
      GPOINTER_TO_SIZE(gst_mini_object_get_qdata(GST_MINI_OBJECT_CAST(message), GenerationQuark()));
  if (generation == 0 || generation != requested_) return;  // from a sound since replaced

  bool failed = false;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
      failed = true;
      break;
    case GST_MESSAGE_EOS:
      break;
    case GST_MESSAGE_APPLICATION:
      failed = gst_message_has_name(message, "zvr-failed");
      break;
    default:
      return;
  }
  if (failed && !requested_alert_) {
    Submit(Action::kPlayAlert, {});
    return;
  }
  playing_ = false;
  // Releases the sound server stream.
  Submit(Action::kStop, {});
}

void SoundPlayer::Pipeline::RunWorker() {
  // GStreamer's start and the pipeline's making load libraries and plugins and talk to the sound
  // server: tens of milliseconds the interface must not wait for.
  if (!MakePipeline()) {
    unavailable_ = true;
    return;
  }
  // Load the plugins now rather than at the first sound.
  for (const char* name : {"coreelements", "playback", "typefindfunctions", "wavparse",
                           "audioconvert", "audioresample", "pulseaudio", "ogg", "vorbis"}) {
    const GstPtr<GstPlugin> plugin(gst_plugin_load_by_name(name));
  }
  gst_element_set_state(pipeline_.get(), GST_STATE_READY);

  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || pending_.action != Action::kNone; });
      if (quit_) return;
      request = std::exchange(pending_, Request{});
    }
    Execute(request);
  }
}

void SoundPlayer::Pipeline::Execute(const Request& request) {
  GstElement* pipeline = pipeline_.get();
  std::string path = request.path;
  if (request.action == Action::kPlayAlert) {
    path.clear();
    for (const std::string& candidate : alert_sounds_) {
      if (g_file_test(candidate.c_str(), G_FILE_TEST_IS_REGULAR)) {
        path = candidate;
        break;
      }
    }
  }

  // READY, not NULL, keeps the pipeline's elements for the next sound. After an error they are
  // rebuilt, as the decoder can be left unable to recognise the next file.
  gst_element_set_state(pipeline, GST_STATE_READY);
  if (failed_.exchange(false)) {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_element_set_state(pipeline, GST_STATE_READY);
  }
  // The previous sound's threads have stopped: whatever is posted from now on is this one's.
  started_ = request.generation;
  if (request.action == Action::kStop) return;
  if (path.empty() && request.action == Action::kPlayAlert) {
    PostNotice("zvr-silent");
    return;
  }
  g_object_set(pipeline, "uri", ToUri(path).c_str(), nullptr);
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    PostNotice("zvr-failed");
  }
}

void SoundPlayer::Pipeline::PostNotice(const char* name) {
  gst_element_post_message(
      pipeline_.get(),
      gst_message_new_application(GST_OBJECT(pipeline_.get()), gst_structure_new_empty(name)));
}

}  // namespace zvr
