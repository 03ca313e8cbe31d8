#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "core/forms/pointer_knowledge.hpp"

namespace zvr::forms {

// Learns where the pointer is from every X event of the process, before GTK sees it: also the
// events of windows a modal dialog shuts off, of the web view and of popups. Installed for
// its lifetime; without an X display it learns nothing and the pointer is always asked for.
class PointerWatch {
 public:
  PointerWatch();
  ~PointerWatch();
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;

  // The pointer in root pixels when the events have told; nothing: ask the X server.
  std::optional<Point> Known() const { return knowledge_.Position(); }
  const PointerKnowledge& Knowledge() const { return knowledge_; }

 private:
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent* event, gpointer self);

  PointerKnowledge knowledge_;
  int input_opcode_ = -1;  // XInput's major opcode: its events come as generic events
  bool installed_ = false;
};

}  // namespace zvr::forms
