/*
 * Three waits built on the default GLib context. RunUntil and RunFor dispatch pending events
 * between short sleeps, while WaitUntil only sleeps and asks its condition. When `every` is
 * positive, RunUntil hands each slice to RunFor, so the condition is asked once per slice.
 */
#include "support/core/main_loop.hpp"

#include <glib.h>

#include <algorithm>

namespace zvr::test {

bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
              std::chrono::milliseconds every) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (every.count() > 0) {
      // The slice is clipped to the time left, so a 20 ms step cannot run much past the deadline.
      RunFor(std::min(every, std::chrono::duration_cast<std::chrono::milliseconds>(
                                 deadline - std::chrono::steady_clock::now())));
    } else {
      // With no `every`, one non-blocking iteration is followed by a half-millisecond sleep, so
      // the loop does not spin.
      g_main_context_iteration(nullptr, FALSE);
      g_usleep(500);
    }
  }
  return true;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_usleep(1000);
  }
  return true;
}

void RunFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < deadline) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(500);
  }
}

}  // namespace zvr::test
