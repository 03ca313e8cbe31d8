#pragma once

#include <webkit2/webkit2.h>

namespace zvr {

// Printing a view's page: the engine's print dialog, over the window that asked.
class PagePrinting {
 public:
  explicit PagePrinting(WebKitWebView* view) : view_(view) {}

  void ShowDialog(GtkWindow* parent);

 private:
  WebKitWebView* view_;
};

}  // namespace zvr
