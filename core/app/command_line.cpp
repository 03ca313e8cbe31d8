/*
 * Splits the arguments after the program's name into help and version requests, a list of
 * addresses and the first refusal, and builds the help and version texts.
 */
#include "core/app/command_line.hpp"

#include "core/program/product.hpp"

namespace zvr {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool options_end = false;
  for (const std::string& arg : args) {
    // An argument is an address after "--", when it is empty, when it does not begin with '-', or
    // when it is a lone "-".
    if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
      line.addresses.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "-h" || arg == "--help") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (line.error.empty()) {
      line.error = "unknown option '" + arg + "'";
    }
  }
  return line;
}

std::string HelpText() {
  return "Usage: zvr-browser [OPTION] [ADDRESS...]\n"
         "Opens each address in a window of its own; without one, the start page.\n"
         "When the browser is already running, the addresses open there.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "      --         what follows is an address, even if it begins with '-'\n";
}

std::string VersionLine() { return std::string(kProductName) + " " + VersionText(); }

std::vector<std::string> ArgumentsAfterProgram(int argc, char** argv) {
  // An argc of 0 or 1 gives an empty list.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace zvr
