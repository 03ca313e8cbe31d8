// Option values as a settings file or a user may hold them, with any decimal separator: numbers
// are finite and read alike with blanks around, check states are 0, 1 or 2 rounded half to
// even, and a stored state reads back as itself.
#include <fuzzer/FuzzedDataProvider.h>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/settings/option_conversion.hpp"
#include "require.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string separator = input.ConsumeRandomLengthString(4);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const auto number = zvr::ParseLocaleNumber(text, separator);
  if (number) ZVR_REQUIRE(std::isfinite(*number));
  ZVR_REQUIRE(zvr::ParseLocaleNumber(" \t" + text + "\r\n", separator) == number);
  ZVR_REQUIRE(zvr::OptionFlagFromText(text, separator) == (!number || *number != 0.0));

  const auto state = zvr::CheckStateFromText(text, separator);
  ZVR_REQUIRE(state.has_value() <= number.has_value());
  if (number) {
    // nearbyint rounds half to even in the default rounding mode, which nothing here changes.
    ZVR_REQUIRE(std::fegetround() == FE_TONEAREST);
    const double rounded = std::nearbyint(*number);
    const bool in_range = rounded == 0.0 || rounded == 1.0 || rounded == 2.0;
    ZVR_REQUIRE(state.has_value() == in_range);
    if (state) ZVR_REQUIRE(double(*state) == rounded);
  }
  if (state) {
    ZVR_REQUIRE(zvr::CheckStateFromText(zvr::CheckStateToText(*state), separator) == state);
  }
  return 0;
}
