#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/navigation/key_commands.hpp"

namespace zvr {

// One line of the start page's keyboard table: the keys and buttons that run a command, as the
// user presses them, and what the command does.
struct KeyHelp {
  KeyCommand command;
  std::vector<Keystroke> keys;
  std::vector<unsigned> mouse_buttons;
  const char* more;  // other ways, in words (Ctrl+wheel); may be null
  const char* what;
};

// Every command the main window answers, each with the keys it is best known by.
const std::vector<KeyHelp>& KeyHelpRows();

// "Ctrl+L", "Alt+←", "Shift+F3"; nothing for a key we have no name for.
std::optional<std::string> KeyName(const Keystroke& key);
// "Alt+←, boční tlačítko myši zpět"
std::string KeysText(const KeyHelp& help);

// Where a quick link's address leads, as the banner's link would load it; empty unless that is
// a web address (http or https).
std::string QuickLinkTarget(const std::string& address);

inline constexpr const char* kStartPageTitle = "Vítejte";

struct StartPageFacts {
  std::string link1_address;  // without a scheme, as the banner shows it
  std::string link2_address;
  std::string download_folder;
};

// The start page from its template: {{title}} is kStartPageTitle, {{link1}}, {{link1_href}},
// {{link2}}, {{link2_href}} and {{downloads}} take the facts, and the part between {{#keys}} and
// {{/keys}} is repeated for every row of KeyHelpRows() with its {{keys}} and {{what}}. Every value
// is escaped.
std::string FillStartPage(std::string_view page, const StartPageFacts& facts);

}  // namespace zvr
