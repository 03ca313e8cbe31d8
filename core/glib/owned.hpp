#pragma once

// Owners for the C resources of GLib and GObject, and for signal connections. The
// rest of the program frees and disconnects nothing by hand: it holds one of these.

#include <glib-object.h>
#include <sigc++/connection.h>

#include <memory>
#include <string>
#include <utility>

namespace zvr {

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
// A string GLib handed over.
using OwnedChars = std::unique_ptr<gchar, GFree>;

inline std::string TakeString(gchar* text) {
  const OwnedChars owned(text);
  return owned ? owned.get() : "";
}

struct StrvFree {
  void operator()(gchar** strings) const { g_strfreev(strings); }
};
// A NULL-terminated string array GLib handed over.
using OwnedStrv = std::unique_ptr<gchar*, StrvFree>;

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct KeyFileFree {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// Receives a GError through an out-parameter and owns it.
class ErrorSlot {
 public:
  ErrorSlot() = default;
  ErrorSlot(const ErrorSlot&) = delete;
  ErrorSlot& operator=(const ErrorSlot&) = delete;
  ~ErrorSlot() { Take(); }

  GError** Out() { return &raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  const GError* Get() const { return raw_; }
  // The error's message, or `otherwise` when no error was set.
  std::string Message(const char* otherwise = "") const { return raw_ ? raw_->message : otherwise; }
  ErrorPtr Take() { return ErrorPtr(std::exchange(raw_, nullptr)); }

 private:
  GError* raw_ = nullptr;
};

// An attached main-loop source, destroyed with its owner.
struct SourceDestroy {
  void operator()(GSource* source) const {
    g_source_destroy(source);
    g_source_unref(source);
  }
};
using SourcePtr = std::unique_ptr<GSource, SourceDestroy>;

// A handler connected to a GObject signal, disconnected when this goes away.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, gulong id) : instance_(instance), id_(id) {}
  SignalConnection(SignalConnection&& other) noexcept
      : instance_(std::exchange(other.instance_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    std::swap(instance_, other.instance_);
    std::swap(id_, other.id_);
    return *this;
  }
  ~SignalConnection() {
    if (instance_ && id_ && g_signal_handler_is_connected(instance_, id_)) {
      g_signal_handler_disconnect(instance_, id_);
    }
  }

 private:
  gpointer instance_ = nullptr;
  gulong id_ = 0;
};

template <typename Handler>
SignalConnection ConnectSignal(gpointer instance, const char* signal, Handler handler,
                               gpointer data) {
  return {instance, g_signal_connect(instance, signal, G_CALLBACK(handler), data)};
}

// A sigc++ connection (glibmm signals, timeouts, idle calls) that ends with its owner, or when
// another one (an empty one, too) is assigned to it.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(sigc::connection connection) : connection_(std::move(connection)) {}
  ScopedConnection(ScopedConnection&& other) noexcept
      : connection_(std::exchange(other.connection_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    std::swap(connection_, other.connection_);
    return *this;
  }
  ~ScopedConnection() { connection_.disconnect(); }

  bool Connected() const { return connection_.connected(); }

 private:
  sigc::connection connection_;
};

}  // namespace zvr
