#pragma once

#include <string>

namespace zvr {

// Shown over the page for a few seconds whenever a page takes the whole screen.
inline constexpr const char* kFullScreenHint = "Celou obrazovku ukončíte klávesou Esc";

// Why pages run unprotected, for the message at start and the banner's sign: a Czech sentence
// and the reason bubblewrap gave. Empty while the sandbox works (`problem` empty).
std::string SandboxOffText(const std::string& problem);

}  // namespace zvr
