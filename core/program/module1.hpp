#pragma once

namespace zvr {

// The state every main window shares: one instance for the whole program.
struct Module1 {
  bool HoverReleased = false;
  bool HoverClose = false;
  bool HoverMinimize = false;
  bool HoverLink1 = false;
  bool HoverLink2 = false;
  bool HoverBack = false;
  bool HoverForward = false;
  bool HoverRefresh = false;
  bool HoverPrint = false;
  bool HoverAbout = false;
  bool HoverSoundArmed = false;
  bool PanelSoundOn = false;
  bool GateSoundOn = false;
};

}  // namespace zvr
