#pragma once

#include <glib.h>

#include <chrono>
#include <optional>
#include <string>

namespace zvr {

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

}  // namespace zvr
