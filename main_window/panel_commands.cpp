#include "main_window/form1.hpp"

namespace zvr {

void Form1::Run(PanelCommand command) {
  if (command == PanelCommand::RefreshStop) {
    command = WebBrowser.Busy() ? PanelCommand::Stop : PanelCommand::Refresh;
  }
  if (PlaysPanelSound(command)) PlayPanelSound();
  switch (command) {
    case PanelCommand::Back:
      timTimer.SetEnabled(true);
      // With no earlier page nothing happens; the busy poll rewrites the title.
      return WebBrowser.GoBack();
    case PanelCommand::Forward:
      timTimer.SetEnabled(true);
      return WebBrowser.GoForward();
    case PanelCommand::RefreshStop:
    case PanelCommand::Refresh:
      // The busy poll updates the title when the reload is over.
      timTimer.SetEnabled(true);
      return WebBrowser.Refresh();
    case PanelCommand::Stop:
      timTimer.SetEnabled(false);
      WebBrowser.Stop();
      return ApplyTitleRule();
    case PanelCommand::Print:
      // Straight to the engine, so printing works wherever the keyboard focus is.
      return WebBrowser.Print(gobj());
    case PanelCommand::About:
      return host_.ShowDialog(Dialog::About);
    case PanelCommand::SoundSettings:
      return host_.ShowDialog(Dialog::SoundSettings);
    case PanelCommand::Minimize:
      return iconify();
    case PanelCommand::Close:
      return host_.CloseWindow(*this);
  }
}

}  // namespace zvr
