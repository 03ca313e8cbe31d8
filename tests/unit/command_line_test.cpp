/*
 * Checks ParseCommandLine on whole argument lists. Plain words become addresses in order, and -h,
 * --help and --version set their flags wherever they appear. '--' makes everything after it an
 * address, and an unknown option fills error with its name. VersionLine's exact text is checked
 * too.
 */
#include <gtest/gtest.h>

#include "core/app/command_line.hpp"

namespace zvr::test {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, AddressesOptionsAndTheirEnd) {
  const CommandLine plain = ParseCommandLine({});
  EXPECT_FALSE(plain.help || plain.version);
  EXPECT_TRUE(plain.addresses.empty());
  EXPECT_TRUE(plain.error.empty());

  const CommandLine two = ParseCommandLine({"example.org", "http://127.0.0.1:8080/x?a=-b"});
  EXPECT_EQ(two.addresses, (Args{"example.org", "http://127.0.0.1:8080/x?a=-b"}));

  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"x", "--help"}).help);

  // After '--', words that look like options, and a lone '-', become addresses without error.
  const CommandLine dashed = ParseCommandLine({"--", "--odd-name", "-"});
  EXPECT_EQ(dashed.addresses, (Args{"--odd-name", "-"}));
  EXPECT_TRUE(dashed.error.empty());
}

TEST(CommandLine, UnknownOptionsAreRefusedByName) {
  EXPECT_EQ(ParseCommandLine({"--frobnicate", "x"}).error, "unknown option '--frobnicate'");
  // Only the first unknown option is named.
  EXPECT_EQ(ParseCommandLine({"-x", "--y"}).error, "unknown option '-x'");
  EXPECT_EQ(VersionLine(), "Zelvaron Browser 1.0.0");
}

}  // namespace
}  // namespace zvr::test
