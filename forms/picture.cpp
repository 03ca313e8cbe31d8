#include "forms/picture.hpp"

#include <gdkmm/general.h>

#include <utility>

namespace zvr::forms {

Picture::Picture(std::string name, Rect bounds, ImageSource source, bool stretch)
    : DrawnItem(std::move(name), bounds), source_(std::move(source)), stretch_(stretch) {}

void Picture::Draw(const Cairo::RefPtr<Cairo::Context>& cr) const {
  if (!image_ && source_) image_ = std::exchange(source_, nullptr)();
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
