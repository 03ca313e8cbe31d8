#include "webview/web_browser.hpp"

#include <glibmm/main.h>
#include <glibmm/wrap.h>

#include <cmath>

#include "core/webview/address_forming.hpp"

namespace zvr {
namespace {

WebKitWebView* NewView(WebEngine& engine, WebKitWebView* related) {
  GtkWidget* widget = related ? webkit_web_view_new_with_related_view(related)
                              : webkit_web_view_new_with_context(engine.Context());
  return WEBKIT_WEB_VIEW(g_object_ref_sink(widget));
}

std::string Text(const gchar* text) { return text ? text : ""; }

}  // namespace

// A print to a file, from the start until the engine says it has finished.
struct WebBrowser::PrintJob {
  PrintJob(WebBrowser& owner, WebKitPrintOperation* print, std::function<void(bool)> on_done)
      : browser(owner),
        operation(print),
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
    : view_(NewView(engine, related)) {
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
}

WebBrowser::~WebBrowser() {
  connections_.clear();
  NewWindow2 = nullptr;
}

void WebBrowser::Navigate(const std::string& address) {
  auto uri = FormAddress(address);
  // The engine never runs a javascript: address given to load_uri, and reports it loading forever.
  if (!uri || g_strcmp0(g_uri_peek_scheme(uri->c_str()), "javascript") == 0) return;
  webkit_web_view_load_uri(view_.get(), uri->c_str());
}

void WebBrowser::GoBack() {
  if (webkit_web_view_can_go_back(view_.get())) webkit_web_view_go_back(view_.get());
}

void WebBrowser::GoForward() {
  if (webkit_web_view_can_go_forward(view_.get())) webkit_web_view_go_forward(view_.get());
}

void WebBrowser::Stop() { webkit_web_view_stop_loading(view_.get()); }
void WebBrowser::Refresh() { webkit_web_view_reload(view_.get()); }

std::string WebBrowser::LocationName() const {
  return Text(webkit_web_view_get_title(view_.get()));
}

std::string WebBrowser::LocationURL() const { return Text(webkit_web_view_get_uri(view_.get())); }

bool WebBrowser::Busy() const { return webkit_web_view_is_loading(view_.get()); }

void WebBrowser::SetFocus() { gtk_widget_grab_focus(GTK_WIDGET(view_.get())); }

void WebBrowser::Print(GtkWindow* parent) {
  GObjectPtr<WebKitPrintOperation> operation(webkit_print_operation_new(view_.get()));
  webkit_print_operation_run_dialog(operation.get(), parent);
}

void WebBrowser::PrintToFile(const std::string& pdf_path, std::function<void(bool)> done) {
  PrintJob& job = *print_jobs_.emplace_back(
      std::make_unique<PrintJob>(*this, webkit_print_operation_new(view_.get()), std::move(done)));
  GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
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

void WebBrowser::TerminateWebProcess() { webkit_web_view_terminate_web_process(view_.get()); }

void WebBrowser::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* browser = static_cast<WebBrowser*>(self);
  if (event == WEBKIT_LOAD_COMMITTED) browser->NavigateComplete2.emit();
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

gboolean WebBrowser::OnUserInput(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<WebBrowser*>(self)->popup_gate_.OnUserInput();
  return FALSE;
}

}  // namespace zvr
