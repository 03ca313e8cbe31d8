#include "forms/timer.hpp"

#include <glibmm/main.h>

namespace zvr::forms {

Timer::Timer(unsigned interval_ms, std::function<void()> on_tick)
    : interval_ms_(interval_ms), on_tick_(std::move(on_tick)) {}

void Timer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (enabled) {
    ++generation_;
    connection_ = Glib::signal_timeout().connect(sigc::mem_fun(*this, &Timer::Tick), interval_ms_);
  } else {
    connection_ = {};
  }
}

bool Timer::Tick() {
  // The tick may switch this timer off, or off and on again (a fresh source then runs).
  const unsigned generation = generation_;
  on_tick_();
  return Enabled() && generation == generation_;
}

}  // namespace zvr::forms
