#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app/product.hpp"

namespace zvr {

// The caption of a loaded page: its title, then " - Zelvaron Browser"; nothing trimmed.
std::string TitleText(const std::string& location_name);

// The caption while loading, from a progress of 0..1000: "45,5% Hotovo" with the user's
// decimal separator. Nothing is shown for 0, for 1000 and beyond, or for negative values.
std::optional<std::string> ProgressText(int progress, std::string_view decimal_separator);

}  // namespace zvr
