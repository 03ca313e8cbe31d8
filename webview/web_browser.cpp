/*
 * Wraps one WebKitGTK view and turns its signals into the browser's events. The constructor builds
 * the view, then the helpers that share it: the process watch (which PageFailures also listens
 * to), popups, printing and downloads. User navigations go through WebProcessWatch::Go, so a stuck
 * page is ended first. load-changed drives PageFailures at start and commit and raises the
 * completion events. The signal connections are declared last, so they are dropped before the
 * members their handlers use.
 */
#include "webview/web_browser.hpp"

#include <glibmm/wrap.h>

#include <cmath>

#include "core/webview/address_forming.hpp"

namespace zvr {
namespace {

// A related view shares the opener's process and session; otherwise the view gets the engine's
// shared context. RefSink takes the floating widget reference into the owning pointer.
GObjectPtr<WebKitWebView> NewView(WebEngine& engine, WebKitWebView* related) {
  GtkWidget* widget = related ? webkit_web_view_new_with_related_view(related)
                              : webkit_web_view_new_with_context(engine.Context());
  return RefSink(WEBKIT_WEB_VIEW(widget));
}

std::string Text(const gchar* text) { return text ? text : ""; }

}  // namespace

// Member order in the header sets construction order: view_ comes first, and process_ is built
// before failures_, which holds it by reference.
WebBrowser::WebBrowser(WebEngine& engine, WebKitWebView* related)
    : view_(NewView(engine, related)),
      widget_(Glib::wrap(GTK_WIDGET(view_.get()))),
      process_(view_.get()),
      failures_(view_.get(), process_),
      popups_(view_.get()),
      printing_(view_.get()),
      downloads_(view_.get()) {
  gpointer view = view_.get();
  connections_.push_back(ConnectSignal(view, "load-changed", &OnLoadChanged, this));
  connections_.push_back(ConnectSignal(view, "notify::estimated-load-progress", &OnProgress, this));
  connections_.push_back(ConnectSignal(view, "notify::title", &OnTitle, this));
  connections_.push_back(ConnectSignal(view, "enter-fullscreen", &OnEnterFullScreen, this));
  connections_.push_back(ConnectSignal(view, "leave-fullscreen", &OnLeaveFullScreen, this));
  connections_.push_back(ConnectSignal(view, "ready-to-show", &OnReadyToShow, this));
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const std::string& address) {
  // FormAddress gives no value for text it cannot turn into an address, such as empty text.
  auto uri = FormAddress(address);
  // The engine never runs a javascript: address given to load_uri, and reports it loading forever.
  if (!uri || g_strcmp0(g_uri_peek_scheme(uri->c_str()), "javascript") == 0) return;
  // The address is copied into the lambda because the watch keeps it and may run it again later.
  process_.Go([this, uri = *uri] { webkit_web_view_load_uri(view_.get(), uri.c_str()); });
}

void WebBrowser::GoBack() {
  // Checked before Go, so a navigation that cannot happen is never held as pending.
  if (!webkit_web_view_can_go_back(view_.get())) return;
  process_.Go([this] { webkit_web_view_go_back(view_.get()); });
}

void WebBrowser::GoForward() {
  if (!webkit_web_view_can_go_forward(view_.get())) return;
  process_.Go([this] { webkit_web_view_go_forward(view_.get()); });
}

void WebBrowser::Stop() {
  // Dropped before stopping, so a later report of a stuck process does not rerun a navigation the
  // user cancelled.
  process_.ForgetNavigation();
  webkit_web_view_stop_loading(view_.get());
}

void WebBrowser::Refresh() {
  process_.Go([this] { webkit_web_view_reload(view_.get()); });
}

std::string WebBrowser::LocationName() const {
  return Text(webkit_web_view_get_title(view_.get()));
}

std::string WebBrowser::LocationURL() const { return Text(webkit_web_view_get_uri(view_.get())); }

bool WebBrowser::Busy() const { return webkit_web_view_is_loading(view_.get()); }

void WebBrowser::SetFocus() { gtk_widget_grab_focus(GTK_WIDGET(view_.get())); }

void WebBrowser::SetZoom(double level) { webkit_web_view_set_zoom_level(view_.get(), level); }

void WebBrowser::ExitFullScreen() {
  // A length of -1 means a null-terminated script. "zvr-browser" names a separate script world,
  // and no callback is passed, so the result is ignored.
  webkit_web_view_evaluate_javascript(view_.get(), "document.exitFullscreen()", -1, "zvr-browser",
                                      nullptr, nullptr, nullptr, nullptr);
}

void WebBrowser::TerminateWebProcess() {
  // The held navigation is cleared so it is not run again, and EndQuietly keeps the crash page
  // from showing.
  process_.ForgetNavigation();
  process_.EndQuietly();
}

void WebBrowser::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      browser->failures_.OnLoadStarted();
      break;
    case WEBKIT_LOAD_COMMITTED:
      // Show has already forgotten the navigation, and NavigateComplete2 is not raised for the
      // refused port's empty page.
      if (browser->failures_.ReplacedCommittedPage()) return;
      // A commit means the asked-for navigation has happened, so the watch must not repeat it.
      browser->process_.ForgetNavigation();
      browser->navigate_complete2_.emit();
      break;
    case WEBKIT_LOAD_FINISHED:
      browser->download_complete_.emit();
      break;
    case WEBKIT_LOAD_REDIRECTED:
      break;
  }
}

void WebBrowser::OnProgress(GObject*, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  const double progress = webkit_web_view_get_estimated_load_progress(browser->view_.get());
  // Example: an estimated progress of 0.4567 gives lround(456.7) = 457 out of 1000.
  browser->progress_change_.emit(int(std::lround(progress * 1000.0)), 1000);
}

void WebBrowser::OnTitle(GObject*, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  // Title changes made during a load are not reported.
  if (!browser->Busy()) browser->title_change_.emit();
}

gboolean WebBrowser::OnEnterFullScreen(WebKitWebView*, gpointer self) {
  static_cast<WebBrowser*>(self)->full_screen_change_.emit(true);
  return FALSE;
}

gboolean WebBrowser::OnLeaveFullScreen(WebKitWebView*, gpointer self) {
  static_cast<WebBrowser*>(self)->full_screen_change_.emit(false);
  return FALSE;
}

void WebBrowser::OnReadyToShow(WebKitWebView*, gpointer self) {
  static_cast<WebBrowser*>(self)->ready_to_show_.emit();
}

}  // namespace zvr
