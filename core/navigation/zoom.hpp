#pragma once

#include <array>
#include <string>

namespace zvr {

// A page's zoom steps, in percent: the usual ones of desktop browsers.
inline constexpr std::array<int, 14> kZoomSteps = {30,  50,  67,  80,  90,  100, 110,
                                                   120, 133, 150, 170, 200, 240, 300};
inline constexpr int kNormalZoom = 100;

// The next step above or below; the ends stay where they are.
int ZoomedIn(int percent);
int ZoomedOut(int percent);

// What the window shows for a moment after a change: "Lupa 120 %".
std::string ZoomText(int percent);

}  // namespace zvr
