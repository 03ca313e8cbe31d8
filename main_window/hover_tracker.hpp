#pragma once

#include <array>
#include <optional>

#include "app/module1.hpp"
#include "forms/geometry.hpp"

namespace zvr {

// The nine banner elements with a hover state, in the order every tick visits them.
enum class HoverRow { Close, Minimize, Link1, Link2, Back, Forward, Refresh, Print, About };

inline constexpr std::array<HoverRow, 9> kHoverRows = {
    HoverRow::Close,   HoverRow::Minimize, HoverRow::Link1, HoverRow::Link2, HoverRow::Back,
    HoverRow::Forward, HoverRow::Refresh,  HoverRow::Print, HoverRow::About};

inline bool IsPanelHotspot(HoverRow row) { return row >= HoverRow::Back; }

bool& HoverFlag(Module1& flags, HoverRow row);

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

}  // namespace zvr
