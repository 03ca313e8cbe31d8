#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/program/product.hpp"

namespace zvr {

// The caption of a loaded page: its title made plain (PlainTitle), then " - Zelvaron Browser".
std::string TitleText(const std::string& location_name);

// A page's title as one line of at most kMaxTitleChars characters ("…" marks the cut): control
// characters and line breaks become spaces, direction overrides are dropped, invalid UTF-8 is
// replaced. Spaces are kept as they are.
inline constexpr std::size_t kMaxTitleChars = 300;
std::string PlainTitle(std::string_view title);

// The caption while loading, from a progress of 0..1000: "45,5% Hotovo" with the user's
// decimal separator. Nothing is shown for 0, for 1000 and beyond, or for negative values.
std::optional<std::string> ProgressText(int progress, std::string_view decimal_separator);

}  // namespace zvr
