#pragma once

#include <sigc++/signal.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "core/glib/owned.hpp"

namespace zvr {

// Finding text in a view's page: case-insensitive, wrapping around at the end.
class FindInPage {
 public:
  explicit FindInPage(WebKitWebView* view);
  FindInPage(const FindInPage&) = delete;
  FindInPage& operator=(const FindInPage&) = delete;

  // Selects the first match and scrolls to it; an empty text ends the search.
  void Search(const std::string& text);
  void Next();
  void Previous();
  // Clears the highlights.
  void Finish();

  // The number of matches after each search (0: none).
  sigc::signal<void(unsigned)> Matches;

 private:
  static void OnFound(WebKitFindController*, guint matches, gpointer self);
  static void OnFailed(WebKitFindController*, gpointer self);

  GObjectPtr<WebKitFindController> controller_;
  std::vector<SignalConnection> connections_;
};

}  // namespace zvr
