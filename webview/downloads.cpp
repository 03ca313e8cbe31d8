/*
 * Saves one web view's downloads by following each WebKitDownload through WebKit's signals. The
 * constructor hooks the view, its web context and its input. download-started admits a download
 * through DownloadGate and creates a Transfer, owned by transfers_, whose own handlers get a
 * pointer to it. Those handlers update the Transfer's DownloadState and flags, and Report sends a
 * copy through Changed. End marks a transfer as ended, and an idle callback erases it later,
 * because a Transfer cannot be freed inside its own handler. Keys and clicks on the view or its
 * window, and page commits, feed the gate.
 */
#include "webview/downloads.hpp"

#include <glib/gstdio.h>
#include <glibmm/main.h>
#include <libsoup/soup.h>

#include "core/webview/download_folder.hpp"
#include "core/webview/download_name.hpp"

namespace zvr {
namespace {

// The gate's clock counts microseconds of monotonic time, so wall-clock changes do not move it.
DownloadGate::Clock Now() { return DownloadGate::Clock(g_get_monotonic_time()); }

bool IsAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  if (!headers) return false;
  char* disposition = nullptr;
  // Only the disposition type is wanted; the parameters (such as the filename) are not asked for.
  // The returned string is freed by owned below.
  if (!soup_message_headers_get_content_disposition(headers, &disposition, nullptr)) return false;
  const OwnedChars owned(disposition);
  return g_ascii_strcasecmp(disposition, "attachment") == 0;
}

// Six letters and digits, so that temporary names of the same file differ.
std::string RandomTag() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string tag;
  // sizeof minus 1 leaves out the terminating NUL, so the index is drawn from [0, 36).
  for (int i = 0; i < 6; ++i) tag += kAlphabet[g_random_int_range(0, int(sizeof kAlphabet - 1))];
  return tag;
}

std::string AddressOf(WebKitDownload* download) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  // Empty when the download has no request or the request has no URI.
  return uri ? uri : "";
}

// 100,000 µs is 0.1 s, so a download sends at most about ten progress reports a second.
constexpr gint64 kReportEveryUs = 100'000;

// Marks a download one of us has dealt with, for downloads every view hears about.
constexpr const char* kHandledKey = "zvr-download-handled";

}  // namespace

// Kept behind a unique_ptr so its address stays fixed while transfers_ grows; its signal handlers
// hold that address.
struct WebDownloads::Transfer {
  Transfer(WebDownloads& downloads, WebKitDownload* started)
      : owner(downloads), download(RefTo(started)) {}

  WebDownloads& owner;
  GObjectPtr<WebKitDownload> download;
  DownloadState state;
  std::string temp_path;  // where the engine writes, once decided
  bool failed = false;
  bool cancelled = false;
  // Set by End; RemoveEnded erases only transfers with this set.
  bool ended = false;
  gint64 last_report_us = 0;
  std::vector<SignalConnection> connections;

  // What the engine may have left: its file, and the one it writes into first.
  void RemoveFiles() const {
    // Empty until decide-destination picked a name, and then there is nothing on disk to remove.
    if (temp_path.empty()) return;
    g_unlink(temp_path.c_str());
    g_unlink((temp_path + ".wkdownload").c_str());
  }
};

// download-started is a context signal, so every WebDownloads on the same context hears every
// download; OnDownloadStarted filters by view.
WebDownloads::WebDownloads(WebKitWebView* view) : view_(view) {
  connections_.push_back(ConnectSignal(view, "decide-policy", &OnDecidePolicy, this));
  connections_.push_back(ConnectSignal(webkit_web_view_get_context(view), "download-started",
                                       &OnDownloadStarted, this));
  connections_.push_back(ConnectSignal(view, "load-changed", &OnLoadChanged, this));
  connections_.push_back(ConnectSignal(view, "button-press-event", &OnInput, this));
  connections_.push_back(ConnectSignal(view, "key-press-event", &OnInput, this));
  connections_.push_back(ConnectSignal(view, "hierarchy-changed", &OnHierarchyChanged, this));
}

WebDownloads::~WebDownloads() {
  // The window handlers go before the window reference they depend on, and all handlers go before
  // the transfers, so nothing calls into a half-destroyed object.
  window_connections_.clear();
  window_.reset();
  connections_.clear();
  // Nobody is left to show them: they end here, without a trace in the folder.
  for (auto& transfer : transfers_) {
    // Disconnected before the cancel, so a failed or finished signal that the cancel brings never
    // reaches a Transfer about to be freed.
    transfer->connections.clear();
    // An ended transfer has already moved or removed its file.
    if (transfer->ended) continue;
    webkit_download_cancel(transfer->download.get());
    transfer->RemoveFiles();
  }
}

void WebDownloads::Cancel(unsigned id) {
  for (auto& transfer : transfers_) {
    if (transfer->state.id == id && !transfer->ended) {
      // Set before the cancel so that OnFailed and OnFinished report a cancel and not a failure.
      // Ended or unknown ids are ignored.
      transfer->cancelled = true;
      webkit_download_cancel(transfer->download.get());
    }
  }
}

void WebDownloads::OnUserInput() { gate_.OnUserInput(Now()); }

gboolean WebDownloads::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer) {
  // Navigation decisions are left alone; returning FALSE lets other handlers and the default
  // decide.
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
  // An attachment becomes a download even if the view could show it; anything else only when its
  // type cannot be shown.
  if (!IsAttachment(response) &&
      webkit_response_policy_decision_is_mime_type_supported(response_decision)) {
    return FALSE;
  }
  webkit_policy_decision_download(decision);
  // TRUE: the decision is taken here and no later handler gets it.
  return TRUE;
}

void WebDownloads::OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  auto* owner = static_cast<WebDownloads*>(self);
  WebKitWebView* view = webkit_download_get_web_view(download);
  // Downloads of other views are left to their own WebDownloads. A download with no view goes on
  // to be cancelled below.
  if (view && view != owner->view_) return;
  if (g_object_get_data(G_OBJECT(download), kHandledKey)) return;
  // The first instance to see a download marks it, so several instances on one context cancel or
  // refuse it only once.
  g_object_set_data(G_OBJECT(download), kHandledKey, GINT_TO_POINTER(1));
  // No window would show it.
  if (!view) return webkit_download_cancel(download);
  // A refused download gets an id and a kRefused report but no Transfer.
  if (!owner->gate_.Admit(Now())) return owner->Refuse(download);

  auto& transfer = *owner->transfers_.emplace_back(std::make_unique<Transfer>(*owner, download));
  // Ids start at 1 and are shared between refused and admitted downloads, so none repeats.
  transfer.state.id = owner->next_id_++;
  // A provisional name from the address; decide-destination replaces it with the engine's
  // suggestion.
  transfer.state.name = SafeDownloadName(NameFromAddress(AddressOf(download)));
  transfer.state.folder = DownloadFolder();
  auto& connections = transfer.connections;
  connections.push_back(
      ConnectSignal(download, "decide-destination", &OnDecideDestination, &transfer));
  connections.push_back(ConnectSignal(download, "received-data", &OnReceivedData, &transfer));
  connections.push_back(ConnectSignal(download, "failed", &OnFailed, &transfer));
  connections.push_back(ConnectSignal(download, "finished", &OnFinished, &transfer));
  // The first report, with the name and folder, and with phase and sizes as DownloadState defaults
  // them.
  owner->Report(transfer);
}

void WebDownloads::Refuse(WebKitDownload* download) {
  webkit_download_cancel(download);
  DownloadState state;
  state.id = next_id_++;
  state.name = SafeDownloadName(NameFromAddress(AddressOf(download)));
  state.phase = DownloadPhase::kRefused;
  Changed.emit(state);
}

gboolean WebDownloads::OnDecideDestination(WebKitDownload* download, gchar* suggested,
                                           gpointer data) {
  auto& transfer = *static_cast<Transfer*>(data);
  DownloadState& state = transfer.state;
  // A null suggestion is passed on as an empty name, and SafeDownloadName decides what to use
  // instead.
  state.name = SafeDownloadName(suggested ? suggested : "");
  // Marked failed before the cancel, so OnFailed keeps it a failure even though the cancel's error
  // says the user cancelled.
  if (g_mkdir_with_parents(state.folder.c_str(), 0700) != 0) {
    transfer.failed = true;
    webkit_download_cancel(download);
    // TRUE tells the engine the destination is dealt with.
    return TRUE;
  }
  // The random tag keeps two downloads of the same name from sharing a temporary file.
  transfer.temp_path = state.folder + G_DIR_SEPARATOR_S + TempDownloadName(state.name, RandomTag());
  // The engine takes a file URI, not a path; OwnedChars frees it.
  const OwnedChars uri(g_filename_to_uri(transfer.temp_path.c_str(), nullptr, nullptr));
  // The engine creates the file only where there is none.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, uri.get());
  if (WebKitURIResponse* response = webkit_download_get_response(download)) {
    state.total = webkit_uri_response_get_content_length(response);
  }
  transfer.owner.Report(transfer);
  return TRUE;
}

void WebDownloads::OnReceivedData(WebKitDownload* download, guint64, gpointer data) {
  auto& transfer = *static_cast<Transfer*>(data);
  transfer.state.received = webkit_download_get_received_data_length(download);
  // Data comes in small pieces: the window hears of it a few times a second.
  const gint64 now = g_get_monotonic_time();
  // With a report at 1,000,000 µs, a chunk at 1,060,000 only updates received, and the next report
  // goes out with a chunk at 1,100,000 or later.
  if (now - transfer.last_report_us < kReportEveryUs) return;
  transfer.last_report_us = now;
  transfer.owner.Report(transfer);
}

void WebDownloads::OnFailed(WebKitDownload*, GError* error, gpointer data) {
  auto& transfer = *static_cast<Transfer*>(data);
  // Cancelling by user is also what this class's own cancels produce, so the failed flag set
  // earlier keeps such a transfer a failure; any other error is a failure.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER) &&
      !transfer.failed) {
    transfer.cancelled = true;
  } else {
    transfer.failed = true;
  }
}

void WebDownloads::OnFinished(WebKitDownload* download, gpointer data) {
  auto& transfer = *static_cast<Transfer*>(data);
  WebDownloads& owner = transfer.owner;
  transfer.state.received = webkit_download_get_received_data_length(download);
  // If ReceivedWhole finds the data incomplete, the transfer fails even though the engine
  // finished.
  if (!ReceivedWhole(transfer.state)) transfer.failed = true;
  // An empty temp_path means no destination was ever set, so there is nothing to move; without a
  // flag this is reported as cancelled.
  if (transfer.failed || transfer.cancelled || transfer.temp_path.empty()) {
    transfer.RemoveFiles();
    return owner.End(transfer,
                     transfer.failed ? DownloadPhase::kFailed : DownloadPhase::kCancelled);
  }
  // The name returned is the one actually used in the folder, so it replaces the planned name
  // before the final report.
  const auto name = MoveIntoPlace(transfer.temp_path, transfer.state.folder, transfer.state.name);
  if (!name) {
    transfer.RemoveFiles();
    return owner.End(transfer, DownloadPhase::kFailed);
  }
  transfer.state.name = *name;
  owner.End(transfer, DownloadPhase::kDone);
}

void WebDownloads::End(Transfer& transfer, DownloadPhase phase) {
  transfer.ended = true;
  transfer.state.phase = phase;
  // Not removed here: the transfer owns the handler that is running now.
  if (!sweep_.Connected()) {
    sweep_ = Glib::signal_idle().connect(sigc::mem_fun(*this, &WebDownloads::RemoveEnded));
  }
  // The last use of the transfer: a handler may close the window, and this with it.
  Report(transfer);
}

bool WebDownloads::RemoveEnded() {
  std::erase_if(transfers_, [](const auto& transfer) { return transfer->ended; });
  // false removes the idle source after this single run.
  return false;
}

void WebDownloads::Report(const Transfer& transfer) {
  // A copy, because a handler may destroy this object, and the transfer with it, while Changed
  // runs.
  const DownloadState state = transfer.state;
  Changed.emit(state);
}

void WebDownloads::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Only a committed load counts as a new page for the gate.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<WebDownloads*>(self)->gate_.OnNewPage();
}

gboolean WebDownloads::OnInput(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<WebDownloads*>(self)->OnUserInput();
  // FALSE lets the event go on to the page and other handlers.
  return FALSE;
}

void WebDownloads::OnHierarchyChanged(GtkWidget* view, GtkWidget*, gpointer self) {
  auto* owner = static_cast<WebDownloads*>(self);
  // The old window's handlers are dropped before its reference, the same order as in the
  // destructor.
  owner->window_connections_.clear();
  owner->window_.reset();
  // gtk_widget_get_toplevel returns the view itself when it sits in no window; the GTK_IS_WINDOW
  // check rejects that case.
  GtkWidget* window = gtk_widget_get_toplevel(view);
  if (!GTK_IS_WINDOW(window)) return;
  owner->window_ = RefTo(window);
  // Keys reach the window first; clicks on the banner come up to it.
  owner->window_connections_.push_back(ConnectSignal(window, "key-press-event", &OnInput, owner));
  owner->window_connections_.push_back(
      ConnectSignal(window, "button-press-event", &OnInput, owner));
}

}  // namespace zvr
