#pragma once

#include <chrono>
#include <optional>

namespace zvr {

// Lets a burst of the same update through at most once a frame. The first one goes out at the
// next turn of the main loop; one asked for within a frame of the last goes out when that frame
// is over.
// While one is due, further asks add nothing: the one that goes out reads the newest state, so
// the last change of a burst is never lost.
class FramePacer {
 public:
  using Micros = std::chrono::microseconds;
  static constexpr Micros kFrame{16'667};

  // An update is wanted at `now`: how long to wait before it goes out, or nothing when one is
  // already due.
  std::optional<Micros> Ask(Micros now);
  // An update went out at `now`, the due one or one written directly: nothing is due any more.
  void WentOut(Micros now);
  bool Due() const { return due_; }

 private:
  bool due_ = false;
  std::optional<Micros> last_;
};

}  // namespace zvr
