#pragma once

#include <gtkmm/layout.h>
#include <gtkmm/window.h>

#include <string>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/navigation/panel_command.hpp"
#include "main_window/banner.hpp"
#include "main_window/download_bar.hpp"
#include "main_window/find_bar.hpp"
#include "main_window/full_screen.hpp"
#include "main_window/fullscreen_hint.hpp"
#include "main_window/hover_feedback.hpp"
#include "main_window/key_router.hpp"
#include "main_window/stuck_page_handler.hpp"
#include "main_window/title_display.hpp"
#include "main_window/window_host.hpp"
#include "main_window/zoom_indicator.hpp"
#include "navigation/address_box.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

namespace test {
class Form1Access;
}

// A main window: the banner and the address box over a web view. It makes its parts and wires
// them together; each part keeps its own state.
class Form1 : public Gtk::Window {
 public:
  // Created, not loaded: Load() runs the load sequence and finishes the window, once.
  // `opener` is the view of the page that asked for this window, if any.
  Form1(WindowHost& host, WebKitWebView* opener);
  ~Form1() override;

  // With a first address (from the command line), the window goes there instead of the
  // start page, and the address enters the history as any visited one does.
  void Load(const std::string& first_address = "");

  // The window's page, for the engine to fill when a page opened the window.
  WebKitWebView* PageView() const { return WebBrowser.Object(); }
  // A load of the window's page has ended.
  sigc::signal<void()>& PageLoaded() { return WebBrowser.DownloadComplete(); }
  // Ends the page's web process, also when it is stuck in a script: for a window that goes.
  void EndPage() { WebBrowser.TerminateWebProcess(); }

 protected:
  bool on_key_press_event(GdkEventKey* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  // The window manager's close (Alt+F4, the taskbar) is the close button's.
  bool on_delete_event(GdkEventAny* event) override;

 private:
  friend class test::Form1Access;

  void PlaceWebView();
  void BuildControls();
  void ConnectBanner();
  void ConnectPage();
  void ConnectKeys();
  void HideChrome(bool hidden);

  // Carries out a banner command, for a click and a key alike.
  void Run(PanelCommand command);
  // Escape: out of full screen, out of the find field, stops a load, puts the address back.
  bool OnEscape();
  // The keys that type into a field under a full-screen page bring the window back first, so
  // that what is typed shows.
  void LeaveFullScreenToType();
  void OnNavigateComplete2();
  void OnAddressSubmitted();
  void NavigateTo(const std::string& address);
  void PlayPanelSound() { host_.Play(SoundEffect::kPanel); }

  WindowHost& host_;
  std::string StartingAddress;
  // Before every widget it holds, so that it goes after them.
  Gtk::Layout client_;
  ::zvr::WebBrowser WebBrowser;
  Banner banner_;
  AddressBox address_box_;
  FindBar find_bar_;
  FullScreenHint full_screen_hint_;
  DownloadBar download_bar_;
  ZoomIndicator zoom_;
  TitleDisplay title_;
  HoverFeedback hover_;
  FullScreenState full_screen_;
  StuckPageHandler stuck_page_;
  KeyRouter keys_;
  // Last: every handler between the parts is cut before any part goes.
  std::vector<ScopedConnection> wiring_;
};

}  // namespace zvr
