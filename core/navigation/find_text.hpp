#pragma once

#include <string>

namespace zvr {

// What the find field says about its search: "Nenalezeno", "1 shoda", "3 shody", "7 shod".
std::string FindResultText(unsigned matches);

}  // namespace zvr
