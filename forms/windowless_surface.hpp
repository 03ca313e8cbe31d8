#pragma once

#include <gtkmm/drawingarea.h>

#include "core/forms/item_stack.hpp"
#include "forms/drawn_item.hpp"

namespace zvr::forms {

// The one real widget under a form's windowless pictures and labels: draws them in stacking
// order and hands mouse moves, clicks and tooltips to the topmost visible item.
class WindowlessSurface : public Gtk::DrawingArea {
 public:
  WindowlessSurface(int width, int height);
  void Add(DrawnItem& item);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_enter_notify_event(GdkEventCrossing* event) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;

 private:
  void OnItemChanged(const Item& item);
  bool OnQueryTooltip(int x, int y, bool keyboard_tooltip,
                      const Glib::RefPtr<Gtk::Tooltip>& tooltip);

  ItemStack<DrawnItem> stack_;
  DrawnItem* pressed_ = nullptr;
};

}  // namespace zvr::forms
