#pragma once

#include <gdk/gdk.h>

#include <functional>
#include <map>

#include "core/navigation/key_commands.hpp"

namespace zvr {

// The keys and mouse side buttons a window answers itself, before the page or the text field in
// focus sees them. Each command has one handler, which says whether it took the key.
class KeyRouter {
 public:
  using Handler = std::function<bool()>;

  void On(KeyCommand command, Handler handler) { handlers_[command] = std::move(handler); }
  // A command that always takes its key.
  void Take(KeyCommand command, std::function<void()> action) {
    On(command, [action = std::move(action)] {
      action();
      return true;
    });
  }
  // Runs the command directly, as its key would.
  bool Run(KeyCommand command) const;

  // True when the event was ours and is done.
  bool KeyPress(const GdkEventKey& event) const;
  bool ButtonPress(const GdkEventButton& event) const;

 private:
  std::map<KeyCommand, Handler> handlers_;
};

}  // namespace zvr
