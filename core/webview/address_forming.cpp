#include "core/webview/address_forming.hpp"

#include <algorithm>
#include <cctype>

namespace zvr {
namespace {

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "name:" at the start names a scheme unless what follows is a port ("host:8080/...").
bool HasScheme(std::string_view text) {
  // A scheme needs a letter first and only letters, digits, '+', '-' or '.' before the first
  // colon, so ":x" and "1x:y" have none.
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  if (!std::all_of(text.begin(), text.begin() + colon, IsSchemeChar)) return false;
  const std::string_view rest = text.substr(colon + 1);
  const auto port_end = std::find_if_not(rest.begin(), rest.end(), IsDigit);
  const bool looks_like_port =
      port_end != rest.begin() &&
      (port_end == rest.end() || *port_end == '/' || *port_end == '?' || *port_end == '#');
  return !looks_like_port;
}

}  // namespace

std::optional<std::string> FormAddress(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (HasScheme(text)) return std::string(text);
  return "http://" + std::string(text);
}

}  // namespace zvr
