#pragma once

// Owners for the C resources of GLib and GObject, and for signal connections. The rest of the
// program frees and disconnects nothing by hand: it holds one of these.

#include <glib-object.h>
#include <sigc++/connection.h>

#include <cstddef>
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

template <typename T>
class GObjectPtr;
template <typename T>
GObjectPtr<T> Adopt(T* object);

// One reference to a GObject. It comes only from Adopt (a reference the caller owns), RefTo (a
// reference of its own) or RefSink (takes a floating reference); copies add a reference.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  GObjectPtr(std::nullptr_t) {}
  GObjectPtr(const GObjectPtr& other) : object_(other.object_) {
    if (object_) g_object_ref(object_);
  }
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GObjectPtr() { reset(); }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const GObjectPtr& owner, std::nullptr_t) { return !owner.object_; }
  void reset() {
    if (T* object = std::exchange(object_, nullptr)) g_object_unref(object);
  }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  friend GObjectPtr Adopt<T>(T* object);

  T* object_ = nullptr;
};

// Takes over the reference the caller owns (what a _new or a transfer-full getter returns).
template <typename T>
GObjectPtr<T> Adopt(T* object) {
  return GObjectPtr<T>(object);
}

// Adds a reference of its own (to what a transfer-none getter or a signal handed over).
template <typename T>
GObjectPtr<T> RefTo(T* object) {
  return Adopt(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

// Takes a floating reference (a new widget), or adds one to an object somebody else owns.
template <typename T>
GObjectPtr<T> RefSink(T* object) {
  return Adopt(object ? static_cast<T*>(g_object_ref_sink(object)) : nullptr);
}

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

// A handler connected to a GObject signal, disconnected when this goes away or another one (an
// empty one, too) is assigned to it. It keeps the instance alive no longer than its owners do:
// it holds a weak reference (g_object_weak_ref), which GObject notifies on dispose right after
// destroying the instance's handlers, so from then on it has nothing to disconnect. (A GWeakRef
// would go empty before dispose, while the instance may still emit to its handlers.)
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, gulong id) : instance_(instance), id_(id) { Watch(); }
  SignalConnection(SignalConnection&& other) noexcept { TakeFrom(other); }
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      TakeFrom(other);
    }
    return *this;
  }
  ~SignalConnection() { Disconnect(); }

  void Disconnect() {
    if (!instance_) return;
    Unwatch();
    if (g_signal_handler_is_connected(instance_, id_)) g_signal_handler_disconnect(instance_, id_);
    Forget();
  }

 private:
  void Watch() {
    if (instance_) g_object_weak_ref(G_OBJECT(instance_), &OnInstanceGone, this);
  }
  void Unwatch() { g_object_weak_unref(G_OBJECT(instance_), &OnInstanceGone, this); }
  void Forget() {
    instance_ = nullptr;
    id_ = 0;
  }
  void TakeFrom(SignalConnection& other) {
    if (!other.instance_) return;
    other.Unwatch();
    instance_ = other.instance_;
    id_ = other.id_;
    other.Forget();
    Watch();
  }
  static void OnInstanceGone(gpointer self, GObject*) {
    static_cast<SignalConnection*>(self)->Forget();
  }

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
    if (this != &other) {
      connection_.disconnect();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ~ScopedConnection() { connection_.disconnect(); }

  bool Connected() const { return connection_.connected(); }

 private:
  sigc::connection connection_;
};

}  // namespace zvr
