#pragma once

#include <pangomm/context.h>
#include <pangomm/fontdescription.h>

#include "forms/drawn_item.hpp"

namespace zvr::forms {

struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// One line of plain text on a transparent background, clipped to the label's rectangle.
class Label : public DrawnItem {
 public:
  Label(std::string name, Rect bounds, std::string caption, Rgb color);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool FontUnderline() const { return underline_; }
  void SetFontUnderline(bool underline);
  void SetFont(const Pango::FontDescription& font);
  // Makes the label exactly as wide as its caption (the height stays).
  void FitWidthToCaption(const Glib::RefPtr<Pango::Context>& context);

  void Draw(const Cairo::RefPtr<Cairo::Context>& cr) const override;

 private:
  std::string caption_;
  Rgb color_;
  bool underline_ = false;
  Pango::FontDescription font_;
};

}  // namespace zvr::forms
