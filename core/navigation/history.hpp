#pragma once

#include <functional>
#include <string>

namespace zvr {

// The drop-down list of a window's address box, which is also its history.
class HistoryList {
 public:
  virtual ~HistoryList() = default;
  virtual int Count() const = 0;
  virtual std::string At(int position) const = 0;
  virtual void RemoveAt(int position) = 0;
  virtual void InsertAt(int position, const std::string& address) = 0;
  // Puts the entry into the text field; raises the box's click notification at once.
  virtual void Select(int position) = 0;
};

// The list never grows past what a 16-bit count can hold; the oldest entry makes room.
inline constexpr int kHistoryLimit = 32767;

// After a completed navigation: the current address moves (or is added) to the top, once.
// Comparison is exact: case, trailing slashes and schemes all count. `suppress_navigate` is
// held while the list is rebuilt, so the selection does not navigate again.
void UpdateHistory(HistoryList& list, const std::function<std::string()>& location_url,
                   bool& suppress_navigate);

}  // namespace zvr
