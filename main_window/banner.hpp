#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/main_window/hover_tracker.hpp"
#include "forms/label.hpp"
#include "forms/picture.hpp"
#include "forms/windowless_surface.hpp"
#include "main_window/sandbox_sign.hpp"

namespace zvr {

// The picture banner across the top of a main window: its windowless pictures and labels in
// their stacking order, and what each hover row shows while it is hovered.
class Banner : public forms::WindowlessSurface {
 public:
  Banner(const std::string& link1_address, const std::string& link2_address);

  // Bottom to top, as they are stacked.
  forms::Picture Image1;
  forms::Picture Image8, Image9, Image10, Image11, Image12;
  forms::Picture Image3, Image2;
  forms::Picture Image5, Image4;
  forms::Picture Image6, Image7;
  forms::Label Label1, Label2, Label3;
  SandboxSign imgSandbox;  // shown while pages run without the sandbox
  forms::Picture Image13, Image14, Image15, Image16, Image17;

  // Measures the quick links' captions (the first text the program lays out, which loads the
  // fonts): done once, when the window is finished.
  void FitQuickLinks();
  // Mouse moves over a row's element go to the tracker.
  void ConnectHoverRows(HoverTracker& tracker);
  forms::Rect TestedRect(HoverRow row) const { return RowOf(row).tested->Bounds(); }
  void ShowHoverState(HoverRow row, bool hovered) { RowOf(row).show(hovered); }
  // The sandbox sign, with `why` as its tooltip; hidden when `why` is empty.
  void ShowSandboxOff(const std::string& why);

 private:
  struct HoverRowItems {
    forms::Item* moved_over;         // receives the mouse moves that start the hover
    const forms::Item* tested;       // whose rectangle the tracker tests
    std::function<void(bool)> show;  // applies (true) or undoes (false) the hover state
  };
  const HoverRowItems& RowOf(HoverRow row) const { return rows_[std::size_t(row)]; }

  std::array<HoverRowItems, kHoverRows.size()> rows_;
};

}  // namespace zvr
