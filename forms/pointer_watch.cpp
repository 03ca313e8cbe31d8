/*
 * Feeds the pointer's root position to a PointerKnowledge from raw X events, through a GDK filter
 * for all windows that the constructor installs and the destructor removes. The filter sorts each
 * event: generic events of XInput, found by the major opcode asked for at construction, go to
 * LearnFromInput, and all others to LearnFromCore. Both report motion and button events as moves,
 * and enters and leaves as crossings, all in root pixels, skipping crossings that concern the root
 * window itself. Every event goes on to GDK unchanged.
 */
#include "forms/pointer_watch.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

#include <cmath>

namespace zvr::forms {
namespace {

// XInput gives fractional root coordinates; they are rounded to the nearest pixel, 10.5 becoming
// 11.
Point Root(double x, double y) { return {int(std::lround(x)), int(std::lround(y))}; }

// GTK takes the pointer through XInput 2; the core events are there for a server without it.
void LearnFromInput(PointerKnowledge& knowledge, const XGenericEventCookie& cookie) {
  switch (cookie.evtype) {
    case XI_Motion:
    case XI_ButtonPress:
    case XI_ButtonRelease: {
      const auto& event = *static_cast<const XIDeviceEvent*>(cookie.data);
      knowledge.Moved(Root(event.root_x, event.root_y));
      break;
    }
    case XI_Enter:
    case XI_Leave: {
      const auto& event = *static_cast<const XIEnterEvent*>(cookie.data);
      // The root window is no window of ours, whoever listens to it.
      if (event.event == event.root) break;
      const Point root = Root(event.root_x, event.root_y);
      if (cookie.evtype == XI_Enter) {
        knowledge.Entered(root);
      } else {
        // The flag tells the knowledge whether the pointer only went into a window inside the one
        // it left (XINotifyInferior).
        knowledge.Left(root, event.detail == XINotifyInferior);
      }
      break;
    }
    default:
      break;
  }
}

void LearnFromCore(PointerKnowledge& knowledge, const XEvent& event) {
  switch (event.type) {
    case MotionNotify:
      knowledge.Moved({event.xmotion.x_root, event.xmotion.y_root});
      break;
    case ButtonPress:
    case ButtonRelease:
      knowledge.Moved({event.xbutton.x_root, event.xbutton.y_root});
      break;
    case EnterNotify:
      if (event.xcrossing.window == event.xcrossing.root) break;
      knowledge.Entered({event.xcrossing.x_root, event.xcrossing.y_root});
      break;
    case LeaveNotify:
      if (event.xcrossing.window == event.xcrossing.root) break;
      knowledge.Left({event.xcrossing.x_root, event.xcrossing.y_root},
                     event.xcrossing.detail == NotifyInferior);
      break;
    default:
      break;
  }
}

}  // namespace

PointerWatch::PointerWatch() {
  GdkDisplay* display = gdk_display_get_default();
  // Without an X11 display nothing is installed and installed_ stays false, so the destructor
  // removes nothing.
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  int first_event = 0, first_error = 0;
  if (!XQueryExtension(GDK_DISPLAY_XDISPLAY(display), "XInputExtension", &input_opcode_,
                       &first_event, &first_error)) {
    // -1 never equals a generic event's extension, so without XInput only core events are learned.
    input_opcode_ = -1;
  }
  // No window: every event of the process, for every window, before GDK translates it.
  gdk_window_add_filter(nullptr, &PointerWatch::Filter, this);
  installed_ = true;
}

PointerWatch::~PointerWatch() {
  if (installed_) gdk_window_remove_filter(nullptr, &PointerWatch::Filter, this);
}

GdkFilterReturn PointerWatch::Filter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  auto& watch = *static_cast<PointerWatch*>(self);
  const auto& event = *static_cast<const XEvent*>(xevent);
  if (event.type == GenericEvent) {
    // GDK has fetched the event's data before the filters run.
    const XGenericEventCookie& cookie = event.xcookie;
    // Generic events of other extensions, or with no data fetched, are left alone.
    if (cookie.extension == watch.input_opcode_ && cookie.data) {
      LearnFromInput(watch.knowledge_, cookie);
    }
  } else {
    LearnFromCore(watch.knowledge_, event);
  }
  // The watch only observes: GDK still translates and delivers every event.
  return GDK_FILTER_CONTINUE;
}

}  // namespace zvr::forms
