#pragma once

#include <gtkmm/label.h>
#include <gtkmm/layout.h>
#include <gtkmm/window.h>

#include <memory>
#include <optional>
#include <string>

#include "core/main_window/frame_pacer.hpp"
#include "core/main_window/hover_tracker.hpp"
#include "core/navigation/key_commands.hpp"
#include "core/navigation/panel_command.hpp"
#include "forms/timer.hpp"
#include "main_window/banner.hpp"
#include "main_window/download_bar.hpp"
#include "main_window/find_bar.hpp"
#include "main_window/fullscreen_hint.hpp"
#include "main_window/stuck_page_question.hpp"
#include "main_window/window_host.hpp"
#include "navigation/address_box.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

// A main window: the banner and the address box over a web view, wired together with the two
// timers. Every main window is one of these.
class Form1 : public Gtk::Window, private HoverControls {
 public:
  // Created, not loaded: Load() runs the load sequence and finishes the window, once.
  // `opener` is the view of the page that asked for this window, if any.
  Form1(WindowHost& host, WebKitWebView* opener);
  ~Form1() override;

  // With a first address (from the command line), the window goes there instead of the
  // start page, and the address enters the history as any visited one does.
  void Load(const std::string& first_address = "");

  std::string StartingAddress;

  Banner banner;
  AddressBox address_box;
  ::zvr::WebBrowser WebBrowser;
  FindBar find_bar;
  FullScreenHint full_screen_hint;
  DownloadBar download_bar;
  forms::Timer Timer1;    // the hover tracker's poll
  forms::Timer timTimer;  // the busy poll

  // Carries out a banner command, for a click and a key alike.
  void Run(PanelCommand command);
  // Carries out a keyboard command; false when the key is not ours here and goes on.
  bool Run(KeyCommand command);
  // The title rule: the page title into the status label, then into the caption.
  void ApplyTitleRule();
  // A page has the whole screen: the window covers the screen, without its banner.
  bool FullScreen() const { return full_screen_; }
  void PlayPanelSound();
  void PlayGateSound();
  // The pointer in this window's client pixels, or nothing when it cannot be read. Asks the
  // X server only when the events of our windows have not told where the pointer is.
  std::optional<forms::Point> CursorPosition();

 private:
  void PlaceWebView();
  void BuildControls();
  void ConnectHandlers();

  void OnProgressChange(int progress, int progress_max);
  void OnNavigateComplete2();
  // The status label, then the caption.
  void ShowCaption(const std::string& text);
  // The title rule for a title the page set: coalesced to one a frame, the newest title wins.
  void QueueTitleRule();
  void OnFullScreenChange(bool full_screen);
  // Escape's way out: the window comes back at once, even when the page does not answer.
  void LeaveFullScreen();
  void OnBusyPollTick();
  void OnAddressSubmitted();
  void OnQuickLinkClick(const forms::Label& link);
  void NavigateTo(const std::string& address);
  void ShowZoom(int percent);
  bool OnButtonPress(GdkEventButton* event);
  void AskAboutStuckPage();
  void DropStuckPageQuestion();

 protected:
  bool on_key_press_event(GdkEventKey* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  // The window manager's close (Alt+F4, the taskbar) is the close button's.
  bool on_delete_event(GdkEventAny* event) override;

 private:
  // HoverControls
  forms::Rect TestedRect(HoverRow row) const override { return banner.TestedRect(row); }
  void ShowHoverState(HoverRow row, bool hovered) override { banner.ShowHoverState(row, hovered); }
  bool ViewBusy() const override;
  void SetRefreshToolTip(const char* text) override;
  void SetTimer1Enabled(bool enabled) override;

  WindowHost& host_;
  Gtk::Layout client_;
  HoverTracker tracker_;
  Gtk::Label zoom_level_;
  forms::Timer zoom_level_timer_;
  int zoom_percent_ = 100;
  bool full_screen_ = false;
  FramePacer title_pacer_;
  ScopedConnection title_flush_;
  std::unique_ptr<StuckPageQuestion> stuck_page_question_;
  ScopedConnection stuck_page_question_drop_;
};

}  // namespace zvr
