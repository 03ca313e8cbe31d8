#pragma once

#include <gtkmm/window.h>

#include <optional>

#include "core/forms/geometry.hpp"
#include "core/main_window/hover_tracker.hpp"
#include "core/program/module1.hpp"
#include "forms/pointer_watch.hpp"
#include "forms/timer.hpp"
#include "main_window/banner.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

namespace test {
class Form1Access;
}

// The banner's answer to the pointer: highlights, swapped window buttons and underlined links
// while it is over them, taken back by `Timer1`, which polls the pointer, since windowless items
// hear nothing when it leaves.
class HoverFeedback : private HoverControls {
 public:
  HoverFeedback(Gtk::Window& window, Banner& banner, WebBrowser& browser, Module1& flags,
                const forms::PointerWatch& pointer, std::function<void()> play_panel_sound);
  HoverFeedback(const HoverFeedback&) = delete;
  HoverFeedback& operator=(const HoverFeedback&) = delete;

  // The pointer in the window's client pixels, or nothing when it cannot be read. Asks the X
  // server only when the events of our windows have not told where the pointer is.
  std::optional<forms::Point> CursorPosition();

 private:
  friend class test::Form1Access;

  // HoverControls
  forms::Rect TestedRect(HoverRow row) const override { return banner_.TestedRect(row); }
  void ShowHoverState(HoverRow row, bool hovered) override { banner_.ShowHoverState(row, hovered); }
  void PlayPanelSound() override { play_panel_sound_(); }
  bool ViewBusy() const override { return browser_.Busy(); }
  void SetRefreshToolTip(const char* text) override { banner_.Image15.SetToolTipText(text); }
  void SetTimer1Enabled(bool enabled) override { Timer1.SetEnabled(enabled); }

  Gtk::Window& window_;
  Banner& banner_;
  WebBrowser& browser_;
  const forms::PointerWatch& pointer_;
  std::function<void()> play_panel_sound_;
  HoverTracker tracker_;
  forms::Timer Timer1;
};

}  // namespace zvr
