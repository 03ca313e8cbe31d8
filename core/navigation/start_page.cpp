/*
 * Builds the start page from a template: a fixed table of keyboard help rows, printable names for
 * keys and mouse buttons, quick-link targets, and the template filling itself. FillStartPage puts
 * the facts into one map and fills the page before and after the {{#keys}} block with it. It then
 * repeats the block's inner text once per KeyHelpRows() row, each time with only that row's
 * KeysText and description.
 */
#include "core/navigation/start_page.hpp"

#include <glib.h>

#include <map>

#include "core/navigation/page_template.hpp"
#include "core/webview/address_forming.hpp"

namespace zvr {
namespace {

// Shorthands for the table's keystrokes; each sets at most one of the three modifier flags, and
// Plain sets none.
Keystroke Ctrl(unsigned key) { return {key, true, false, false}; }
Keystroke Alt(unsigned key) { return {key, false, true, false}; }
Keystroke Plain(unsigned key) { return {key, false, false, false}; }
Keystroke Shift(unsigned key) { return {key, false, false, true}; }

// The key's own name, without modifiers. A key it does not know gives nothing, so KeyName gives
// nothing for it too.
std::optional<std::string> BareKeyName(unsigned keysym) {
  switch (keysym) {
    case keysym::kLeft:
      return "←";
    case keysym::kRight:
      return "→";
    case keysym::kHome:
      return "Home";
    case keysym::kEscape:
      return "Esc";
    case '+':
      return "Plus";
    case '-':
      return "Minus";
  }
  // The range check treats F1..F12 as one run, so kF1 + 5 gives "F6".
  if (keysym >= keysym::kF1 && keysym <= keysym::kF12) {
    return "F" + std::to_string(keysym - keysym::kF1 + 1);
  }
  if ((keysym >= 'a' && keysym <= 'z') || (keysym >= '0' && keysym <= '9')) {
    // g_ascii_toupper changes only a-z, so 'l' shows as "L" and digits pass unchanged.
    return std::string(1, char(g_ascii_toupper(char(keysym))));
  }
  return std::nullopt;
}

// Buttons 8 and 9 are the ones the table lists for Back and Forward; any other is named by its
// number, e.g. "tlačítko myši 3".
std::string MouseButtonName(unsigned button) {
  if (button == 8) return "boční tlačítko myši zpět";
  if (button == 9) return "boční tlačítko myši vpřed";
  return "tlačítko myši " + std::to_string(button);
}

}  // namespace

// Built once, on the first call; every call returns the same vector, whose order is the order of
// the rows on the page.
const std::vector<KeyHelp>& KeyHelpRows() {
  static const std::vector<KeyHelp> rows = {
      {KeyCommand::Back, {Alt(keysym::kLeft)}, {8}, nullptr, "Zpět"},
      {KeyCommand::Forward, {Alt(keysym::kRight)}, {9}, nullptr, "Vpřed"},
      {KeyCommand::Reload,
       {Plain(keysym::kF5), Ctrl('r')},
       {},
       nullptr,
       "Znovu načíst stránku, i když se právě načítá"},
      {KeyCommand::Escape,
       {Plain(keysym::kEscape)},
       {},
       nullptr,
       "Opustit celou obrazovku; zastavit načítání; v adresním poli vrátit adresu stránky; "
       "zavřít hledání"},
      {KeyCommand::Print, {Ctrl('p')}, {}, nullptr, "Tisk"},
      {KeyCommand::FocusAddress,
       {Ctrl('l'), Alt('d'), Plain(keysym::kF6)},
       {},
       nullptr,
       "Do adresního pole, s označeným textem"},
      {KeyCommand::NewWindow, {Ctrl('n')}, {}, nullptr, "Nové okno s úvodní stránkou"},
      {KeyCommand::CloseWindow, {Ctrl('w')}, {}, nullptr, "Zavřít okno"},
      {KeyCommand::Home, {Alt(keysym::kHome)}, {}, nullptr, "Úvodní stránka v tomto okně"},
      {KeyCommand::ZoomIn, {Ctrl('+')}, {}, "Ctrl+kolečko nahoru", "Zvětšit (až na 300 %)"},
      {KeyCommand::ZoomOut, {Ctrl('-')}, {}, "Ctrl+kolečko dolů", "Zmenšit (až na 30 %)"},
      {KeyCommand::ZoomReset, {Ctrl('0')}, {}, nullptr, "Původní velikost"},
      {KeyCommand::Find,
       {Ctrl('f')},
       {},
       nullptr,
       "Hledat na stránce: Enter další, Shift+Enter předchozí výskyt"},
      {KeyCommand::FindNext, {Plain(keysym::kF3)}, {}, nullptr, "Další výskyt"},
      {KeyCommand::FindPrevious, {Shift(keysym::kF3)}, {}, nullptr, "Předchozí výskyt"},
  };
  return rows;
}

// Modifiers always come in the order Ctrl, Alt, Shift, before the key's own name.
std::optional<std::string> KeyName(const Keystroke& key) {
  auto name = BareKeyName(key.keysym);
  if (!name) return std::nullopt;
  return std::string(key.ctrl ? "Ctrl+" : "") + (key.alt ? "Alt+" : "") +
         (key.shift ? "Shift+" : "") + *name;
}

// Lists every keystroke, then every mouse button, then the free text, joined by ", ". A keystroke
// without a name shows as "?" instead of vanishing.
std::string KeysText(const KeyHelp& help) {
  std::string text;
  const auto add = [&text](const std::string& part) {
    if (!text.empty()) text += ", ";
    text += part;
  };
  for (const Keystroke& key : help.keys) add(KeyName(key).value_or("?"));
  for (unsigned button : help.mouse_buttons) add(MouseButtonName(button));
  // more may be null and is added only when set.
  if (help.more) add(help.more);
  return text;
}

std::string QuickLinkTarget(const std::string& address) {
  auto uri = FormAddress(address);
  if (!uri) return "";
  // g_uri_peek_scheme returns null when there is no scheme, and g_strcmp0 accepts null, so such
  // text is not web.
  const char* scheme = g_uri_peek_scheme(uri->c_str());
  const bool web = g_strcmp0(scheme, "http") == 0 || g_strcmp0(scheme, "https") == 0;
  return web ? *uri : "";
}

std::string FillStartPage(std::string_view page, const StartPageFacts& facts) {
  const std::map<std::string, std::string> values = {
      {"title", kStartPageTitle},
      {"link1", facts.link1_address},
      {"link1_href", QuickLinkTarget(facts.link1_address)},
      {"link2", facts.link2_address},
      {"link2_href", QuickLinkTarget(facts.link2_address)},
      {"downloads", facts.download_folder},
  };
  constexpr std::string_view kOpen = "{{#keys}}", kClose = "{{/keys}}";
  const auto open = page.find(kOpen);
  // The closing marker is searched for only after the opening one. Without an opening marker,
  // close is npos as well, and the whole page is filled in one pass with no key table.
  const auto close = open == std::string_view::npos ? open : page.find(kClose, open);
  if (close == std::string_view::npos) return FillPageTemplate(page, values);
  // Each part is filled on its own, so that no value is ever read as a placeholder.
  std::string filled = FillPageTemplate(page.substr(0, open), values);
  // The row lies between the markers, each 9 characters long: with open 10 and close 40, it starts
  // at 19 and takes 21 characters.
  const std::string_view row = page.substr(open + kOpen.size(), close - open - kOpen.size());
  for (const KeyHelp& help : KeyHelpRows()) {
    // Rows get only keys and what; the page-wide values are not passed to them.
    filled += FillPageTemplate(row, {{"keys", KeysText(help)}, {"what", help.what}});
  }
  // The text after the closing marker is filled with the same map as the text before it.
  filled += FillPageTemplate(page.substr(close + kClose.size()), values);
  return filled;
}

}  // namespace zvr
