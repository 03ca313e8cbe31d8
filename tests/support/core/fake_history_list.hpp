#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/navigation/history.hpp"

namespace zvr::test {

// An address box's list in memory, with every selection recorded as the box would raise it.
class FakeHistoryList : public HistoryList {
 public:
  explicit FakeHistoryList(std::vector<std::string> entries = {}) : entries(std::move(entries)) {}

  int Count() const override { return int(entries.size()); }
  std::string At(int position) const override { return entries.at(position); }
  void RemoveAt(int position) override { entries.erase(entries.begin() + position); }
  void InsertAt(int position, const std::string& address) override {
    entries.insert(entries.begin() + position, address);
  }
  void Select(int position) override {
    text = entries.at(position);
    if (on_select) on_select();
  }

  std::vector<std::string> entries;
  std::string text;  // what the box's text field shows
  std::function<void()> on_select;
};

}  // namespace zvr::test
