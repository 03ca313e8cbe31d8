/*
 * Keeps the zoom percent and applies each change to the browser as a factor. It also shows the
 * level in a banner note that hides itself 1.5 seconds after the last change. Place adds the note
 * to the window's layout.
 */
#include "main_window/zoom_indicator.hpp"

#include "core/main_window/form1_layout.hpp"
#include "core/navigation/zoom.hpp"
#include "forms/skin_font.hpp"
#include "forms/style_class.hpp"

namespace zvr {
namespace {

constexpr unsigned kNoteShownMs = 1500;

}  // namespace

ZoomIndicator::ZoomIndicator(WebBrowser& browser)
    : browser_(browser),
      note_timer_(kNoteShownMs,
                  [this] {
                    // The timer stops itself after hiding, so it fires once per change.
                    note_.hide();
                    note_timer_.SetEnabled(false);
                  }),
      percent_(kNormalZoom) {}

void ZoomIndicator::Place(Gtk::Layout& client) {
  forms::AddStyleClass(note_, "zvr-zoom-level");
  forms::UseSkinFont(note_);
  note_.set_xalign(0);
  note_.set_size_request(layout::kZoomLevel.width, layout::kZoomLevel.height);
  // no_show_all keeps a show_all on the layout from revealing the note; ZoomTo is where it is
  // shown.
  note_.set_no_show_all(true);
  client.put(note_, layout::kZoomLevel.left, layout::kZoomLevel.top);
}

void ZoomIndicator::ZoomIn() { ZoomTo(ZoomedIn(percent_)); }
void ZoomIndicator::ZoomOut() { ZoomTo(ZoomedOut(percent_)); }
void ZoomIndicator::Reset() { ZoomTo(kNormalZoom); }

void ZoomIndicator::ZoomTo(int percent) {
  percent_ = percent;
  // The browser takes a factor, so 125 percent becomes 1.25.
  browser_.SetZoom(percent / 100.0);
  note_.set_text(ZoomText(percent));
  note_.show();
  // A fresh start of the timer keeps the level up while the user goes on zooming.
  note_timer_.SetEnabled(false);
  note_timer_.SetEnabled(true);
}

}  // namespace zvr
