#pragma once

#include <gdkmm/pixbuf.h>

#include "forms/item.hpp"

namespace zvr::forms {

// A picture drawn at its item's rectangle; stretched only when asked to.
class Picture : public Item {
 public:
  Picture(std::string name, Rect bounds, Glib::RefPtr<Gdk::Pixbuf> image, bool stretch = false);
  void Draw(const Cairo::RefPtr<Cairo::Context>& cr) const override;

 private:
  Glib::RefPtr<Gdk::Pixbuf> image_;
  bool stretch_;
};

}  // namespace zvr::forms
