#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "core/program/module1.hpp"
#include "core/settings/settings_store.hpp"
#include "forms/pointer_watch.hpp"
#include "sounds/sound_effects.hpp"
#include "webview/web_engine.hpp"

namespace zvr {

class Form1;

enum class Dialog { SoundSettings, About };

// What a main window asks of the program around it.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Shared by every window.
  virtual Module1& Flags() = 0;
  virtual WebEngine& Engine() = 0;
  virtual const SettingsStore& Settings() const = 0;
  virtual const std::string& StartAddress() const = 0;
  virtual const std::string& Link1Address() const = 0;
  virtual const std::string& Link2Address() const = 0;
  // Where the events of the program's windows have put the pointer.
  virtual const forms::PointerWatch& Pointer() const = 0;

  // A page asked for a new window: the new window's view for the engine, or nullptr.
  virtual WebKitWebView* OpenWindow(WebKitWebView* opener) = 0;
  // The window goes once the event that closes it has been handled.
  virtual void CloseWindow(Form1& window) = 0;
  // Modal over every main window; returns when it is dismissed.
  virtual void ShowDialog(Dialog dialog) = 0;
  // Plays the effect if its option is on.
  virtual void Play(SoundEffect effect) = 0;
};

}  // namespace zvr
