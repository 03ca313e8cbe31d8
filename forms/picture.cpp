/*
 * Draws a picture item: on its first draw the image source is called once and its pixbuf made into
 * a cairo surface that is kept; each draw paints that surface at the item's rectangle, clipped,
 * and scaled to fill it when asked.
 */
#include "forms/picture.hpp"

#include <gdk/gdk.h>

#include <utility>

namespace zvr::forms {

Picture::Picture(std::string name, Rect bounds, ImageSource source, bool stretch)
    : DrawnItem(std::move(name), bounds), source_(std::move(source)), stretch_(stretch) {}

void Picture::Draw(const Cairo::RefPtr<Cairo::Context>& cr) const {
  if (!image_ && source_) {
    // std::exchange empties the source before calling it, so a source that returns nothing is
    // never called again and the picture stays blank.
    if (const auto pixbuf = std::exchange(source_, nullptr)()) {
      // Without a window to match, the toolkit makes an image surface.
      image_ = Cairo::RefPtr<Cairo::ImageSurface>(new Cairo::ImageSurface(
          gdk_cairo_surface_create_from_pixbuf(pixbuf->gobj(), 1, nullptr), true));
    }
  }
  if (!image_) return;
  cr->save();
  cr->rectangle(Left(), Top(), Width(), Height());
  cr->clip();
  cr->translate(Left(), Top());
  if (stretch_)
    cr->scale(double(Width()) / image_->get_width(), double(Height()) / image_->get_height());
  cr->set_source(image_, 0, 0);
  cr->paint();
  cr->restore();
}

}  // namespace zvr::forms
