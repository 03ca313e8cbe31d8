/*
 * Keeps each banner element's hover flag in the shared Module1. MouseMove sets the flag, shows the
 * state and starts the poll timer. Tick, run by that timer, clears every flag whose rectangle no
 * longer holds the pointer, and stops the timer once nothing is hovered.
 */
#include "main_window/hover_tracker.hpp"

namespace zvr {

bool& HoverFlag(Module1& flags, HoverRow row) {
  switch (row) {
    case HoverRow::Close:
      return flags.HoverClose;
    case HoverRow::Minimize:
      return flags.HoverMinimize;
    case HoverRow::Link1:
      return flags.HoverLink1;
    case HoverRow::Link2:
      return flags.HoverLink2;
    case HoverRow::Back:
      return flags.HoverBack;
    case HoverRow::Forward:
      return flags.HoverForward;
    case HoverRow::Refresh:
      return flags.HoverRefresh;
    case HoverRow::Print:
      return flags.HoverPrint;
    case HoverRow::About:
      break;
  }
  return flags.HoverAbout;
}

void HoverTracker::MouseMove(HoverRow row) {
  controls_.ShowHoverState(row, true);
  // The panel sound plays once on entering a panel hotspot; leaving one in Tick re-arms it.
  if (IsPanelHotspot(row) && flags_.HoverSoundArmed) {
    controls_.PlayPanelSound();
    flags_.HoverSoundArmed = false;
  }
  HoverFlag(flags_, row) = true;
  controls_.SetTimer1Enabled(true);
  if (row == HoverRow::Refresh) {
    controls_.SetRefreshToolTip(controls_.ViewBusy() ? "Zastavit" : "Aktualizovat");
  }
}

void HoverTracker::Tick(std::optional<forms::Point> cursor) {
  // An unreadable pointer counts as (0, 0), left of every element: all states are undone.
  const forms::Point p = cursor.value_or(forms::Point{0, 0});
  for (HoverRow row : kHoverRows) {
    const forms::Rect r = controls_.TestedRect(row);
    // Both edges are inclusive: one column and one row beyond the control still count.
    const bool outside =
        r.left > p.x || r.left + r.width < p.x || r.top > p.y || r.top + r.height < p.y;
    bool& flag = HoverFlag(flags_, row);
    if (outside && flag) {
      controls_.ShowHoverState(row, false);
      flag = false;
      flags_.HoverReleased = true;
      if (IsPanelHotspot(row)) flags_.HoverSoundArmed = true;
    }
  }
  bool any_hovered = false;
  for (HoverRow row : kHoverRows) any_hovered = any_hovered || HoverFlag(flags_, row);
  // The timer stops only after some row was released, in this tick or an earlier one, and no row
  // is still hovered.
  if (flags_.HoverReleased && !any_hovered) {
    flags_.HoverReleased = false;
    controls_.SetTimer1Enabled(false);
  }
}

}  // namespace zvr
