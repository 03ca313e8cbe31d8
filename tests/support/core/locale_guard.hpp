#pragma once

#include <clocale>
#include <string>

namespace zvr::test {

// Switches one locale category for a test and restores it however the test ends.
class LocaleGuard {
 public:
  explicit LocaleGuard(int category = LC_ALL)
      : category_(category), saved_(std::setlocale(category, nullptr)) {}
  ~LocaleGuard() { std::setlocale(category_, saved_.c_str()); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

  // False when the locale is not installed; the category is then left as it was.
  bool Switch(const char* name) { return std::setlocale(category_, name) != nullptr; }

 private:
  int category_;
  std::string saved_;
};

}  // namespace zvr::test
