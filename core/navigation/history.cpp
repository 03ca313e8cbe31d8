#include "core/navigation/history.hpp"

namespace zvr {

void UpdateHistory(HistoryList& list, const std::function<std::string()>& location_url,
                   bool& suppress_navigate) {
  const int count = list.Count();
  int found = -1;
  for (int i = 0; i < count; ++i) {
    if (list.At(i) == location_url()) {
      found = i;
      break;
    }
  }
  suppress_navigate = true;
  // Whatever happens below, the box must not stay deaf to the user.
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{suppress_navigate};
  if (found >= 0) {
    list.RemoveAt(found);
  } else if (list.Count() >= kHistoryLimit) {
    list.RemoveAt(list.Count() - 1);
  }
  list.InsertAt(0, location_url());
  list.Select(0);
}

}  // namespace zvr
