#pragma once

#include <sigc++/signal.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <vector>

#include "core/glib/owned.hpp"

namespace zvr {

// How long a page's web process may fail to answer before the user is asked about it.
inline constexpr unsigned kStuckPageMs = 5000;

// A view's web process: whether it answers, and the navigations the user asks for while it does
// not. A stuck page must not hold the window: what the user asks for ends it first.
//
//   Unresponsive   it has not answered for kStuckPageMs; once for each time it stops answering
//   Responsive     it answers again, or has ended: any question about it is over
//   Ended          it ended without being asked to (crashed, out of memory): the page is gone
class WebProcessWatch {
 public:
  explicit WebProcessWatch(WebKitWebView* view);
  ~WebProcessWatch();
  WebProcessWatch(const WebProcessWatch&) = delete;
  WebProcessWatch& operator=(const WebProcessWatch&) = delete;

  // Runs a navigation the user asked for; one asked for before the engine noticed the page was
  // stuck is carried out again once it has.
  void Go(std::function<void()> navigation);
  // The navigation asked for has started or is no longer wanted.
  void ForgetNavigation() { pending_navigation_ = nullptr; }
  bool Responding() const;
  // Ends the process now, also when it is stuck in a script, and leaves the view empty.
  void EndQuietly();
  // Ends a stuck page; Ended follows, so that the window shows why the page is gone.
  void EndStuckPage();

  sigc::signal<void()>& Unresponsive() { return unresponsive_; }
  sigc::signal<void()>& Responsive() { return responsive_; }
  sigc::signal<void(WebKitWebProcessTerminationReason)>& Ended() { return ended_; }

 private:
  static void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
  static void OnResponsiveChanged(GObject*, GParamSpec*, gpointer self);

  WebKitWebView* view_;
  sigc::signal<void()> unresponsive_;
  sigc::signal<void()> responsive_;
  sigc::signal<void(WebKitWebProcessTerminationReason)> ended_;
  // The process is being ended on purpose and no crash page is to show.
  bool ending_quietly_ = false;
  std::function<void()> pending_navigation_;
  ScopedConnection unresponsive_wait_;
  // Last, so that no handler runs while the members above go.
  std::vector<SignalConnection> connections_;
};

}  // namespace zvr
