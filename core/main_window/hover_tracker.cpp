/*
 * Applies hover states on mouse moves and clears them on timer ticks, keeping each row's flag in
 * Module1. Timer1 runs from a move until a tick finds a row released and none still hovered.
 */
#include "core/main_window/hover_tracker.hpp"

namespace zvr {

void HoverTracker::MouseMove(HoverRow row) {
  const HoverRowData& entry = RowDataOf(row);
  controls_.ShowHoverState(row, true);
  // The panel sound plays once, then stays silent until a tick re-arms it on seeing a panel row
  // left.
  if (entry.panel_hotspot && flags_.HoverSoundArmed) {
    controls_.PlayPanelSound();
    flags_.HoverSoundArmed = false;
  }
  flags_.*entry.flag = true;
  controls_.SetTimer1Enabled(true);
  if (row == HoverRow::Refresh) {
    controls_.SetRefreshToolTip(controls_.ViewBusy() ? "Zastavit" : "Aktualizovat");
  }
}

void HoverTracker::Tick(std::optional<forms::Point> cursor) {
  // An unreadable pointer counts as (0, 0), left of every element: all states are undone.
  const forms::Point p = cursor.value_or(forms::Point{0, 0});
  bool any_hovered = false;
  for (const HoverRowData& entry : kHoverRows) {
    bool& flag = flags_.*entry.flag;
    if (!flag) continue;
    const forms::Rect r = controls_.TestedRect(entry.row);
    // Both edges are inclusive: one column and one row beyond the control still count.
    const bool outside =
        r.left > p.x || r.left + r.width < p.x || r.top > p.y || r.top + r.height < p.y;
    if (!outside) {
      any_hovered = true;
      continue;
    }
    controls_.ShowHoverState(entry.row, false);
    flag = false;
    flags_.HoverReleased = true;
    if (entry.panel_hotspot) flags_.HoverSoundArmed = true;
  }
  // The timer stops only after a release, on a tick where no row remains hovered.
  if (flags_.HoverReleased && !any_hovered) {
    flags_.HoverReleased = false;
    controls_.SetTimer1Enabled(false);
  }
}

void ResetHoverFlags(Module1& flags) {
  flags.HoverReleased = false;
  for (const HoverRowData& entry : kHoverRows) flags.*entry.flag = false;
  flags.HoverSoundArmed = true;
}

}  // namespace zvr
