/*
 * Checks how stored option text becomes a boolean flag at window load and a three-way check state
 * in the settings dialog, and how a state is written back. Parsing takes the decimal separator as
 * an argument, so the process locale affects only UserDecimalSeparator. The locale tests switch
 * LC_ALL through LocaleGuard and skip when a locale is not installed.
 */
#include "core/settings/option_conversion.hpp"

#include "core/navigation/title_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/core/locale_guard.hpp"

namespace zvr::test {
namespace {

struct OptionCase {
  const char* text;
  const char* separator;
  bool flag;                       // At window load.
  std::optional<int> check_state;  // At settings dialog load.
};

// The flag is false only for text that parses to zero, whatever its sign or spacing; unparsable
// text counts as set. The check state rounds half to even: 0.5 → 0, 1.5 → 2, 2.5 → 2, -0.5 → 0.
// Results outside 0 to 2, such as 2.51 → 3 or -0.6 → -1, give nullopt, as do exponents, hex, nan
// and text mixing both separators.
const OptionCase kOptionCases[] = {
    {"0", ".", false, 0},
    {"1", ".", true, 1},
    {"2", ".", true, 2},
    {"3", ".", true, std::nullopt},
    {"-1", ".", true, std::nullopt},
    {"40000", ".", true, std::nullopt},
    {"-40000", ".", true, std::nullopt},
    {"0.5", ".", true, 0},
    {"0,5", ",", true, 0},
    {"0,5", ".", true, std::nullopt},  // Not a number where "," is no separator.
    {"1.5", ",", true, 2},             // "." is accepted in every locale.
    {"1.5", ".", true, 2},
    {"2.5", ".", true, 2},
    {"2.51", ".", true, std::nullopt},
    {"-0.5", ".", true, 0},
    {"-0.6", ".", true, std::nullopt},
    {"0.4", ".", true, 0},
    {"0.0", ".", false, 0},
    {"0,0", ",", false, 0},
    {"-0", ".", false, 0},
    {"+0", ".", false, 0},
    {" 1 ", ".", true, 1},
    {"\t0 ", ".", false, 0},
    {"", ".", true, std::nullopt},
    {"   ", ".", true, std::nullopt},
    {"abc", ".", true, std::nullopt},
    {"1x", ".", true, std::nullopt},
    {"1.2.3", ".", true, std::nullopt},
    {"1,5.0", ",", true, std::nullopt},
    {"0e5", ".", true, std::nullopt},
    {"- 0", ".", true, std::nullopt},
    {"0x0", ".", true, std::nullopt},
    {"nan", ".", true, std::nullopt},
};

TEST(OptionConversion, FlagAndCheckStateFromStoredText) {
  for (const auto& c : kOptionCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\" separator '" + c.separator + "'");
    EXPECT_EQ(OptionFlagFromText(c.text, c.separator), c.flag);
    EXPECT_EQ(CheckStateFromText(c.text, c.separator), c.check_state);
  }
}

TEST(OptionConversion, ParsesWhatUsersType) {
  // Surrounding whitespace and a sign are accepted, and "." parses even when "," is the separator.
  // A missing integer part (",5") or fraction ("5.") is allowed, but a bare sign, a bare separator
  // or digit groups ("1 000") are not.
  EXPECT_EQ(ParseLocaleNumber("12,25", ","), 12.25);
  EXPECT_EQ(ParseLocaleNumber(" -3.5\t", ","), -3.5);
  EXPECT_EQ(ParseLocaleNumber(",5", ","), 0.5);
  EXPECT_EQ(ParseLocaleNumber("5.", "."), 5.0);
  EXPECT_EQ(ParseLocaleNumber("-", "."), std::nullopt);
  EXPECT_EQ(ParseLocaleNumber(".", "."), std::nullopt);
  EXPECT_EQ(ParseLocaleNumber("1 000", "."), std::nullopt);
}

TEST(OptionConversion, StateToTextIsThePlainDigit) {
  EXPECT_EQ(CheckStateToText(0), "0");
  EXPECT_EQ(CheckStateToText(1), "1");
  EXPECT_EQ(CheckStateToText(2), "2");
  // Every state written as text reads back as the same state, even with "," as the separator.
  for (int state = 0; state <= 2; ++state) {
    EXPECT_EQ(CheckStateFromText(CheckStateToText(state), ","), state);
  }
}

TEST(OptionConversion, SeparatorFollowsTheUserLocaleButParsingDoesNot) {
  LocaleGuard locale(LC_ALL);
  ASSERT_TRUE(locale.Switch("C"));
  EXPECT_EQ(UserDecimalSeparator(), ".");
  if (!locale.Switch("cs_CZ.UTF-8")) {
    GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
  }
  EXPECT_EQ(UserDecimalSeparator(), ",");
  // Under cs_CZ the separator changes but parsing still follows only its argument: "0,25" fails
  // with "." and succeeds with ",".
  EXPECT_EQ(ParseLocaleNumber("0.25", "."), 0.25);
  EXPECT_EQ(ParseLocaleNumber("0,25", "."), std::nullopt);
  EXPECT_EQ(ParseLocaleNumber("0,25", ","), 0.25);
}

// Some locales write the decimal separator with more than one byte (U+066B here).
TEST(OptionConversion, ASeparatorOfSeveralBytesIsUsedWhole) {
  LocaleGuard locale(LC_ALL);
  if (!locale.Switch("ps_AF.UTF-8")) GTEST_SKIP() << "locale ps_AF.UTF-8 is not installed";
  // U+066B is two bytes in UTF-8; the lone first byte is not taken as a separator, and
  // ProgressText inserts the whole sequence.
  EXPECT_EQ(UserDecimalSeparator(), "\u066b");
  EXPECT_EQ(ParseLocaleNumber("0\u066b5", UserDecimalSeparator()), 0.5);
  EXPECT_EQ(ParseLocaleNumber("0\xd9", UserDecimalSeparator()), std::nullopt);
  EXPECT_EQ(ProgressText(455, UserDecimalSeparator()), "45\u066b5% Hotovo");
}

}  // namespace
}  // namespace zvr::test
