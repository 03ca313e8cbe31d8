#pragma once

#include <gtkmm/widget.h>
#include <sigc++/signal.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "core/glib/owned.hpp"
#include "webview/downloads.hpp"
#include "webview/page_failures.hpp"
#include "webview/page_printing.hpp"
#include "webview/popup_policy.hpp"
#include "webview/web_engine.hpp"
#include "webview/web_process_watch.hpp"

namespace zvr {

// A window's web view. The members and events the browser relies on, over WebKitGTK:
//
//   Navigate(text)        webkit_web_view_load_uri, with the address completed by FormAddress;
//                         an empty text or a javascript: address loads nothing
//   GoBack / GoForward    webkit_web_view_go_back / go_forward; nothing when there is no such page
//   Stop / Refresh        webkit_web_view_stop_loading / reload
//   LocationName          webkit_web_view_get_title ("" when the page has none)
//   LocationURL           webkit_web_view_get_uri ("" before the first load)
//   Busy                  webkit_web_view_is_loading
//   SetFocus / Object     gtk_widget_grab_focus / the WebKitWebView itself
//   Print                 the engine's print dialog (PagePrinting)
//   ProgressChange        notify::estimated-load-progress, as 0..1000 of ProgressMax 1000
//   NavigateComplete2     load-changed with WEBKIT_LOAD_COMMITTED
//   DownloadComplete      load-changed with WEBKIT_LOAD_FINISHED (also after a failed load)
//   TitleChange           notify::title while not loading: the engine often reports the title
//                         only after the load has finished, and scripts may change it later
//   FullScreenChange      enter-fullscreen (true) / leave-fullscreen (false), before the engine
//                         makes the window full screen or back; pages get full screen only in
//                         answer to a user gesture
//   NewWindow2            the "create" signal, through PopupPolicy: the handler returns the view
//                         of a new window, which must be related to this one, or nullptr
//   ReadyToShow           ready-to-show, on a view NewWindow2 gave the engine: its window may
//                         show now
//   Unresponsive          the page's web process has not answered for kStuckPageMs
//   Responsive            it answers again, or has ended (WebProcessWatch)
//
// Failed loads and ended web processes show our own pages (PageFailures).
class WebBrowser {
 public:
  // A view of its own, or one related to an opener's view (same process and session).
  WebBrowser(WebEngine& engine, WebKitWebView* related);
  ~WebBrowser();
  WebBrowser(const WebBrowser&) = delete;
  WebBrowser& operator=(const WebBrowser&) = delete;

  Gtk::Widget& Widget() { return *widget_; }
  WebKitWebView* Object() const { return view_.get(); }

  void Navigate(const std::string& address);
  void GoBack();
  void GoForward();
  void Stop();
  void Refresh();
  std::string LocationName() const;
  std::string LocationURL() const;
  bool Busy() const;
  void SetFocus();
  // The page's zoom, 1.0 for its own size; it stays while the view browses.
  void SetZoom(double level);
  // Asks the page to leave full screen, from a script world of ours the page cannot touch.
  void ExitFullScreen();
  // The engine's print dialog for the page.
  void Print(GtkWindow* parent) { printing_.ShowDialog(parent); }
  void SetNewWindow2(PopupPolicy::WindowOpener open_window) {
    popups_.SetWindowOpener(std::move(open_window));
  }

  sigc::signal<void(int, int)>& ProgressChange() { return progress_change_; }
  sigc::signal<void()>& DownloadComplete() { return download_complete_; }
  sigc::signal<void()>& NavigateComplete2() { return navigate_complete2_; }
  sigc::signal<void()>& TitleChange() { return title_change_; }
  sigc::signal<void(bool)>& FullScreenChange() { return full_screen_change_; }
  sigc::signal<void()>& ReadyToShow() { return ready_to_show_; }
  sigc::signal<void()>& Unresponsive() { return process_.Unresponsive(); }
  sigc::signal<void()>& Responsive() { return process_.Responsive(); }

  // Ends the page's web process now, also when it is stuck in a script, and leaves the view
  // empty: for a window that goes.
  void TerminateWebProcess();
  // Ends a stuck page and shows the crash page in its place.
  void EndStuckPage() { process_.EndStuckPage(); }

  // The view's downloads: what it saves, and how far each one is.
  WebDownloads& Downloads() { return downloads_; }

 private:
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void OnProgress(GObject*, GParamSpec*, gpointer self);
  static void OnTitle(GObject*, GParamSpec*, gpointer self);
  static gboolean OnEnterFullScreen(WebKitWebView*, gpointer self);
  static gboolean OnLeaveFullScreen(WebKitWebView*, gpointer self);
  static void OnReadyToShow(WebKitWebView*, gpointer self);

  GObjectPtr<WebKitWebView> view_;
  Gtk::Widget* widget_ = nullptr;
  sigc::signal<void(int, int)> progress_change_;
  sigc::signal<void()> download_complete_;
  sigc::signal<void()> navigate_complete2_;
  sigc::signal<void()> title_change_;
  sigc::signal<void(bool)> full_screen_change_;
  sigc::signal<void()> ready_to_show_;
  WebProcessWatch process_;
  PageFailures failures_;
  PopupPolicy popups_;
  PagePrinting printing_;
  WebDownloads downloads_;
  // Last: disconnected first, before any member a handler uses goes.
  std::vector<SignalConnection> connections_;
};

}  // namespace zvr
