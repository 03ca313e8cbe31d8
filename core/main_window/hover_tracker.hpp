#pragma once

#include <optional>

#include "core/forms/geometry.hpp"
#include "core/main_window/hover_rows.hpp"
#include "core/program/module1.hpp"

namespace zvr {

// What one window lends the tracker: its own controls, sound and timer.
class HoverControls {
 public:
  virtual ~HoverControls() = default;
  // The rectangle tested for a row, read afresh at every tick.
  virtual forms::Rect TestedRect(HoverRow row) const = 0;
  // Applies (true) or undoes (false) the row's hover state on this window's controls.
  virtual void ShowHoverState(HoverRow row, bool hovered) = 0;
  virtual void PlayPanelSound() = 0;
  virtual bool ViewBusy() const = 0;
  virtual void SetRefreshToolTip(const char* text) = 0;
  virtual void SetTimer1Enabled(bool enabled) = 0;
};

// Hover states are applied by mouse moves and removed by polling the pointer, because the
// elements are windowless and nothing tells them the mouse has left.
class HoverTracker {
 public:
  HoverTracker(Module1& flags, HoverControls& controls) : flags_(flags), controls_(controls) {}

  void MouseMove(HoverRow row);
  // cursor: the pointer in this window's client pixels; nullopt when it could not be read.
  void Tick(std::optional<forms::Point> cursor);

 private:
  Module1& flags_;
  HoverControls& controls_;
};

// A window's load sequence: nothing hovered, the panel sound armed.
void ResetHoverFlags(Module1& flags);

}  // namespace zvr
