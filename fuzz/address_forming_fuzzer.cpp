// Typed addresses of any bytes: the address loaded is the text itself or the text after
// "http://", and the scheme the engine reads from it is http or the one the user typed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/webview/address_forming.hpp"
#include "require.hpp"

namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// The scheme a URL parser reads, lowercased: it drops C0 controls and spaces around the text and
// tabs and line breaks anywhere; "" when there is none.
std::string EngineScheme(std::string_view address) {
  const auto is_c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!address.empty() && is_c0_or_space(address.front())) address.remove_prefix(1);
  while (!address.empty() && is_c0_or_space(address.back())) address.remove_suffix(1);
  std::string scheme;
  for (char c : address) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ':') return scheme;
    const bool allowed =
        scheme.empty() ? IsAsciiAlpha(c) : IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.';
    if (!allowed) return "";
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const auto formed = zvr::FormAddress(typed);
  ZVR_REQUIRE(formed.has_value() == !typed.empty());
  if (!formed) return 0;

  const bool completed = *formed != typed;
  if (completed) ZVR_REQUIRE(*formed == "http://" + typed);
  const std::string scheme = EngineScheme(*formed);
  ZVR_REQUIRE(scheme == "http" || scheme == EngineScheme(typed));
  // Text passed on unchanged is text the engine also reads a scheme from.
  if (!completed) ZVR_REQUIRE(!scheme.empty());
  return 0;
}
