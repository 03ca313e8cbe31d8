#pragma once

#include <string>
#include <vector>

namespace zvr {

// zvr-browser [--help | --version] [--] [ADDRESS...]
struct CommandLine {
  bool help = false;
  bool version = false;
  std::vector<std::string> addresses;
  std::string error;  // why the line was refused; empty when it was not
};

// `args` without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// The arguments of an argv after the program's name.
std::vector<std::string> ArgumentsAfterProgram(int argc, char** argv);

std::string HelpText();
// "Zelvaron Browser 1.0.0"
std::string VersionLine();

// The exit status for a command line that was refused.
inline constexpr int kUsageExitStatus = 2;

}  // namespace zvr
