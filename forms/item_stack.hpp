#pragma once

#include <vector>

#include "forms/item.hpp"

namespace zvr::forms {

// Windowless items in stacking order, bottom first.
class ItemStack {
 public:
  void Add(Item& item) { items_.push_back(&item); }
  const std::vector<Item*>& BottomToTop() const { return items_; }

  // The mouse goes to the topmost visible item under the pointer; hidden items let it
  // through, visible ones catch it over their whole rectangle.
  Item* TopmostAt(Point p) const;

 private:
  std::vector<Item*> items_;
};

}  // namespace zvr::forms
