#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zvr {

// A decimal numeral as a user types it: optional blanks around, optional sign, digits with at most
// one decimal separator (the given one, or '.'), no exponent. Independent of the C locale.
std::optional<double> ParseLocaleNumber(std::string_view text, std::string_view decimal_separator);

// Window load: an option is on unless its text is a number equal to zero; text that is no number
// counts as the default "1", so a damaged value never stops the program from starting.
bool OptionFlagFromText(std::string_view text, std::string_view decimal_separator);

// Settings dialog load: the number rounded half to even, when it is 0, 1 or 2.
// On nullopt the dialog shows the box checked.
std::optional<int> CheckStateFromText(std::string_view text, std::string_view decimal_separator);

// The stored form of a check box state (0 unchecked, 1 checked, 2 grayed).
std::string CheckStateToText(int state);

// The current locale's decimal separator, whole (some take more than one byte); "." when there
// is none. Meaningful after setlocale(LC_ALL, "") (GTK calls it at start).
std::string UserDecimalSeparator();

}  // namespace zvr
