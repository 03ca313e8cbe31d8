#pragma once

#include <string>

#include "forms/drawn_item.hpp"

namespace zvr {

// The banner's sign that pages run without the sandbox: an amber warning triangle. Drawn rather
// than lettered, so that it reads at the banner's small size whatever fonts are installed.
class SandboxSign : public forms::DrawnItem {
 public:
  SandboxSign(std::string name, forms::Rect bounds);
  void Draw(const Cairo::RefPtr<Cairo::Context>& cr) const override;
};

}  // namespace zvr
