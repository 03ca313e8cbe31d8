/*
 * Words the match count in Czech: one is "shoda", two to four are "shody", five and more are
 * "shod".
 */
#include "core/navigation/find_text.hpp"

namespace zvr {

std::string FindResultText(unsigned matches) {
  if (matches == 0) return "Nenalezeno";
  const char* noun = matches == 1 ? "shoda" : matches <= 4 ? "shody" : "shod";
  return std::to_string(matches) + " " + noun;
}

}  // namespace zvr
