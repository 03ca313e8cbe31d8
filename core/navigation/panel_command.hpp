#pragma once

namespace zvr {

// What the banner's buttons do. A click and a key run the same command the same way.
enum class PanelCommand {
  Back,
  Forward,
  RefreshStop,  // the chevron: Stop while the page loads, else Refresh
  Refresh,
  Stop,
  Print,
  About,
  SoundSettings,
  Minimize,
  Close,
};

// The chevrons play the panel sound before they act; the window buttons are silent.
constexpr bool PlaysPanelSound(PanelCommand command) {
  switch (command) {
    case PanelCommand::Back:
    case PanelCommand::Forward:
    case PanelCommand::RefreshStop:
    case PanelCommand::Refresh:
    case PanelCommand::Stop:
    case PanelCommand::Print:
    case PanelCommand::About:
      return true;
    case PanelCommand::SoundSettings:
    case PanelCommand::Minimize:
    case PanelCommand::Close:
      break;
  }
  return false;
}

}  // namespace zvr
