/*
 * Holds GObject references and signal handlers so they are released by scope. GObjectPtr is a
 * unique_ptr that calls g_object_unref. SignalConnection is move-only and disconnects its handler
 * when destroyed.
 */
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace zvr {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// A handler connected to a GObject signal, disconnected when this goes away.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, gulong id) : instance_(instance), id_(id) {}
  SignalConnection(SignalConnection&& other) noexcept
      : instance_(std::exchange(other.instance_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  // Swaps rather than disconnecting at once: the old handler passes to other and is disconnected
  // only when other is destroyed.
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    std::swap(instance_, other.instance_);
    std::swap(id_, other.id_);
    return *this;
  }
  ~SignalConnection() {
    // Skips handlers already disconnected, since g_signal_handler_disconnect warns about an id it
    // does not know.
    if (instance_ && id_ && g_signal_handler_is_connected(instance_, id_)) {
      g_signal_handler_disconnect(instance_, id_);
    }
  }

 private:
  gpointer instance_ = nullptr;
  gulong id_ = 0;
};

}  // namespace zvr
