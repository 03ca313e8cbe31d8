/*
 * Reads numbers the way the user types them and turns stored option text into flags and check
 * states. ParseLocaleNumber rewrites the text into the form std::from_chars reads, so the C locale
 * plays no part. The flag and check-state readers build on it, and UserDecimalSeparator supplies
 * the separator they take.
 */
#include "core/settings/option_conversion.hpp"

#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

namespace zvr {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ParseLocaleNumber(std::string_view text, std::string_view decimal_separator) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

  // Rewritten into the one form std::from_chars reads: [-]digits[.digits].
  std::string canonical;
  canonical.reserve(text.size());
  // A '+' is dropped and a '-' kept, so "+1" and "1" read the same.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') canonical.push_back('-');
    text.remove_prefix(1);
  }
  bool seen_separator = false;
  bool seen_digit = false;
  while (!text.empty()) {
    const char c = text.front();
    if (IsDigit(c)) {
      seen_digit = true;
      canonical.push_back(c);
      text.remove_prefix(1);
    } else if (seen_separator) {
      return std::nullopt;
    } else if (c == '.') {
      seen_separator = true;
      canonical.push_back('.');
      text.remove_prefix(1);
    } else if (!decimal_separator.empty() && text.starts_with(decimal_separator)) {
      seen_separator = true;
      canonical.push_back('.');
      text.remove_prefix(decimal_separator.size());
    } else {
      return std::nullopt;
    }
  }
  // A sign or separator alone, such as "-" or ",", is no number.
  if (!seen_digit) return std::nullopt;

  double value = 0.0;
  const char* end = canonical.data() + canonical.size();
  // Fixed format refuses exponents, and a value too large for a double fails with
  // result_out_of_range.
  auto [ptr, ec] = std::from_chars(canonical.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

bool OptionFlagFromText(std::string_view text, std::string_view decimal_separator) {
  const auto number = ParseLocaleNumber(text, decimal_separator);
  // Only a parsed zero turns the option off; "0", "-0" and "0,0" give false, because -0.0 equals
  // 0.0.
  return !number || *number != 0.0;
}

std::optional<int> CheckStateFromText(std::string_view text, std::string_view decimal_separator) {
  const auto number = ParseLocaleNumber(text, decimal_separator);
  if (!number) return std::nullopt;
  // Explicit half-to-even: std::nearbyint would follow whatever rounding mode is current.
  const double below = std::floor(*number);
  const double fraction = *number - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  // Any value outside 0..2 is rejected, including all that would not fit 16 bits.
  if (rounded == 0.0 || rounded == 1.0 || rounded == 2.0) return static_cast<int>(rounded);
  return std::nullopt;
}

std::string CheckStateToText(int state) { return std::to_string(state); }

std::string UserDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  // With no usable decimal point in the locale, '.' is used.
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      conventions->decimal_point[0] == '\0') {
    return ".";
  }
  return conventions->decimal_point;
}

}  // namespace zvr
