/*
 * Enforces the window and permission rules for one view. Mouse presses and key presses on the view
 * are reported to the gate. The create handler asks that gate whether a new window may open, and
 * the engine gets a new view only when an opener is set and the gate admits it. Every permission
 * request is denied at once.
 */
#include "webview/popup_policy.hpp"

namespace zvr {

PopupPolicy::PopupPolicy(WebKitWebView* view) {
  connections_.push_back(ConnectSignal(view, "create", &OnCreate, this));
  connections_.push_back(ConnectSignal(view, "permission-request", &OnPermissionRequest, this));
  connections_.push_back(ConnectSignal(view, "button-press-event", &OnUserInput, this));
  connections_.push_back(ConnectSignal(view, "key-press-event", &OnUserInput, this));
}

PopupPolicy::~PopupPolicy() = default;

GtkWidget* PopupPolicy::OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
  auto* policy = static_cast<PopupPolicy*>(self);
  // Without an opener, returning nullptr tells the engine that no window is created.
  if (!policy->open_window_) return nullptr;
  if (!policy->gate_.Admit(webkit_navigation_action_is_user_gesture(action))) return nullptr;
  WebKitWebView* view = policy->open_window_();
  // A null view from the opener also refuses the window.
  return view ? GTK_WIDGET(view) : nullptr;
}

gboolean PopupPolicy::OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request,
                                          gpointer) {
  webkit_permission_request_deny(request);
  // TRUE marks the request as handled, so no other handler decides it.
  return TRUE;
}

gboolean PopupPolicy::OnUserInput(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<PopupPolicy*>(self)->gate_.OnUserInput();
  // FALSE lets the event go on to the page.
  return FALSE;
}

}  // namespace zvr
