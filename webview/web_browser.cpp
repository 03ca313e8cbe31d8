#include "webview/web_browser.hpp"

#include <glibmm/main.h>
#include <glibmm/wrap.h>

#include <cmath>
#include <utility>

#include "core/navigation/failure_pages.hpp"
#include "core/webview/address_forming.hpp"
#include "webview/own_pages.hpp"

namespace zvr {
namespace {

GObjectPtr<WebKitWebView> NewView(WebEngine& engine, WebKitWebView* related) {
  GtkWidget* widget = related ? webkit_web_view_new_with_related_view(related)
                              : webkit_web_view_new_with_context(engine.Context());
  return RefSink(WEBKIT_WEB_VIEW(widget));
}

std::string Text(const gchar* text) { return text ? text : ""; }

LoadFailure Classify(const GError* error, bool tls_failed) {
  if (tls_failed || error->domain == G_TLS_ERROR) return LoadFailure::kUntrustedCertificate;
  if (error->domain == G_RESOLVER_ERROR ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND)) {
    return LoadFailure::kNoSuchServer;
  }
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) {
    return LoadFailure::kConnectionRefused;
  }
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return LoadFailure::kTimedOut;
  return LoadFailure::kOther;
}

// Loads that end without an error page: stopped by the user or by a new load, or gone on as a
// download.
bool EndedOnPurpose(const GError* error) {
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_POLICY_ERROR,
                         WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
         g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

bool IsBlankPage(const std::string& uri) { return uri == "about:blank"; }

bool IsWebAddress(const std::string& uri) {
  const char* scheme = g_uri_peek_scheme(uri.c_str());
  return g_strcmp0(scheme, "http") == 0 || g_strcmp0(scheme, "https") == 0;
}

// The address a port the engine refused had: the empty page it commits instead keeps it as its
// history entry's original address.
std::string RefusedPortAddress(WebKitWebView* view) {
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view));
  if (!item || !IsBlankPage(Text(webkit_back_forward_list_item_get_uri(item)))) return "";
  std::string original = Text(webkit_back_forward_list_item_get_original_uri(item));
  return IsWebAddress(original) ? original : "";
}

PageEnd PageEndFor(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return PageEnd::kCrashed;
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return PageEnd::kOutOfMemory;
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      break;
  }
  return PageEnd::kEnded;
}

}  // namespace

// A print to a file, from the start until the engine says it has finished.
struct WebBrowser::PrintJob {
  PrintJob(WebBrowser& owner, WebKitPrintOperation* print, std::function<void(bool)> on_done)
      : browser(owner),
        operation(Adopt(print)),
        done(std::move(on_done)),
        on_failed(ConnectSignal(print, "failed", &OnPrintFailed, this)),
        on_finished(ConnectSignal(print, "finished", &OnPrintFinished, this)) {}

  WebBrowser& browser;
  GObjectPtr<WebKitPrintOperation> operation;
  std::function<void(bool)> done;
  bool failed = false;
  bool finished = false;
  SignalConnection on_failed;
  SignalConnection on_finished;
};

WebBrowser::WebBrowser(WebEngine& engine, WebKitWebView* related)
    : view_(NewView(engine, related)), downloads_(view_.get()) {
  widget_ = Glib::wrap(GTK_WIDGET(view_.get()));
  gpointer view = view_.get();
  connections_.push_back(ConnectSignal(view, "load-changed", &OnLoadChanged, this));
  connections_.push_back(ConnectSignal(view, "notify::estimated-load-progress", &OnProgress, this));
  connections_.push_back(ConnectSignal(view, "notify::title", &OnTitle, this));
  connections_.push_back(ConnectSignal(view, "enter-fullscreen", &OnEnterFullScreen, this));
  connections_.push_back(ConnectSignal(view, "leave-fullscreen", &OnLeaveFullScreen, this));
  connections_.push_back(ConnectSignal(view, "create", &OnCreate, this));
  connections_.push_back(ConnectSignal(view, "ready-to-show", &OnReadyToShow, this));
  connections_.push_back(ConnectSignal(view, "permission-request", &OnPermissionRequest, this));
  connections_.push_back(ConnectSignal(view, "button-press-event", &OnUserInput, this));
  connections_.push_back(ConnectSignal(view, "key-press-event", &OnUserInput, this));
  connections_.push_back(ConnectSignal(view, "load-failed", &OnLoadFailed, this));
  connections_.push_back(ConnectSignal(view, "load-failed-with-tls-errors", &OnTlsFailure, this));
  connections_.push_back(
      ConnectSignal(view, "web-process-terminated", &OnWebProcessTerminated, this));
  connections_.push_back(
      ConnectSignal(view, "notify::is-web-process-responsive", &OnResponsiveChanged, this));
}

WebBrowser::~WebBrowser() {
  connections_.clear();
  // A stuck process would go on running without a view, and could be handed to the next one.
  if (!Responding()) webkit_web_view_terminate_web_process(view_.get());
  NewWindow2 = nullptr;
}

void WebBrowser::Navigate(const std::string& address) {
  auto uri = FormAddress(address);
  // The engine never runs a javascript: address given to load_uri, and reports it loading forever.
  if (!uri || g_strcmp0(g_uri_peek_scheme(uri->c_str()), "javascript") == 0) return;
  Go([this, uri = *uri] { webkit_web_view_load_uri(view_.get(), uri.c_str()); });
}

void WebBrowser::GoBack() {
  if (!webkit_web_view_can_go_back(view_.get())) return;
  Go([this] { webkit_web_view_go_back(view_.get()); });
}

void WebBrowser::GoForward() {
  if (!webkit_web_view_can_go_forward(view_.get())) return;
  Go([this] { webkit_web_view_go_forward(view_.get()); });
}

void WebBrowser::Stop() {
  pending_navigation_ = nullptr;
  webkit_web_view_stop_loading(view_.get());
}
void WebBrowser::Refresh() {
  Go([this] { webkit_web_view_reload(view_.get()); });
}

void WebBrowser::Go(std::function<void()> navigation) {
  pending_navigation_ = navigation;
  if (!Responding()) EndQuietly();
  navigation();
}

bool WebBrowser::Responding() const {
  return webkit_web_view_get_is_web_process_responsive(view_.get());
}

std::string WebBrowser::LocationName() const {
  return Text(webkit_web_view_get_title(view_.get()));
}

std::string WebBrowser::LocationURL() const { return Text(webkit_web_view_get_uri(view_.get())); }

bool WebBrowser::Busy() const { return webkit_web_view_is_loading(view_.get()); }

void WebBrowser::SetFocus() { gtk_widget_grab_focus(GTK_WIDGET(view_.get())); }

void WebBrowser::Print(GtkWindow* parent) {
  const auto operation = Adopt(webkit_print_operation_new(view_.get()));
  webkit_print_operation_run_dialog(operation.get(), parent);
}

void WebBrowser::PrintToFile(const std::string& pdf_path, std::function<void(bool)> done) {
  PrintJob& job = *print_jobs_.emplace_back(
      std::make_unique<PrintJob>(*this, webkit_print_operation_new(view_.get()), std::move(done)));
  const auto settings = Adopt(gtk_print_settings_new());
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  const OwnedChars uri(g_filename_to_uri(pdf_path.c_str(), nullptr, nullptr));
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(job.operation.get(), settings.get());
  webkit_print_operation_print(job.operation.get());
}

void WebBrowser::OnPrintFailed(WebKitPrintOperation*, GError*, gpointer job) {
  static_cast<PrintJob*>(job)->failed = true;
}

void WebBrowser::OnPrintFinished(WebKitPrintOperation*, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  job->finished = true;
  // Not removed here: the job owns the operation and the handler that is running now.
  WebBrowser& browser = job->browser;
  if (!browser.print_jobs_sweep_.Connected()) {
    browser.print_jobs_sweep_ =
        Glib::signal_idle().connect(sigc::mem_fun(browser, &WebBrowser::RemoveFinishedPrintJobs));
  }
  // The last use of the job: done may end this browser, and the job with it.
  if (auto done = std::move(job->done)) done(!job->failed);
}

bool WebBrowser::RemoveFinishedPrintJobs() {
  std::erase_if(print_jobs_, [](const auto& job) { return job->finished; });
  return false;
}

void WebBrowser::SetZoom(double level) { webkit_web_view_set_zoom_level(view_.get(), level); }

void WebBrowser::ExitFullScreen() {
  webkit_web_view_evaluate_javascript(view_.get(), "document.exitFullscreen()", -1, "zvr-browser",
                                      nullptr, nullptr, nullptr, nullptr);
}

void WebBrowser::TerminateWebProcess() {
  pending_navigation_ = nullptr;
  EndQuietly();
}

void WebBrowser::EndQuietly() {
  ending_quietly_ = true;
  webkit_web_view_terminate_web_process(view_.get());
}

void WebBrowser::EndStuckPage() {
  pending_navigation_ = nullptr;
  webkit_web_view_terminate_web_process(view_.get());
}

void WebBrowser::ShowFailurePage(const std::string& html, const std::string& address) {
  pending_navigation_ = nullptr;
  webkit_web_view_load_alternate_html(view_.get(), html.c_str(), address.c_str(), nullptr);
}

void WebBrowser::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  if (event == WEBKIT_LOAD_STARTED) browser->tls_failed_ = false;
  // A port the engine refuses to connect to does not fail the load: an empty page takes its
  // place, without a word, and stays in the history. Ours says why, for the address that was
  // asked for, whether now or on the way back or forward to it.
  if (event == WEBKIT_LOAD_COMMITTED && IsBlankPage(Text(webkit_web_view_get_uri(view)))) {
    if (const std::string address = RefusedPortAddress(view); !address.empty()) {
      browser->ShowFailurePage(
          FillErrorPage(FailurePageTemplate(), LoadFailure::kBlockedPort, address, ""), address);
      return;
    }
  }
  if (event == WEBKIT_LOAD_COMMITTED) {
    browser->pending_navigation_ = nullptr;
    browser->NavigateComplete2.emit();
  }
  if (event == WEBKIT_LOAD_FINISHED) browser->DownloadComplete.emit();
}

void WebBrowser::OnProgress(GObject*, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  const double progress = webkit_web_view_get_estimated_load_progress(browser->view_.get());
  browser->ProgressChange.emit(int(std::lround(progress * 1000.0)), 1000);
}

void WebBrowser::OnTitle(GObject*, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  if (!browser->Busy()) browser->TitleChange.emit();
}

gboolean WebBrowser::OnEnterFullScreen(WebKitWebView*, gpointer self) {
  static_cast<WebBrowser*>(self)->FullScreenChange.emit(true);
  return FALSE;
}

gboolean WebBrowser::OnLeaveFullScreen(WebKitWebView*, gpointer self) {
  static_cast<WebBrowser*>(self)->FullScreenChange.emit(false);
  return FALSE;
}

void WebBrowser::OnReadyToShow(WebKitWebView*, gpointer self) {
  static_cast<WebBrowser*>(self)->ReadyToShow.emit();
}

GtkWidget* WebBrowser::OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  if (!browser->NewWindow2) return nullptr;
  if (!browser->popup_gate_.Admit(webkit_navigation_action_is_user_gesture(action))) {
    return nullptr;
  }
  WebKitWebView* view = browser->NewWindow2();
  return view ? GTK_WIDGET(view) : nullptr;
}

gboolean WebBrowser::OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request,
                                         gpointer) {
  // Notifications, location, camera and the like stay off: nothing here asks the user.
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean WebBrowser::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri,
                                  GError* error, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  browser->pending_navigation_ = nullptr;
  if (EndedOnPurpose(error)) return FALSE;
  const std::string address = Text(failing_uri);
  browser->ShowFailurePage(
      FillErrorPage(FailurePageTemplate(), Classify(error, browser->tls_failed_), address,
                    Text(error->message)),
      address);
  return TRUE;
}

gboolean WebBrowser::OnTlsFailure(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags,
                                  gpointer self) {
  // No way past an untrusted certificate: the load fails, and shows why.
  static_cast<WebBrowser*>(self)->tls_failed_ = true;
  return FALSE;
}

void WebBrowser::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                        gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  browser->unresponsive_wait_ = ScopedConnection();
  browser->Responsive.emit();
  if (std::exchange(browser->ending_quietly_, false)) return;
  const std::string address = browser->LocationURL();
  browser->ShowFailurePage(FillCrashPage(FailurePageTemplate(), PageEndFor(reason), address),
                           address);
}

void WebBrowser::OnResponsiveChanged(GObject*, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  if (browser->Responding()) {
    browser->unresponsive_wait_ = ScopedConnection();
    browser->Responsive.emit();
    return;
  }
  // What the user asked for while the page was already stuck goes through now.
  if (auto navigation = browser->pending_navigation_) {
    browser->EndQuietly();
    return navigation();
  }
  browser->unresponsive_wait_ = Glib::signal_timeout().connect(
      [browser] {
        browser->Unresponsive.emit();
        return false;
      },
      kStuckPageMs);
}

gboolean WebBrowser::OnUserInput(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<WebBrowser*>(self)->popup_gate_.OnUserInput();
  return FALSE;
}

}  // namespace zvr
