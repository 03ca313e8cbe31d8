#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/glib/owned.hpp"

namespace zvr {

class SandboxProbe;

// The program-wide web engine: one context, so every window shares cookies and cache.
class WebEngine {
 public:
  struct Options {
    std::string data_dir;   // cookies and other website data
    std::string cache_dir;  // the HTTP cache
    bool sandbox = true;
    std::string bubblewrap = "/usr/bin/bwrap";    // where the engine looks for it
    std::shared_ptr<SandboxProbe> sandbox_probe;  // one already started, if any
  };
  static Options DefaultOptions();

  explicit WebEngine(const Options& options);
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  WebKitWebContext* Context() const { return context_.get(); }
  bool SandboxEnabled() const { return sandboxed_; }
  // Why the sandbox is off although it was asked for; empty when it is on.
  const std::string& SandboxProblem() const { return sandbox_problem_; }

 private:
  GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  GObjectPtr<WebKitWebContext> context_;
  bool sandboxed_ = false;
  std::string sandbox_problem_;
};

// How long the check at start waits for bubblewrap before it counts as not working.
inline constexpr std::chrono::seconds kSandboxProbeLimit{2};

// Runs bubblewrap the way the engine will; the engine aborts the whole program when it
// cannot start it, so we ask first. Started early, it answers while the program starts up.
class SandboxProbe {
 public:
  explicit SandboxProbe(std::string bubblewrap);
  ~SandboxProbe();
  SandboxProbe(const SandboxProbe&) = delete;
  SandboxProbe& operator=(const SandboxProbe&) = delete;

  const std::string& Bubblewrap() const { return bubblewrap_; }
  // Waits for the answer: empty when the sandbox works, else the reason.
  const std::string& Problem();

 private:
  std::string bubblewrap_;
  GPid pid_ = 0;
  int stderr_fd_ = -1;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::optional<std::string> problem_;
};

inline std::string CheckSandboxWorks(const std::string& bubblewrap) {
  return SandboxProbe(bubblewrap).Problem();
}

// Ends web processes of ours that are still running, e.g. a page stuck in a busy loop.
void EndRemainingWebProcesses();

}  // namespace zvr
