/*
 * A drawing area standing in for windowless items: added items are kept in an ItemStack, and each
 * item's change queues a redraw of its rectangle and a new tooltip query. Drawing repaints, bottom
 * to top, the visible items overlapping the clip. Pointer events are hit-tested in widget pixels
 * against the topmost visible item, which gets MouseMove on motion or entry, and Click when the
 * primary button is both pressed and released over it.
 */
#include "forms/windowless_surface.hpp"

#include <gtkmm/tooltip.h>

#include <cmath>
#include <utility>

namespace zvr::forms {
namespace {

// Floor, not round: a pointer at 9.7 lies in pixel 9, the pixel whose square holds it.
Point PointOf(double x, double y) { return {int(std::floor(x)), int(std::floor(y))}; }

}  // namespace

WindowlessSurface::WindowlessSurface(int width, int height) {
  set_size_request(width, height);
  add_events(Gdk::POINTER_MOTION_MASK | Gdk::ENTER_NOTIFY_MASK | Gdk::BUTTON_PRESS_MASK |
             Gdk::BUTTON_RELEASE_MASK);
  set_has_tooltip(true);
  signal_query_tooltip().connect(sigc::mem_fun(*this, &WindowlessSurface::OnQueryTooltip));
}

void WindowlessSurface::Add(DrawnItem& item) {
  stack_.Add(item);
  item.SetChangeListener([this](const Item& changed) { OnItemChanged(changed); });
}

void WindowlessSurface::OnItemChanged(const Item& item) {
  const Rect r = item.Bounds();
  queue_draw_area(r.left, r.top, r.width, r.height);
  trigger_tooltip_query();
}

bool WindowlessSurface::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  // A highlight changes a small area: only the items under it are drawn again.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cr->get_clip_extents(x1, y1, x2, y2);
  // The clip is widened to whole pixels: x from 3.5 to 10.2 gives left 3 and width 8 (11 minus 3).
  const Rect dirty{int(std::floor(x1)), int(std::floor(y1)), int(std::ceil(x2) - std::floor(x1)),
                   int(std::ceil(y2) - std::floor(y1))};
  for (const DrawnItem* item : stack_.BottomToTop()) {
    if (item->Visible() && item->Bounds().Overlaps(dirty)) item->Draw(cr);
  }
  return true;
}

bool WindowlessSurface::on_motion_notify_event(GdkEventMotion* event) {
  if (DrawnItem* item = stack_.TopmostAt(PointOf(event->x, event->y))) item->MouseMove.emit();
  return true;
}

// A pointer that jumps onto the surface only reports its arrival; that is a move too.
bool WindowlessSurface::on_enter_notify_event(GdkEventCrossing* event) {
  if (DrawnItem* item = stack_.TopmostAt(PointOf(event->x, event->y))) item->MouseMove.emit();
  // false lets the crossing go on to other handlers.
  return false;
}

bool WindowlessSurface::on_button_press_event(GdkEventButton* event) {
  // Double and triple presses arrive as other event types and are ignored, so they neither set nor
  // clear pressed_.
  if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS) return false;
  pressed_ = stack_.TopmostAt(PointOf(event->x, event->y));
  return true;
}

bool WindowlessSurface::on_button_release_event(GdkEventButton* event) {
  if (event->button != GDK_BUTTON_PRIMARY) return false;
  // pressed_ is cleared on every primary release, so a later release without a press clicks
  // nothing.
  DrawnItem* pressed = std::exchange(pressed_, nullptr);
  // A click is a press and a release on the same control, as users expect of buttons.
  if (pressed && pressed == stack_.TopmostAt(PointOf(event->x, event->y))) pressed->Click.emit();
  return true;
}

bool WindowlessSurface::OnQueryTooltip(int x, int y, bool keyboard_tooltip,
                                       const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
  // Only pointer tooltips are answered here.
  if (keyboard_tooltip) return false;
  const Item* item = stack_.TopmostAt({x, y});
  if (!item || item->ToolTipText().empty()) return false;
  tooltip->set_text(item->ToolTipText());
  const Rect r = item->Bounds();
  // The tip area is the item's rectangle, so the tooltip stays while the pointer moves within that
  // item.
  tooltip->set_tip_area(Gdk::Rectangle(r.left, r.top, r.width, r.height));
  return true;
}

}  // namespace zvr::forms
