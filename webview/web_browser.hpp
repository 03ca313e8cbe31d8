#pragma once

#include <gtkmm/widget.h>
#include <sigc++/signal.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/webview/popup_gate.hpp"
#include "webview/downloads.hpp"
#include "webview/web_engine.hpp"

namespace zvr {

// How long a page's web process may fail to answer before the user is asked about it.
inline constexpr unsigned kStuckPageMs = 5000;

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
//   Print                 webkit_print_operation_run_dialog
//   ProgressChange        notify::estimated-load-progress, as 0..1000 of ProgressMax 1000
//   NavigateComplete2     load-changed with WEBKIT_LOAD_COMMITTED
//   DownloadComplete      load-changed with WEBKIT_LOAD_FINISHED (also after a failed load)
//   TitleChange           notify::title while not loading: the engine often reports the title
//                         only after the load has finished, and scripts may change it later
//   FullScreenChange      enter-fullscreen (true) / leave-fullscreen (false), before the engine
//                         makes the window full screen or back; pages get full screen only in
//                         answer to a user gesture
//   NewWindow2            the "create" signal: the handler returns the view of a new window,
//                         which must be related to this one, or nullptr to refuse
//   ReadyToShow           ready-to-show, on a view NewWindow2 gave the engine: its window may
//                         show now
//   Unresponsive          the page's web process has not answered for kStuckPageMs; once for
//                         each time it stops answering
//   Responsive            it answers again, or has ended: any question about it is over
//
// A main-frame load that fails shows our error page as the content of the failing address, and
// a web process that ends shows our crash page as the content of the page it showed; both keep
// their address in the history, and Refresh loads that address again.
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

  sigc::signal<void(int, int)> ProgressChange;
  sigc::signal<void()> DownloadComplete;
  sigc::signal<void()> NavigateComplete2;
  sigc::signal<void()> TitleChange;
  sigc::signal<void(bool)> FullScreenChange;
  sigc::signal<void()> ReadyToShow;
  sigc::signal<void()> Unresponsive;
  sigc::signal<void()> Responsive;
  std::function<WebKitWebView*()> NewWindow2;

  // The engine's print dialog for the page.
  void Print(GtkWindow* parent);
  // Prints the page into a PDF file without asking; calls done(success) when finished. A job
  // still running when this browser goes is dropped without a call.
  void PrintToFile(const std::string& pdf_path, std::function<void(bool)> done);

  // Ends the page's web process now, also when it is stuck in a script, and leaves the view
  // empty: for a window that goes.
  void TerminateWebProcess();
  // Ends a stuck page and shows the crash page in its place.
  void EndStuckPage();
  bool Responding() const;

  // The view's downloads: what it saves, and how far each one is.
  WebDownloads& Downloads() { return downloads_; }

 private:
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void OnProgress(GObject*, GParamSpec*, gpointer self);
  static void OnTitle(GObject*, GParamSpec*, gpointer self);
  static gboolean OnEnterFullScreen(WebKitWebView*, gpointer self);
  static gboolean OnLeaveFullScreen(WebKitWebView*, gpointer self);
  static void OnReadyToShow(WebKitWebView*, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer);
  static gboolean OnUserInput(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error,
                               gpointer self);
  static gboolean OnTlsFailure(WebKitWebView*, gchar* failing_uri, GTlsCertificate*,
                               GTlsCertificateFlags, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                     gpointer self);
  static void OnResponsiveChanged(GObject*, GParamSpec*, gpointer self);

  // A navigation the user asked for: a stuck page is ended first, so that it cannot hold the
  // window; one asked for before the engine noticed is carried out again once it has.
  void Go(std::function<void()> navigation);
  void EndQuietly();
  void ShowFailurePage(const std::string& html, const std::string& address);

  struct PrintJob;
  static void OnPrintFailed(WebKitPrintOperation*, GError*, gpointer job);
  static void OnPrintFinished(WebKitPrintOperation*, gpointer job);
  bool RemoveFinishedPrintJobs();

  GObjectPtr<WebKitWebView> view_;
  Gtk::Widget* widget_ = nullptr;
  PopupGate popup_gate_;
  std::vector<SignalConnection> connections_;
  bool tls_failed_ = false;
  // The web process is being ended on purpose and no crash page is to show.
  bool ending_quietly_ = false;
  std::function<void()> pending_navigation_;
  ScopedConnection unresponsive_wait_;
  std::vector<std::unique_ptr<PrintJob>> print_jobs_;
  ScopedConnection print_jobs_sweep_;
  WebDownloads downloads_;
};

}  // namespace zvr
