#include "app/app.hpp"

#include <glibmm/main.h>

#include <algorithm>

#include "about/frm_about.hpp"
#include "about/system_info.hpp"
#include "build_config.hpp"
#include "core/webview/download_folder.hpp"
#include "main_window/form1.hpp"
#include "settings/frm_dialog.hpp"
#include "sounds/sound_effects.hpp"
#include "webview/own_pages.hpp"

namespace zvr {

AppConfig AppConfig::Installed() {
  return {build::kStartAddress, build::kLink1Address,         build::kLink2Address,
          SoundFolder(),        SettingsStore::DefaultPath(), WebEngine::DefaultOptions(),
          SystemConfigDirs()};
}

App::App(AppConfig cfg)
    : config(std::move(cfg)), settings(config.settings_path), engine(config.engine) {
  RegisterOwnPages(engine.Context(),
                   {config.link1_address, config.link2_address, DownloadFolder()});
}

App::~App() {
  // Nothing will load pages any more: a script stuck in a loop must not outlive the program.
  for (auto& window : windows_) window->EndPage();
  // Windows first: they hold views of the engine and play through the player.
  closing_.clear();
  windows_.clear();
}

Form1& App::CreateAndLoad(WebKitWebView* opener, const std::string& address) {
  windows_.push_back(std::make_unique<Form1>(static_cast<WindowHost&>(*this), opener));
  Form1& window = *windows_.back();
  window.Load(address);
  return window;
}

Form1& App::OpenWindowOn(const std::string& address) {
  Form1& window = CreateAndLoad(nullptr, address);
  window.show();
  return window;
}

Form1& App::Start(const std::string& address) {
  Form1& window = CreateAndLoad(nullptr, address);
  window.show();
  // With a sound on, the player is made once the first page has loaded, so that its thread has
  // GStreamer ready before the first hotspot without taking the processor from the starting page.
  // Should a sound be asked for before, the player is made then. With both sounds off it is made
  // only if they are switched on.
  if (flags.PanelSoundOn || flags.GateSoundOn) {
    first_page_loaded_ = sigc::connection(window.PageLoaded().connect([this] {
      if (sounds_warm_up_.Connected()) return;
      sounds_warm_up_ = Glib::signal_idle().connect(
          [this] {
            Sounds();
            first_page_loaded_ = {};
            return false;
          },
          Glib::PRIORITY_LOW);
    }));
  }
  return window;
}

SoundPlayer& App::Sounds() {
  if (!sounds_) sounds_ = std::make_unique<SoundPlayer>();
  return *sounds_;
}

void App::Play(SoundEffect effect) {
  // The player is only asked for when the sound is on: with both off it is never made.
  if (!SoundOn(flags, effect)) return;
  if (effect == SoundEffect::kPanel) {
    PlayPanelSound(flags, Sounds(), config.sound_folder);
  } else {
    PlayGateSound(flags, Sounds(), config.sound_folder);
  }
}

WebKitWebView* App::OpenWindow(WebKitWebView* opener) {
  Form1& window = CreateAndLoad(opener);
  // A page's new window shows once the engine has taken its view and says it is ready.
  if (!opener) window.show();
  return window.PageView();
}

void App::CloseWindow(Form1& window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& w) { return w.get() == &window; });
  if (it == windows_.end()) return;
  window.hide();
  // The click that closes the window is still being handled by it: free it afterwards.
  closing_.push_back(std::move(*it));
  windows_.erase(it);
  if (windows_.empty()) {
    // Nothing else will load pages: a script stuck in a loop must not outlive the program.
    closing_.back()->EndPage();
  }
  if (!reap_.Connected()) {
    reap_ = Glib::signal_idle().connect([this] {
      closing_.clear();
      if (windows_.empty()) LastWindowClosed.emit();
      return false;
    });
  }
}

void App::ShowDialog(Dialog dialog) {
  switch (dialog) {
    case Dialog::SoundSettings: {
      FrmDialog settings_dialog(settings, flags);
      return settings_dialog.ShowModal();
    }
    case Dialog::About: {
      FrmAbout about_dialog(config.system_config_dirs);
      return about_dialog.ShowModal();
    }
  }
}

}  // namespace zvr
