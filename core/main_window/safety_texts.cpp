/*
 * Builds the warning about pages running without the sandbox, or nothing when no problem is given.
 */
#include "core/main_window/safety_texts.hpp"

namespace zvr {

std::string SandboxOffText(const std::string& problem) {
  if (problem.empty()) return "";
  return "Webové stránky běží bez izolace (sandbox), protože ji nelze spustit: " + problem;
}

}  // namespace zvr
