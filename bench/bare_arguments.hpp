#pragma once

// The command line of the bare reference windows: [--sandbox] URL.

#include <cstdio>
#include <cstring>
#include <optional>

struct BareArguments {
  bool sandbox = false;
  const char* uri = nullptr;
};

// The arguments, or nothing (after saying how to call) when no address is given.
inline std::optional<BareArguments> ParseBareArguments(int argc, char** argv) {
  BareArguments arguments;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sandbox") == 0)
      arguments.sandbox = true;
    else
      arguments.uri = argv[i];
  }
  if (!arguments.uri) {
    std::fprintf(stderr, "usage: %s [--sandbox] URL\n", argv[0]);
    return std::nullopt;
  }
  return arguments;
}
