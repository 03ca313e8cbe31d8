/*
 * Tracks one view's web process through its responsiveness property and termination signal. Go
 * stores a user navigation before running it. If the engine later reports the process
 * unresponsive, OnResponsiveChanged ends the process quietly and runs the stored navigation again.
 * Without a stored navigation it starts the kStuckPageMs timer for Unresponsive. A termination
 * cancels that timer and signals Responsive, then Ended unless EndQuietly set the flag.
 */
#include "webview/web_process_watch.hpp"

#include <glibmm/main.h>

#include <utility>

namespace zvr {

WebProcessWatch::WebProcessWatch(WebKitWebView* view) : view_(view) {
  connections_.push_back(ConnectSignal(view, "web-process-terminated", &OnTerminated, this));
  connections_.push_back(
      ConnectSignal(view, "notify::is-web-process-responsive", &OnResponsiveChanged, this));
}

WebProcessWatch::~WebProcessWatch() {
  // Disconnected first, so terminating below calls no handler on an object being destroyed.
  connections_.clear();
  // A stuck process would go on running without a view, and could be handed to the next one.
  if (!Responding()) webkit_web_view_terminate_web_process(view_);
}

void WebProcessWatch::Go(std::function<void()> navigation) {
  // Kept in case the engine reports the process stuck only after this call.
  pending_navigation_ = navigation;
  // A process already known to be stuck is ended quietly before the navigation runs.
  if (!Responding()) EndQuietly();
  navigation();
}

bool WebProcessWatch::Responding() const {
  return webkit_web_view_get_is_web_process_responsive(view_);
}

void WebProcessWatch::EndQuietly() {
  ending_quietly_ = true;
  webkit_web_view_terminate_web_process(view_);
}

void WebProcessWatch::EndStuckPage() {
  // No navigation is held and ending_quietly_ stays false, so Ended follows and the crash page
  // shows.
  pending_navigation_ = nullptr;
  webkit_web_view_terminate_web_process(view_);
}

void WebProcessWatch::OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                   gpointer self) {
  auto* watch = static_cast<WebProcessWatch*>(self);
  // Replacing the connection cancels a pending Unresponsive timer.
  watch->unresponsive_wait_ = ScopedConnection();
  watch->responsive_.emit();
  // std::exchange reads and resets the flag, so it silences one termination only.
  if (std::exchange(watch->ending_quietly_, false)) return;
  watch->ended_.emit(reason);
}

void WebProcessWatch::OnResponsiveChanged(GObject*, GParamSpec*, gpointer self) {
  auto* watch = static_cast<WebProcessWatch*>(self);
  if (watch->Responding()) {
    watch->unresponsive_wait_ = ScopedConnection();
    watch->responsive_.emit();
    return;
  }
  // What the user asked for while the page was already stuck goes through now.
  if (auto navigation = watch->pending_navigation_) {
    watch->EndQuietly();
    // The navigation stays stored until a commit or a failure forgets it.
    return navigation();
  }
  watch->unresponsive_wait_ = Glib::signal_timeout().connect(
      [watch] {
        watch->unresponsive_.emit();
        // Returning false makes the timeout fire only once.
        return false;
      },
      kStuckPageMs);
}

}  // namespace zvr
