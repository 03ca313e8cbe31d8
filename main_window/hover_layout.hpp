/*
 * Maps each hover row to the fixed rectangle the layout constants give it, rather than one read
 * from the live controls.
 */
#pragma once

#include "main_window/form1_layout.hpp"
#include "main_window/hover_tracker.hpp"

namespace zvr {

// The rectangle each hover row tests, where the window's layout puts it.
constexpr forms::Rect DesignedRect(HoverRow row) {
  switch (row) {
    case HoverRow::Close:
      return layout::kCloseButton;
    case HoverRow::Minimize:
      return layout::kMinimizeButton;
    case HoverRow::Link1:
      return layout::kLink1;
    case HoverRow::Link2:
      return layout::kLink2;
    case HoverRow::Back:
      return layout::kBackHotspot;
    case HoverRow::Forward:
      return layout::kForwardHotspot;
    case HoverRow::Refresh:
      return layout::kRefreshHotspot;
    case HoverRow::Print:
      return layout::kPrintHotspot;
    case HoverRow::About:
      // About breaks out to the final return, so every path of this constexpr function returns.
      break;
  }
  return layout::kAboutHotspot;
}

}  // namespace zvr
