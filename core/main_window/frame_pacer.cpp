/*
 * Ask marks an update as due and returns its wait; WentOut clears that mark.
 */
#include "core/main_window/frame_pacer.hpp"

namespace zvr {

std::optional<FramePacer::Micros> FramePacer::Ask(Micros now) {
  if (due_) return std::nullopt;
  due_ = true;
  if (!last_ || now - *last_ >= kFrame) return Micros{0};
  return kFrame - (now - *last_);
}

void FramePacer::WentOut(Micros now) {
  due_ = false;
  last_ = now;
}

}  // namespace zvr
