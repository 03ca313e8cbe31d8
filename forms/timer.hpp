#pragma once

#include <functional>

#include "core/glib/owned.hpp"

namespace zvr::forms {

// A window timer: ticks on the UI thread every interval while enabled.
class Timer {
 public:
  Timer(unsigned interval_ms, std::function<void()> on_tick);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return connection_.Connected(); }
  void SetEnabled(bool enabled);

 private:
  bool Tick();

  unsigned interval_ms_;
  std::function<void()> on_tick_;
  ScopedConnection connection_;
  unsigned generation_ = 0;
};

}  // namespace zvr::forms
