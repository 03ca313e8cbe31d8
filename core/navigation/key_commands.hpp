#pragma once

#include <optional>

namespace zvr {

// The keys a main window answers itself, wherever its focus is; every other key goes to the
// page or the address box as usual.
enum class KeyCommand {
  Back,
  Forward,
  Reload,
  Escape,  // stops a loading page; in the address box, also puts its address back
  Print,
  FocusAddress,
  NewWindow,
  CloseWindow,
  Home,
  ZoomIn,
  ZoomOut,
  ZoomReset,
  Find,
  FindNext,
  FindPrevious,
};

// A key as the toolkit reports it: an X keysym and the modifiers held.
struct Keystroke {
  unsigned keysym = 0;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

std::optional<KeyCommand> KeyCommandFor(const Keystroke& key);

// Mouse buttons 8 and 9, the side buttons most mice have.
std::optional<KeyCommand> MouseButtonCommandFor(unsigned button);

}  // namespace zvr
