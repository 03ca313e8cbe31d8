/*
 * Turns a download's state into the one Czech line the download bar shows, and byte counts into
 * decimal kB, MB or GB with a comma before the decimal.
 */
#include "core/main_window/download_texts.hpp"

#include <cstdio>

namespace zvr {
namespace {

// A spaced en dash between the name and its status.
constexpr const char* kDash = " – ";

// One decimal place, written with a comma.
std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = ',';
  }
  return result;
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
  constexpr double kKilo = 1000.0;
  // Below a million bytes, whole kilobytes rounded down: 999999 gives "999 kB", 500 gives "0 kB".
  if (bytes < std::uint64_t(kKilo * kKilo)) return std::to_string(bytes / 1000) + " kB";
  // Below a billion, megabytes to one decimal: 12500000 gives "12,5 MB".
  if (bytes < std::uint64_t(kKilo * kKilo * kKilo))
    return OneDecimal(bytes / kKilo / kKilo) + " MB";
  return OneDecimal(bytes / kKilo / kKilo / kKilo) + " GB";
}

std::string DownloadText(const DownloadState& state) {
  const std::string& name = state.name;
  switch (state.phase) {
    case DownloadPhase::kRunning:
      // A total of zero means the size is unknown, so the bytes received so far are shown instead.
      if (state.total == 0) return name + kDash + SizeText(state.received);
      // Whole percent, rounded down: 100 % only once the file is complete.
      return name + kDash +
             std::to_string(state.received >= state.total ? 99
                                                          : state.received * 100 / state.total) +
             " %";
    case DownloadPhase::kDone:
      return name + kDash + "staženo";
    case DownloadPhase::kFailed:
      return name + kDash + "stahování selhalo";
    case DownloadPhase::kCancelled:
      return name + kDash + "zrušeno";
    case DownloadPhase::kRefused:
      return name + kDash +
             "zablokováno: bez vašeho kliknutí smí stránka stáhnout jen jeden soubor";
  }
  return name;
}

}  // namespace zvr
