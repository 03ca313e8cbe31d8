#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "core/glib/owned.hpp"

namespace zvr {

class WebProcessWatch;

// What a page shows when it cannot: a main-frame load that fails shows our error page as the
// content of the failing address, a web process that ends shows our crash page as the content of
// the page it showed, and a port the engine refuses (it commits an empty page instead, without a
// word) shows why for the address asked for. Each keeps its address in the history, so Refresh
// loads that address again.
class PageFailures {
 public:
  PageFailures(WebKitWebView* view, WebProcessWatch& process);
  ~PageFailures();
  PageFailures(const PageFailures&) = delete;
  PageFailures& operator=(const PageFailures&) = delete;

  // A load has started.
  void OnLoadStarted() { tls_failed_ = false; }
  // A load was committed: true when it was a refused port's empty page, which our error page
  // replaces, so that nothing is to be reported about it.
  bool ReplacedCommittedPage();

 private:
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError* error,
                               gpointer self);
  static gboolean OnTlsFailure(WebKitWebView*, gchar* failing_uri, GTlsCertificate*,
                               GTlsCertificateFlags, gpointer self);
  void OnProcessEnded(WebKitWebProcessTerminationReason reason);
  void Show(const std::string& html, const std::string& address);

  WebKitWebView* view_;
  WebProcessWatch& process_;
  bool tls_failed_ = false;
  ScopedConnection process_ended_;
  std::vector<SignalConnection> connections_;
};

}  // namespace zvr
