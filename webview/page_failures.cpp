/*
 * Turns failed main-frame loads, ended web processes and silently refused ports into the program's
 * own failure pages. Each page is loaded as alternate HTML for the address it stands for, so
 * history and Refresh keep that address. The constructor subscribes to the view's load-failed and
 * TLS-failure signals and to the process watch's Ended event, and WebBrowser forwards load start
 * and commit to it. A TLS failure only sets a flag, which the following load-failed reads and the
 * next load start clears. Every page shown first drops the watch's held navigation, so the watch
 * does not run it again over that page.
 */
#include "webview/page_failures.hpp"

#include "core/navigation/failure_pages.hpp"
#include "webview/own_pages.hpp"
#include "webview/web_process_watch.hpp"

namespace zvr {
namespace {

// A null C string from the engine becomes an empty std::string, so callers never test for null.
std::string Text(const gchar* text) { return text ? text : ""; }

// Order matters: the TLS flag and the G_TLS_ERROR domain are checked first, so a certificate
// failure reported with another error still shows as untrusted. An error that matches none of the
// tests becomes kOther.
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
  // Every other domain or code counts as a real failure and gets an error page.
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_POLICY_ERROR,
                         WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
         g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

bool IsBlankPage(const std::string& uri) { return uri == "about:blank"; }

bool IsWebAddress(const std::string& uri) {
  // g_uri_peek_scheme gives null for text without a scheme, and g_strcmp0 accepts null, so such
  // text is not a web address.
  const char* scheme = g_uri_peek_scheme(uri.c_str());
  return g_strcmp0(scheme, "http") == 0 || g_strcmp0(scheme, "https") == 0;
}

// The address a port the engine refused had: the empty page it commits instead keeps it as its
// history entry's original address.
std::string RefusedPortAddress(WebKitWebView* view) {
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view));
  // A refused port is recognised only when the current history entry is about:blank. With no
  // entry, or any other page, the empty string means no refused port.
  if (!item || !IsBlankPage(Text(webkit_back_forward_list_item_get_uri(item)))) return "";
  std::string original = Text(webkit_back_forward_list_item_get_original_uri(item));
  return IsWebAddress(original) ? original : "";
}

PageEnd PageEndFor(WebKitWebProcessTerminationReason reason) {
  // WEBKIT_WEB_PROCESS_TERMINATED_BY_API breaks out and ends in kEnded, as any reason outside the
  // switch would.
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

// process_ended_ is a ScopedConnection, so the lambda capturing this is disconnected when the
// object goes.
PageFailures::PageFailures(WebKitWebView* view, WebProcessWatch& process)
    : view_(view),
      process_(process),
      process_ended_(process.Ended().connect(
          [this](WebKitWebProcessTerminationReason reason) { OnProcessEnded(reason); })) {
  connections_.push_back(ConnectSignal(view, "load-failed", &OnLoadFailed, this));
  connections_.push_back(ConnectSignal(view, "load-failed-with-tls-errors", &OnTlsFailure, this));
}

PageFailures::~PageFailures() = default;

// The cheap check of the view's current address comes first, then the history entry. Only when
// both point at a refused http(s) address is the page replaced, and true tells the caller to skip
// its own commit handling.
bool PageFailures::ReplacedCommittedPage() {
  if (!IsBlankPage(Text(webkit_web_view_get_uri(view_)))) return false;
  const std::string address = RefusedPortAddress(view_);
  if (address.empty()) return false;
  // The failure kind is fixed to kBlockedPort, and there is no engine message to show.
  Show(FillErrorPage(FailurePageTemplate(), LoadFailure::kBlockedPort, address, ""), address);
  return true;
}

void PageFailures::Show(const std::string& html, const std::string& address) {
  // Any navigation the watch still holds for a stuck process is dropped, so it does not run again
  // over this page.
  process_.ForgetNavigation();
  webkit_web_view_load_alternate_html(view_, html.c_str(), address.c_str(), nullptr);
}

gboolean PageFailures::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri,
                                    GError* error, gpointer self) {
  auto* failures = static_cast<PageFailures*>(self);
  // Forgotten even for loads ended on purpose: the navigation has reached its end either way.
  failures->process_.ForgetNavigation();
  // FALSE leaves the view as it is. TRUE below marks the failure as handled by our page.
  if (EndedOnPurpose(error)) return FALSE;
  const std::string address = Text(failing_uri);
  // tls_failed_ holds what OnTlsFailure recorded for this same load.
  failures->Show(FillErrorPage(FailurePageTemplate(), Classify(error, failures->tls_failed_),
                               address, Text(error->message)),
                 address);
  return TRUE;
}

gboolean PageFailures::OnTlsFailure(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags,
                                    gpointer self) {
  // No way past an untrusted certificate: the load fails, and shows why.
  static_cast<PageFailures*>(self)->tls_failed_ = true;
  // FALSE lets the load go on to fail, so load-failed follows and shows the untrusted-certificate
  // page.
  return FALSE;
}

void PageFailures::OnProcessEnded(WebKitWebProcessTerminationReason reason) {
  // The view's address still names the page that was showing, so the crash page takes its place
  // and Refresh reloads it.
  const std::string address = Text(webkit_web_view_get_uri(view_));
  Show(FillCrashPage(FailurePageTemplate(), PageEndFor(reason), address), address);
}

}  // namespace zvr
