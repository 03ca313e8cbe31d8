#include "forms/picture.hpp"

#include <gdkmm/general.h>

namespace zvr::forms {

Picture::Picture(std::string name, Rect bounds, Glib::RefPtr<Gdk::Pixbuf> image, bool stretch)
    : Item(std::move(name), bounds), image_(std::move(image)), stretch_(stretch) {}

void Picture::Draw(const Cairo::RefPtr<Cairo::Context>& cr) const {
  if (!image_) return;
  cr->save();
  cr->rectangle(Left(), Top(), Width(), Height());
  cr->clip();
  cr->translate(Left(), Top());
  if (stretch_)
    cr->scale(double(Width()) / image_->get_width(), double(Height()) / image_->get_height());
  Gdk::Cairo::set_source_pixbuf(cr, image_, 0, 0);
  cr->paint();
  cr->restore();
}

}  // namespace zvr::forms
