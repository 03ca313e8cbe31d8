#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/webview/popup_gate.hpp"

namespace zvr {

// What a page may ask of the desktop: new windows only in answer to the user (one per gesture),
// and no permissions (notifications, location, camera and the like stay off: nothing here asks
// the user).
class PopupPolicy {
 public:
  // `open_window` makes the new window and returns its view, related to this one, or nullptr.
  using WindowOpener = std::function<WebKitWebView*()>;

  explicit PopupPolicy(WebKitWebView* view);
  ~PopupPolicy();
  PopupPolicy(const PopupPolicy&) = delete;
  PopupPolicy& operator=(const PopupPolicy&) = delete;

  // Without an opener, pages get no new windows.
  void SetWindowOpener(WindowOpener open_window) { open_window_ = std::move(open_window); }

 private:
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer);
  static gboolean OnUserInput(GtkWidget*, GdkEvent*, gpointer self);

  PopupGate gate_;
  WindowOpener open_window_;
  std::vector<SignalConnection> connections_;
};

}  // namespace zvr
