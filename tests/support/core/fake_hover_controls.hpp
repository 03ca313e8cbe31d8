#pragma once

#include <map>
#include <string>

#include "core/main_window/hover_tracker.hpp"

namespace zvr::test {

// One window's controls as the hover tracker sees them, at the real layout, with a tracker of
// their own over the given shared flags.
class FakeHoverControls : public HoverControls {
 public:
  explicit FakeHoverControls(Module1& flags) : tracker(flags, *this) {}

  forms::Rect TestedRect(HoverRow row) const override { return DesignedRect(row); }
  void ShowHoverState(HoverRow row, bool hovered) override {
    shown[row] = hovered;
    ++changes;
  }
  void PlayPanelSound() override { ++sounds; }
  bool ViewBusy() const override { return busy; }
  void SetRefreshToolTip(const char* text) override { tooltip = text; }
  void SetTimer1Enabled(bool enabled) override { timer = enabled; }

  bool Shown(HoverRow row) const { return shown.count(row) && shown.at(row); }

  HoverTracker tracker;
  std::map<HoverRow, bool> shown;
  long changes = 0;
  int sounds = 0;
  bool busy = false;
  std::string tooltip;
  bool timer = false;
};

}  // namespace zvr::test
