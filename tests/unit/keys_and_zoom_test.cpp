/*
 * Checks the pure mappings of the navigation core: keystrokes and mouse buttons to commands, zoom
 * levels up and down a fixed ladder, and the wording of find results. A keystroke is a key symbol
 * plus Ctrl, Alt and Shift flags, in that order. A nullopt command means the key is left to the
 * page, a text field or the desktop.
 */
#include <gtest/gtest.h>

#include "core/navigation/find_text.hpp"
#include "core/navigation/key_commands.hpp"
#include "core/navigation/zoom.hpp"

namespace zvr::test {
namespace {

struct KeyCase {
  const char* name;
  Keystroke key;
  // Empty when the keystroke is not one of ours and must pass through.
  std::optional<KeyCommand> command;
};

using namespace keysym;

TEST(KeyCommands, OursAreTheListedKeysAndNothingElse) {
  // Case does not matter ('r' and 'R' both reload). Shift is accepted with Ctrl and '+', since '+'
  // often needs Shift to type, but Shift turns Alt+D into nothing. Adding Alt to Ctrl+Left also
  // matches nothing.
  const KeyCase cases[] = {
      {"Alt+Left", {kLeft, false, true, false}, KeyCommand::Back},
      {"Alt+Right", {kRight, false, true, false}, KeyCommand::Forward},
      {"Left alone stays the page's", {kLeft, false, false, false}, std::nullopt},
      {"Ctrl+Left stays the text field's", {kLeft, true, false, false}, std::nullopt},
      {"F5", {kF5, false, false, false}, KeyCommand::Reload},
      {"Ctrl+R", {'r', true, false, false}, KeyCommand::Reload},
      {"Ctrl+R with Caps Lock", {'R', true, false, false}, KeyCommand::Reload},
      {"Escape", {kEscape, false, false, false}, KeyCommand::Escape},
      {"Ctrl+P", {'p', true, false, false}, KeyCommand::Print},
      {"Ctrl+L", {'l', true, false, false}, KeyCommand::FocusAddress},
      {"Alt+D", {'d', false, true, false}, KeyCommand::FocusAddress},
      {"F6", {kF6, false, false, false}, KeyCommand::FocusAddress},
      {"Ctrl+N", {'n', true, false, false}, KeyCommand::NewWindow},
      {"Ctrl+W", {'w', true, false, false}, KeyCommand::CloseWindow},
      {"Alt+Home", {kHome, false, true, false}, KeyCommand::Home},
      {"Home alone stays the text field's", {kHome, false, false, false}, std::nullopt},
      {"Ctrl+plus with Shift", {'+', true, false, true}, KeyCommand::ZoomIn},
      {"Ctrl+=", {'=', true, false, false}, KeyCommand::ZoomIn},
      {"Ctrl+keypad plus", {kKpAdd, true, false, false}, KeyCommand::ZoomIn},
      {"Ctrl+minus", {'-', true, false, false}, KeyCommand::ZoomOut},
      {"Ctrl+0", {'0', true, false, false}, KeyCommand::ZoomReset},
      {"Ctrl+F", {'f', true, false, false}, KeyCommand::Find},
      {"F3", {kF3, false, false, false}, KeyCommand::FindNext},
      {"Shift+F3", {kF3, false, false, true}, KeyCommand::FindPrevious},
      {"Ctrl+A stays the text field's", {'a', true, false, false}, std::nullopt},
      {"Ctrl+C stays the page's", {'c', true, false, false}, std::nullopt},
      {"Enter is the address box's", {kReturn, false, false, false}, std::nullopt},
      {"Ctrl+Alt+Left is the desktop's", {kLeft, true, true, false}, std::nullopt},
      {"Alt+Shift+D is not ours", {'D', false, true, true}, std::nullopt},
  };
  // The stream text names the failing row, since the loop itself gives no index.
  for (const KeyCase& c : cases) EXPECT_EQ(KeyCommandFor(c.key), c.command) << c.name;
}

TEST(KeyCommands, SideMouseButtonsGoBackAndForward) {
  // X buttons 8 and 9 are the side buttons; the primary (1) and secondary (3) buttons give no
  // command.
  EXPECT_EQ(MouseButtonCommandFor(8), KeyCommand::Back);
  EXPECT_EQ(MouseButtonCommandFor(9), KeyCommand::Forward);
  EXPECT_EQ(MouseButtonCommandFor(1), std::nullopt);
  EXPECT_EQ(MouseButtonCommandFor(3), std::nullopt);
}

TEST(Zoom, StepsFromThirtyToThreeHundredPercent) {
  int percent = kNormalZoom;
  std::vector<int> up;
  // From 100 the ladder climbs 110, 120, 133 … 300 and then stays at 300; the second loop
  // continues from 300 down to 30 and stays there.
  for (int i = 0; i < 10; ++i) up.push_back(percent = ZoomedIn(percent));
  EXPECT_EQ(up, (std::vector<int>{110, 120, 133, 150, 170, 200, 240, 300, 300, 300}));
  std::vector<int> down;
  for (int i = 0; i < 16; ++i) down.push_back(percent = ZoomedOut(percent));
  EXPECT_EQ(down, (std::vector<int>{240, 200, 170, 150, 133, 120, 110, 100, 90, 80, 67, 50, 30, 30,
                                    30, 30}));
  // A level between steps goes to the neighbouring step.
  EXPECT_EQ(ZoomedIn(125), 133);
  EXPECT_EQ(ZoomedOut(125), 120);
  // The label puts a space between the number and the percent sign.
  EXPECT_EQ(ZoomText(133), "Lupa 133 %");
}

TEST(FindResultText, CzechPluralsAndNotFound) {
  // Zero gets its own not-found text; 1 takes one form, 2 to 4 another, and 5 and up a third,
  // including 22, so the form follows the whole number and not its last digit.
  EXPECT_EQ(FindResultText(0), "Nenalezeno");
  EXPECT_EQ(FindResultText(1), "1 shoda");
  EXPECT_EQ(FindResultText(2), "2 shody");
  EXPECT_EQ(FindResultText(4), "4 shody");
  EXPECT_EQ(FindResultText(5), "5 shod");
  EXPECT_EQ(FindResultText(22), "22 shod");
}

}  // namespace
}  // namespace zvr::test
