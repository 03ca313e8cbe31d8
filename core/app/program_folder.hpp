#pragma once

#include <string>

namespace zvr {

// Folder of the running program, without a trailing separator ("" for the root folder). The
// program finds its installed data from here, so an installed tree can move.
std::string ProgramFolder();

}  // namespace zvr
