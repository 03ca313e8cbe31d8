/*
 * Hit-tests the stack from the top down: the first visible item covering the point, else null.
 */
#include "forms/item_stack.hpp"

namespace zvr::forms {

Item* ItemStack::TopmostAt(Point p) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if ((*it)->Visible() && (*it)->Bounds().Covers(p)) return *it;
  }
  return nullptr;
}

}  // namespace zvr::forms
