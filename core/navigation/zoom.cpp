/*
 * Moves a zoom percent to the neighbouring step of the sorted kZoomSteps.
 */
#include "core/navigation/zoom.hpp"

#include <algorithm>

namespace zvr {

int ZoomedIn(int percent) {
  // The first step strictly above: 100 and 105 both give 110; at 300 or beyond it stays at 300.
  const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
  return next == kZoomSteps.end() ? kZoomSteps.back() : *next;
}

int ZoomedOut(int percent) {
  // The step before the first one not below: 100 gives 90, 105 gives 100; at 30 or below it stays
  // at 30.
  const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
  return next == kZoomSteps.begin() ? kZoomSteps.front() : *(next - 1);
}

std::string ZoomText(int percent) { return "Lupa " + std::to_string(percent) + " %"; }

}  // namespace zvr
