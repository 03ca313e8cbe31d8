#include "main_window/fullscreen_hint.hpp"

#include <pangomm/attrlist.h>

#include <string>

#include "core/main_window/safety_texts.hpp"
#include "forms/style_class.hpp"

namespace zvr {
namespace {

constexpr unsigned kShownMs = 4000;
constexpr int kTopMargin = 12;

// "Esc" stands out in amber, as the key to press.
Pango::AttrList KeyInAmber(const std::string& text) {
  Pango::AttrList attributes;
  const auto key = text.rfind("Esc");
  if (key == std::string::npos) return attributes;
  auto color = Pango::Attribute::create_attr_foreground(0xffff, 0x9c9c, 0x2a2a);
  auto bold = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
  for (Pango::Attribute* attribute : std::initializer_list<Pango::Attribute*>{&color, &bold}) {
    attribute->set_start_index(unsigned(key));
    attribute->set_end_index(unsigned(key + 3));
    attributes.insert(*attribute);
  }
  return attributes;
}

}  // namespace

FullScreenHint::FullScreenHint() : shown_timer_(kShownMs, [this] { Hide(); }) {
  forms::AddStyleClass(box_, "zvr-full-screen-hint");
  forms::AddStyleClass(label_, "zvr-full-screen-hint-text");
  label_.set_text(kFullScreenHint);
  Pango::AttrList attributes = KeyInAmber(kFullScreenHint);
  label_.set_attributes(attributes);
  box_.add(label_);
  label_.show();
  box_.set_no_show_all(true);
  // Clicks go through to the page: the hint takes no pointer input at all.
  box_.signal_realize().connect([this] { box_.get_window()->set_pass_through(true); });
}

void FullScreenHint::Place(Gtk::Layout& client) {
  client_ = &client;
  client.put(box_, 0, kTopMargin);
}

void FullScreenHint::Show(int screen_width) {
  box_.show();
  int minimum = 0, natural = 0;
  box_.get_preferred_width(minimum, natural);
  if (client_) client_->move(box_, (screen_width - natural) / 2, kTopMargin);
  // Above the web view, which has a window of its own too.
  if (auto window = box_.get_window()) window->raise();
  // Shown afresh, for the whole time again.
  shown_timer_.SetEnabled(false);
  shown_timer_.SetEnabled(true);
}

void FullScreenHint::Hide() {
  shown_timer_.SetEnabled(false);
  box_.hide();
}

}  // namespace zvr
