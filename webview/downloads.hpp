#pragma once

#include <sigc++/signal.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/webview/download_plan.hpp"

namespace zvr {

// The downloads of one web view, over WebKitGTK: attachments and responses the view cannot show
// are saved into the user's download folder, never over an existing file and never silently.
//
//   decide-policy (response)   an attachment or a type the view cannot show becomes a download
//   download-started           a download of this view; refused by DownloadGate, or followed
//   decide-destination         a hidden temporary name in the folder, created by the engine
//                              only where nothing is (allow-overwrite off)
//   received-data              progress
//   failed / finished          the complete file moves to a free name; anything else leaves
//                              nothing behind
//
// Downloads of a view that goes are cancelled with it, and a download of no view at all (none
// of ours starts one) is cancelled at once.
class WebDownloads {
 public:
  explicit WebDownloads(WebKitWebView* view);
  ~WebDownloads();
  WebDownloads(const WebDownloads&) = delete;
  WebDownloads& operator=(const WebDownloads&) = delete;

  // Each change of a download: started, progress, its end.
  sigc::signal<void(const DownloadState&)> Changed;

  void Cancel(unsigned id);
  // Real input from the user on the window: downloads may start for a while.
  void OnUserInput();
  // The downloads still running.
  std::size_t Running() const { return transfers_.size(); }

 private:
  struct Transfer;

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean OnInput(GtkWidget*, GdkEvent*, gpointer self);
  static void OnHierarchyChanged(GtkWidget* view, GtkWidget*, gpointer self);
  static gboolean OnDecideDestination(WebKitDownload*, gchar* suggested, gpointer transfer);
  static void OnReceivedData(WebKitDownload*, guint64, gpointer transfer);
  static void OnFailed(WebKitDownload*, GError* error, gpointer transfer);
  static void OnFinished(WebKitDownload*, gpointer transfer);

  void Refuse(WebKitDownload* download);
  void Report(const Transfer& transfer);
  // Ends a transfer in `phase`; it is removed once its signal is over.
  void End(Transfer& transfer, DownloadPhase phase);
  bool RemoveEnded();

  WebKitWebView* view_;
  DownloadGate gate_;
  unsigned next_id_ = 1;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<SignalConnection> connections_;
  GObjectPtr<GtkWidget> window_;  // kept while its handlers are connected
  std::vector<SignalConnection> window_connections_;
  ScopedConnection sweep_;
};

}  // namespace zvr
