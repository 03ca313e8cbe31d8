#include "core/navigation/title_text.hpp"

namespace zvr {

std::string TitleText(const std::string& location_name) {
  return location_name + " - " + kProductName;
}

std::optional<std::string> ProgressText(int progress, std::string_view decimal_separator) {
  if (progress <= 0 || progress >= 1000) return std::nullopt;
  std::string text = std::to_string(progress / 10);
  if (progress % 10 != 0) {
    text += decimal_separator;
    text += char('0' + progress % 10);
  }
  return text + "% Hotovo";
}

}  // namespace zvr
