// Times one history update on a full list: the address asked for is the oldest entry, so the
// whole list is searched before it moves to the top.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/core/fake_history_list.hpp"

namespace {

constexpr int kEntries = 10000;
constexpr int kUpdates = 1000;
constexpr double kTargetMs = 1.0;

}  // namespace

int main() {
  zvr::test::FakeHistoryList list;
  for (int i = 0; i < kEntries; ++i) {
    list.entries.push_back("http://www.zelvaron-fans.example/episodes/" + std::to_string(i) +
                           ".html");
  }
  bool suppress = false;
  std::vector<double> times;
  times.reserve(kUpdates);
  for (int i = 0; i < kUpdates; ++i) {
    const std::string address = list.At(list.Count() - 1);
    const auto start = std::chrono::steady_clock::now();
    zvr::UpdateHistory(
        list, [&] { return address; }, suppress);
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double worst = times.back();
  std::printf("history update, %d entries, %d updates: median %.3f ms, worst %.3f ms: %s\n",
              kEntries, kUpdates, median, worst, median < kTargetMs ? "pass" : "miss");
  return 0;
}
