/*
 * Turns key and mouse-button events into commands and runs each command's handler. Events with no
 * command or handler return false, so GTK goes on with them.
 */
#include "main_window/key_router.hpp"

namespace zvr {
namespace {

Keystroke KeystrokeOf(const GdkEventKey& event) {
  return {event.keyval, (event.state & GDK_CONTROL_MASK) != 0, (event.state & GDK_MOD1_MASK) != 0,
          (event.state & GDK_SHIFT_MASK) != 0};
}

}  // namespace

bool KeyRouter::Run(KeyCommand command) const {
  const auto handler = handlers_.find(command);
  return handler != handlers_.end() && handler->second();
}

bool KeyRouter::KeyPress(const GdkEventKey& event) const {
  const auto command = KeyCommandFor(KeystrokeOf(event));
  return command && Run(*command);
}

bool KeyRouter::ButtonPress(const GdkEventButton& event) const {
  // Double and triple click events are skipped, so only the first press runs a command.
  if (event.type != GDK_BUTTON_PRESS) return false;
  const auto command = MouseButtonCommandFor(event.button);
  return command && Run(*command);
}

}  // namespace zvr
