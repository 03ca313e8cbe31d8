/*
 * Paints the sandbox sign: an amber triangle filling the item's bounds, with a dark bar and dot
 * inside, all between a Cairo save and restore.
 */
#include "main_window/sandbox_sign.hpp"

#include <utility>

namespace zvr {

SandboxSign::SandboxSign(std::string name, forms::Rect bounds)
    : forms::DrawnItem(std::move(name), bounds) {}

void SandboxSign::Draw(const Cairo::RefPtr<Cairo::Context>& cr) const {
  const double left = Left(), top = Top(), width = Width(), height = Height();
  const double middle = left + width / 2;
  cr->save();
  // The amber the skin warns in.
  cr->set_source_rgb(1.0, 156 / 255.0, 42 / 255.0);
  cr->move_to(middle, top + 0.5);
  cr->line_to(left + width - 0.5, top + height - 0.5);
  cr->line_to(left + 0.5, top + height - 0.5);
  cr->close_path();
  cr->fill();
  // The exclamation mark in the banner's dark sky.
  cr->set_source_rgb(11 / 255.0, 16 / 255.0, 32 / 255.0);
  // The bar stops 4.5 above the bottom and the dot starts 3.5 above it, leaving a 1-pixel gap at
  // any height: with height 20 the bar spans top+4 to 15.5, the dot 16.5 to 18.5.
  cr->rectangle(middle - 1, top + 4, 2, height - 8.5);
  cr->rectangle(middle - 1, top + height - 3.5, 2, 2);
  cr->fill();
  cr->restore();
}

}  // namespace zvr
