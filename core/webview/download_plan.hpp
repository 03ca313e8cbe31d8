#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zvr {

// Where a download stands, as the window shows it.
enum class DownloadPhase { kRunning, kDone, kFailed, kCancelled, kRefused };

struct DownloadState {
  unsigned id = 0;
  std::string name;    // the file's name in the folder (the final one once done)
  std::string folder;  // where it is saved
  DownloadPhase phase = DownloadPhase::kRunning;
  std::uint64_t received = 0;  // bytes so far
  std::uint64_t total = 0;     // bytes the server announced; 0 when unknown
};

// Pages may start downloads in answer to the user; without one, a page gets a single download
// for each page load, so that it cannot fill the folder on its own.
class DownloadGate {
 public:
  using Clock = std::chrono::microseconds;  // monotonic time
  static constexpr Clock kGestureLasts = std::chrono::seconds(5);

  void OnUserInput(Clock now) { last_input_ = now; }
  // A new page has come: it gets its own download without a gesture.
  void OnNewPage() { free_download_used_ = false; }
  // Whether a download that starts now may go on.
  bool Admit(Clock now);

 private:
  std::optional<Clock> last_input_;
  bool free_download_used_ = false;
};

// Whether a transfer the engine calls finished brought all it announced: a connection that
// closes early may look like the end of the file.
inline bool ReceivedWhole(const DownloadState& state) {
  return state.total == 0 || state.received == state.total;
}

// The hidden name that data is written to until the download is complete, ".NAME.part-TAG":
// the final name appears only with the whole file behind it.
std::string TempDownloadName(const std::string& name, const std::string& tag);

// A name taken in `folder` (also by a dangling link or a folder).
bool DownloadNameTaken(const std::string& folder, const std::string& name);

// Moves the finished file `temp_path` into `folder` under the first free name of
// FreeDownloadName(name), never replacing anything (a name taken meanwhile makes it try the
// next); the name used, or nothing when the move failed (the file then stays where it is).
std::optional<std::string> MoveIntoPlace(const std::string& temp_path, const std::string& folder,
                                         const std::string& name);

// The name a download's address suggests, its last path part, decoded; may be empty.
std::string NameFromAddress(const std::string& address);

}  // namespace zvr
