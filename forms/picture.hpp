#pragma once

#include <gdkmm/pixbuf.h>

#include <functional>

#include "forms/drawn_item.hpp"

namespace zvr::forms {

using ImageSource = std::function<Glib::RefPtr<Gdk::Pixbuf>()>;

// A picture drawn at its item's rectangle; stretched only when asked to. The image is fetched
// when it is first drawn, so building a window does not wait for pictures, and is then kept in
// the form cairo draws, not converted again at every draw.
class Picture : public DrawnItem {
 public:
  Picture(std::string name, Rect bounds, ImageSource source, bool stretch = false);
  void Draw(const Cairo::RefPtr<Cairo::Context>& cr) const override;

 private:
  mutable ImageSource source_;
  mutable Cairo::RefPtr<Cairo::ImageSurface> image_;
  bool stretch_;
};

}  // namespace zvr::forms
