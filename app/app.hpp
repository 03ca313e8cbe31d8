#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/program/module1.hpp"
#include "core/settings/settings_store.hpp"
#include "forms/pointer_watch.hpp"
#include "main_window/window_host.hpp"
#include "sounds/sound_player.hpp"
#include "webview/web_engine.hpp"

namespace zvr {

class Form1;

namespace test {
class AppAccess;
}

struct AppConfig {
  std::string start_address;
  std::string link1_address;
  std::string link2_address;
  std::string sound_folder;
  std::string settings_path;
  WebEngine::Options engine;
  std::vector<std::string> system_config_dirs;  // where the system information tool is set

  // The installed program's configuration: build-time addresses, the user's folders.
  static AppConfig Installed();
};

// The program: its shared state and services, and every open main window.
class App : private WindowHost {
 public:
  explicit App(AppConfig config);
  ~App() override;

  // Creates, loads and shows the first window, on `address` instead of the start page if given.
  Form1& Start(const std::string& address = "");
  // Another main window, loaded and shown like one a page asks for, on `address` if given.
  Form1& OpenWindowOn(const std::string& address);
  void CloseWindow(Form1& window) override;

  // Emitted once the last main window has gone.
  sigc::signal<void()> LastWindowClosed;

  Module1 flags;
  const AppConfig config;
  SettingsStore settings;
  WebEngine engine;

 private:
  friend class test::AppAccess;

  // The one player for the whole program, made when first needed (see Start()).
  SoundPlayer& Sounds();

  // WindowHost
  Module1& Flags() override { return flags; }
  WebEngine& Engine() override { return engine; }
  const SettingsStore& Settings() const override { return settings; }
  const std::string& StartAddress() const override { return config.start_address; }
  const std::string& Link1Address() const override { return config.link1_address; }
  const std::string& Link2Address() const override { return config.link2_address; }
  const forms::PointerWatch& Pointer() const override { return pointer_; }
  WebKitWebView* OpenWindow(WebKitWebView* opener) override;
  void ShowDialog(Dialog dialog) override;
  void Play(SoundEffect effect) override;

  Form1& CreateAndLoad(WebKitWebView* opener, const std::string& address = "");

  // Before any window, so that it hears the pointer enter the first one.
  forms::PointerWatch pointer_;
  std::vector<std::unique_ptr<Form1>> windows_;
  std::vector<std::unique_ptr<Form1>> closing_;
  ScopedConnection reap_;
  std::unique_ptr<SoundPlayer> sounds_;
  ScopedConnection first_page_loaded_;
  ScopedConnection sounds_warm_up_;
};

}  // namespace zvr
