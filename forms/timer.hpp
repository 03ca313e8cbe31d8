#pragma once

#include <sigc++/connection.h>

#include <functional>

namespace zvr::forms {

// A window timer: ticks on the UI thread every interval while enabled.
class Timer {
 public:
  Timer(unsigned interval_ms, std::function<void()> on_tick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return connection_.connected(); }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_ms_; }

 private:
  bool Tick();

  unsigned interval_ms_;
  std::function<void()> on_tick_;
  sigc::connection connection_;
  unsigned generation_ = 0;
};

}  // namespace zvr::forms
