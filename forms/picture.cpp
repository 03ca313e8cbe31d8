#include "forms/picture.hpp"

#include <gdk/gdk.h>

#include <utility>

namespace zvr::forms {

Picture::Picture(std::string name, Rect bounds, ImageSource source, bool stretch)
    : DrawnItem(std::move(name), bounds), source_(std::move(source)), stretch_(stretch) {}

void Picture::Draw(const Cairo::RefPtr<Cairo::Context>& cr) const {
  if (!image_ && source_) {
    if (const auto pixbuf = std::exchange(source_, nullptr)()) {
      image_ = Cairo::RefPtr<Cairo::Surface>(new Cairo::Surface(
          gdk_cairo_surface_create_from_pixbuf(pixbuf->gobj(), 1, nullptr), true));
      image_width_ = pixbuf->get_width();
      image_height_ = pixbuf->get_height();
    }
  }
  if (!image_) return;
  cr->save();
  cr->rectangle(Left(), Top(), Width(), Height());
  cr->clip();
  cr->translate(Left(), Top());
  if (stretch_) cr->scale(double(Width()) / image_width_, double(Height()) / image_height_);
  cr->set_source(image_, 0, 0);
  cr->paint();
  cr->restore();
}

}  // namespace zvr::forms
