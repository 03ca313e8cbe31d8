// Any sequence of completed navigations, also into a full list: the current address ends up on
// top exactly once, the other entries keep their order, the list never passes its limit, and
// selecting the entry never navigates again.
#include <fuzzer/FuzzedDataProvider.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/navigation/history.hpp"
#include "require.hpp"

namespace {

// The address box's list, which checks that it is changed only while navigation is held.
class FakeList : public zvr::HistoryList {
 public:
  explicit FakeList(const bool& suppress_navigate) : suppress_navigate_(suppress_navigate) {}

  int Count() const override { return int(entries.size()); }
  std::string At(int position) const override {
    ZVR_REQUIRE(position >= 0 && position < Count());
    return entries[std::size_t(position)];
  }
  void RemoveAt(int position) override {
    ZVR_REQUIRE(suppress_navigate_);
    ZVR_REQUIRE(position >= 0 && position < Count());
    entries.erase(entries.begin() + position);
  }
  void InsertAt(int position, const std::string& address) override {
    ZVR_REQUIRE(suppress_navigate_);
    ZVR_REQUIRE(position >= 0 && position <= Count());
    entries.insert(entries.begin() + position, address);
  }
  void Select(int position) override {
    ZVR_REQUIRE(suppress_navigate_);  // the click it raises must not navigate
    ZVR_REQUIRE(position == 0 && Count() > 0);
    if (fail_select) throw std::runtime_error("the list cannot select");
  }

  std::vector<std::string> entries;
  bool fail_select = false;

 private:
  const bool& suppress_navigate_;
};

std::vector<std::string> Expected(std::vector<std::string> before, const std::string& address) {
  const auto found = std::find(before.begin(), before.end(), address);
  if (found != before.end()) {
    before.erase(found);
  } else if (before.size() >= std::size_t(zvr::kHistoryLimit)) {
    before.pop_back();
  }
  before.insert(before.begin(), address);
  return before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  bool suppress_navigate = false;
  FakeList list(suppress_navigate);
  // Now and then a list one short of full, as after a very long session; a few navigations
  // then, as each one reads the whole list.
  int navigations = 1000;
  if (input.ConsumeIntegral<std::uint8_t>() == 0xFF) {
    for (int i = 0; i < zvr::kHistoryLimit - 1; ++i) list.entries.push_back(std::to_string(i));
    navigations = 3;
  }
  for (; navigations > 0 && input.remaining_bytes() > 0; --navigations) {
    const std::string address = input.ConsumeRandomLengthString(6);
    list.fail_select = input.ConsumeIntegral<std::uint8_t>() == 0xFF;
    const auto expected = Expected(list.entries, address);
    try {
      zvr::UpdateHistory(
          list, [&address] { return address; }, suppress_navigate);
    } catch (const std::runtime_error&) {
      ZVR_REQUIRE(list.fail_select);
    }
    ZVR_REQUIRE(!suppress_navigate);
    ZVR_REQUIRE(list.entries == expected);
    ZVR_REQUIRE(list.Count() <= zvr::kHistoryLimit);
  }
  return 0;
}
