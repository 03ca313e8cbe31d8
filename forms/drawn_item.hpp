#pragma once

#include <cairomm/context.h>

#include "core/forms/item.hpp"

namespace zvr::forms {

// A windowless item that draws itself onto its surface.
class DrawnItem : public Item {
 public:
  using Item::Item;
  virtual void Draw(const Cairo::RefPtr<Cairo::Context>& cr) const = 0;
};

}  // namespace zvr::forms
