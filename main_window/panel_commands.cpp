#include "main_window/form1.hpp"

namespace zvr {

void Form1::Run(PanelCommand command) {
  if (PlaysPanelSound(command)) PlayPanelSound();
  switch (command) {
    case PanelCommand::Back:
      timTimer.SetEnabled(true);
      // With no earlier page nothing happens; the busy poll rewrites the title.
      WebBrowser.GoBack();
      return;
    case PanelCommand::Forward:
      timTimer.SetEnabled(true);
      WebBrowser.GoForward();
      return;
    case PanelCommand::RefreshStop:
      return RefreshOrStop();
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

void Form1::RefreshOrStop() {
  timTimer.SetEnabled(true);
  if (!WebBrowser.Busy()) {
    WebBrowser.Refresh();
    return;
  }
  timTimer.SetEnabled(false);
  WebBrowser.Stop();
  ApplyTitleRule();
}

}  // namespace zvr
