#pragma once

#include <gdk/gdk.h>

#include <array>
#include <functional>

#include "core/navigation/key_commands.hpp"

namespace zvr {

// The keys and mouse side buttons a window answers itself, before the page or the text field in
// focus sees them. Each command has one handler, which says whether it took the key.
class KeyRouter {
 public:
  using Handler = std::function<bool()>;

  void On(KeyCommand command, Handler handler) { handlers_[Index(command)] = std::move(handler); }
  // Runs the command directly, as its key would.
  bool Run(KeyCommand command) const;

  // True when the event was ours and is done.
  bool KeyPress(const GdkEventKey& event) const;
  bool ButtonPress(const GdkEventButton& event) const;

 private:
  static std::size_t Index(KeyCommand command) { return std::size_t(command); }

  std::array<Handler, std::size_t(KeyCommand::FindPrevious) + 1> handlers_;
};

}  // namespace zvr
