#include "webview/web_browser.hpp"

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

template <typename Handler>
SignalConnection Connect(gpointer instance, const char* signal, Handler handler, gpointer data) {
  return {instance, g_signal_connect(instance, signal, G_CALLBACK(handler), data)};
}

std::string Text(const gchar* text) { return text ? text : ""; }

}  // namespace

WebBrowser::WebBrowser(WebEngine& engine, WebKitWebView* related)
    : view_(NewView(engine, related)) {
  widget_ = Glib::wrap(GTK_WIDGET(view_.get()));
  gpointer view = view_.get();
  connections_.push_back(Connect(view, "load-changed", &OnLoadChanged, this));
  connections_.push_back(Connect(view, "notify::estimated-load-progress", &OnProgress, this));
  connections_.push_back(Connect(view, "notify::title", &OnTitle, this));
  connections_.push_back(Connect(view, "create", &OnCreate, this));
  connections_.push_back(Connect(view, "permission-request", &OnPermissionRequest, this));
  connections_.push_back(Connect(view, "button-press-event", &OnUserInput, this));
  connections_.push_back(Connect(view, "key-press-event", &OnUserInput, this));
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

bool WebBrowser::GoBack() {
  if (!webkit_web_view_can_go_back(view_.get())) return false;
  webkit_web_view_go_back(view_.get());
  return true;
}

bool WebBrowser::GoForward() {
  if (!webkit_web_view_can_go_forward(view_.get())) return false;
  webkit_web_view_go_forward(view_.get());
  return true;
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
  // Lives until the engine says the job has finished, then goes with the operation.
  struct Job {
    GObjectPtr<WebKitPrintOperation> operation;
    std::function<void(bool)> done;
    bool failed = false;
  };
  auto* job = new Job{GObjectPtr<WebKitPrintOperation>(webkit_print_operation_new(view_.get())),
                      std::move(done)};
  GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  std::unique_ptr<gchar, decltype(&g_free)> uri(
      g_filename_to_uri(pdf_path.c_str(), nullptr, nullptr), g_free);
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(job->operation.get(), settings.get());
  g_signal_connect(job->operation.get(), "failed",
                   G_CALLBACK(+[](WebKitPrintOperation*, GError*, gpointer data) {
                     static_cast<Job*>(data)->failed = true;
                   }),
                   job);
  g_signal_connect(job->operation.get(), "finished",
                   G_CALLBACK(+[](WebKitPrintOperation*, gpointer data) {
                     std::unique_ptr<Job> finished(static_cast<Job*>(data));
                     if (finished->done) finished->done(!finished->failed);
                   }),
                   job);
  webkit_print_operation_print(job->operation.get());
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
  if (!browser->Busy()) browser->DownloadComplete.emit();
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
