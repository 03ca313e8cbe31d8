/*
 * Maps a keystroke or mouse button to a window command. The modifiers pick one table: Ctrl without
 * Alt, Alt alone, or neither; Ctrl with Alt matches nothing.
 */
#include "core/navigation/key_commands.hpp"

namespace zvr {
namespace {

// Folds upper-case letters, so Ctrl+Shift+R and Ctrl+R both reload; every other keysym passes
// unchanged.
unsigned Lower(unsigned keysym) { return keysym >= 'A' && keysym <= 'Z' ? keysym + 32 : keysym; }

std::optional<KeyCommand> CtrlKey(unsigned keysym) {
  switch (Lower(keysym)) {
    case 'r':
      return KeyCommand::Reload;
    case 'p':
      return KeyCommand::Print;
    case 'l':
      return KeyCommand::FocusAddress;
    case 'n':
      return KeyCommand::NewWindow;
    case 'w':
      return KeyCommand::CloseWindow;
    case 'f':
      return KeyCommand::Find;
    case '+':
    // '=' shares a key with '+' on many layouts, so Ctrl+= zooms in without Shift.
    case '=':
    case keysym::kKpAdd:
      return KeyCommand::ZoomIn;
    case '-':
    case '_':
    case keysym::kKpSubtract:
      return KeyCommand::ZoomOut;
    case '0':
    case keysym::kKp0:
    case keysym::kKpInsert:  // keypad 0 without Num Lock
      return KeyCommand::ZoomReset;
  }
  return std::nullopt;
}

std::optional<KeyCommand> AltKey(unsigned keysym) {
  switch (Lower(keysym)) {
    case keysym::kLeft:
      return KeyCommand::Back;
    case keysym::kRight:
      return KeyCommand::Forward;
    case keysym::kHome:
      return KeyCommand::Home;
    case 'd':
      return KeyCommand::FocusAddress;
  }
  return std::nullopt;
}

// No case folding here: only function keys and Escape are matched, and Shift changes only F3.
std::optional<KeyCommand> PlainKey(unsigned keysym, bool shift) {
  switch (keysym) {
    case keysym::kF5:
      return KeyCommand::Reload;
    case keysym::kF6:
      return KeyCommand::FocusAddress;
    case keysym::kF3:
      return shift ? KeyCommand::FindPrevious : KeyCommand::FindNext;
    case keysym::kEscape:
      return KeyCommand::Escape;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyCommand> KeyCommandFor(const Keystroke& key) {
  // Shift is part of Ctrl+plus on many layouts; with Alt as well, the key is someone else's.
  if (key.ctrl && !key.alt) return CtrlKey(key.keysym);
  // Alt with Shift is left alone, so Alt+Shift+Left is not Back.
  if (key.alt && !key.ctrl && !key.shift) return AltKey(key.keysym);
  if (!key.ctrl && !key.alt) return PlainKey(key.keysym, key.shift);
  return std::nullopt;
}

std::optional<KeyCommand> MouseButtonCommandFor(unsigned button) {
  // Any other button gives nothing.
  if (button == 8) return KeyCommand::Back;
  if (button == 9) return KeyCommand::Forward;
  return std::nullopt;
}

}  // namespace zvr
