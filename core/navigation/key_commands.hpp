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

// X keysyms, which the toolkit's key values are, of the keys that name no character: those of
// our commands and of the key help, and Return, which stays the address box's.
namespace keysym {
inline constexpr unsigned kReturn = 0xff0d, kEscape = 0xff1b;
inline constexpr unsigned kHome = 0xff50, kLeft = 0xff51, kRight = 0xff53;
inline constexpr unsigned kKpInsert = 0xff9e, kKpAdd = 0xffab, kKpSubtract = 0xffad, kKp0 = 0xffb0;
inline constexpr unsigned kF1 = 0xffbe, kF3 = 0xffc0, kF5 = 0xffc2, kF6 = 0xffc3, kF12 = 0xffc9;
}  // namespace keysym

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
