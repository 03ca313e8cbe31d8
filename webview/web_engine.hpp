#pragma once

#include <webkit2/webkit2.h>

#include <memory>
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

}  // namespace zvr
