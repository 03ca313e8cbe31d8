/*
 * Keeps a label's caption, underline and font, reports each change through Changed(), and draws
 * the caption with Pango as a single line in its color, clipped to the label's rectangle.
 */
#include "forms/label.hpp"

#include <pangomm/attrlist.h>
#include <pangomm/layout.h>

namespace zvr::forms {

Label::Label(std::string name, Rect bounds, std::string caption, Rgb color)
    : DrawnItem(std::move(name), bounds), caption_(std::move(caption)), color_(color) {}

void Label::SetCaption(std::string caption) {
  // Setting the same caption returns before Changed(), so no change is reported.
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  Changed();
}

void Label::SetFontUnderline(bool underline) {
  if (underline_ == underline) return;
  underline_ = underline;
  Changed();
}

// Unlike the other setters this always reports a change, as the old and new fonts are not
// compared.
void Label::SetFont(const Pango::FontDescription& font) {
  font_ = font;
  Changed();
}

void Label::FitWidthToCaption(const Glib::RefPtr<Pango::Context>& context) {
  // The caption is laid out with the same font and single-paragraph mode as in Draw, so the
  // measured width is that of the drawn line; the measured height is dropped.
  auto layout = Pango::Layout::create(context);
  layout->set_font_description(font_);
  layout->set_single_paragraph_mode(true);
  layout->set_text(caption_);
  int width = 0, height = 0;
  layout->get_pixel_size(width, height);
  SetBounds({Left(), Top(), width, Height()});
}

void Label::Draw(const Cairo::RefPtr<Cairo::Context>& cr) const {
  auto layout = Pango::Layout::create(cr);
  layout->set_font_description(font_);
  // Captions come from web pages too: plain text only, and never more than one line.
  layout->set_single_paragraph_mode(true);
  layout->set_text(caption_);
  if (underline_) {
    Pango::AttrList attrs;
    auto underline = Pango::Attribute::create_attr_underline(Pango::UNDERLINE_SINGLE);
    attrs.insert(underline);
    layout->set_attributes(attrs);
  }
  // save() and restore() keep this label's clip and color from applying to whatever is drawn next
  // on the same context.
  cr->save();
  cr->rectangle(Left(), Top(), Width(), Height());
  cr->clip();
  cr->set_source_rgb(color_.red, color_.green, color_.blue);
  // The layout's top left goes to the label's top left; text taller or wider than the rectangle is
  // cut by the clip.
  cr->move_to(Left(), Top());
  layout->show_in_cairo_context(cr);
  cr->restore();
}

}  // namespace zvr::forms
