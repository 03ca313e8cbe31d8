#pragma once

#include <gdkmm/pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/app.hpp"
#include "support/core/temp_dir.hpp"
#include "support/test_server.hpp"

namespace zvr::test {

// Runs the main loop until the condition holds or the time is up; returns the condition.
bool RunUntil(const std::function<bool()>& condition,
              std::chrono::milliseconds limit = std::chrono::seconds(20));
// Lets the main loop run for a while.
void RunFor(std::chrono::milliseconds duration);

// Real input through the X server (XTest), as a user's hand would give it.
void MovePointer(int x, int y);
void Click();
void TypeText(const std::string& text);
void PressKey(const std::string& key);

// The screen as the X server shows it.
Glib::RefPtr<Gdk::Pixbuf> Screenshot(int x, int y, int width, int height);
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& picture, int x, int y);

// The program with its start page on a local server, its own settings file and web data.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AppConfig Config(const std::string& start_path = "/start");
  // Starts the program and waits until the first window shows its start page.
  Form1& Start(const std::string& start_path = "/start");
  Form1& Window(size_t index);

  TestServer server;
  TempDir temp;
  std::unique_ptr<App> app;
  bool last_window_closed = false;
};

}  // namespace zvr::test
