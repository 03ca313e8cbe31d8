#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "main_window/form1.hpp"
#include "webview/sandbox_probe.hpp"

namespace zvr::test {

// The tests' way to a window's parts; the program itself has none. Form1 and the parts that
// hold its timers name this class as a friend.
class Form1Access {
 public:
  explicit Form1Access(Form1& window);

  Banner& banner;
  AddressBox& address_box;
  ::zvr::WebBrowser& WebBrowser;
  FindBar& find_bar;
  FullScreenHint& full_screen_hint;
  DownloadBar& download_bar;
  forms::Timer& Timer1;    // the hover tracker's poll
  forms::Timer& timTimer;  // the busy poll
  const std::string& StartingAddress;

  // Carries out a banner command as its click does.
  void Run(PanelCommand command);
  bool FullScreen() const;
  std::optional<forms::Point> CursorPosition();

 private:
  Form1& window_;
};

inline Form1Access Inside(Form1& window) { return Form1Access(window); }

// What the tests ask of the program beyond its windows.
class AppAccess {
 public:
  // A new window as a page's request makes it: its view for the engine, or nullptr.
  static WebKitWebView* OpenNewWindow(App& app, WebKitWebView* opener);
  // The sound settings and About dialogs, modal over every main window.
  static void ShowSettingsDialog(App& app);
  static void ShowAboutDialog(App& app);
  // The open main windows, first opened first.
  static const std::vector<std::unique_ptr<Form1>>& Windows(App& app) { return app.windows_; }
  static SoundPlayer& Sounds(App& app) { return app.Sounds(); }
};

// Prints the window's page into a PDF file without asking; done(success) when the engine has
// finished. The job keeps itself until then.
void PrintToFile(Form1& window, const std::string& pdf_path, std::function<void(bool)> done);

// What keeps the web process sandbox from working with this bubblewrap; empty when it works.
inline std::string SandboxProblem(const std::string& bubblewrap) {
  return SandboxProbe(bubblewrap).Problem();
}

}  // namespace zvr::test
