#pragma once

#include <vector>

#include "core/forms/item.hpp"

namespace zvr::forms {

// Windowless items in stacking order, bottom first.
template <typename T = Item>
class ItemStack {
 public:
  void Add(T& item) { items_.push_back(&item); }
  const std::vector<T*>& BottomToTop() const { return items_; }

  // The mouse goes to the topmost visible item under the pointer; hidden items let it
  // through, visible ones catch it over their whole rectangle.
  T* TopmostAt(Point p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if ((*it)->Visible() && (*it)->Bounds().Covers(p)) return *it;
    }
    return nullptr;
  }

 private:
  std::vector<T*> items_;
};

}  // namespace zvr::forms
