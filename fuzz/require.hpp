#pragma once

#include <glib.h>

#include <cstdio>
#include <cstdlib>

// A property the code under test promises. A broken one aborts, and libFuzzer keeps the input.
#define ZVR_REQUIRE(condition)                                                              \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

// GLib's warnings and criticals (a call it refuses, a fault it noticed) break a target too: with
// abort(), which libFuzzer catches, rather than the trap G_DEBUG=fatal-warnings would raise.
inline void AbortOnGLibWarnings() {
  g_log_set_default_handler(
      [](const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
        g_log_default_handler(domain, level, message, nullptr);
        if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) std::abort();
      },
      nullptr);
}
