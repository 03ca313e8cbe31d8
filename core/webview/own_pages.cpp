#include "core/webview/own_pages.hpp"

#include <array>

namespace zvr {
namespace {

struct Served {
  std::string_view path;
  std::string_view file;
  std::string_view content_type;
};

constexpr std::array<Served, 5> kStartFiles{{
    {"", "start.html", "text/html"},
    {"gate.png", "gate.png", "image/png"},
    {"sky.png", "sky.png", "image/png"},
    {"stars.png", "stars.png", "image/png"},
    {"emblem.gif", "emblem.gif", "image/gif"},
}};

}  // namespace

std::optional<OwnResource> OwnResourceFor(std::string_view uri) {
  constexpr std::string_view kStartHost = "zvr://start";
  uri = uri.substr(0, uri.find_first_of("?#"));
  if (uri.substr(0, kStartHost.size()) != kStartHost) return std::nullopt;
  std::string_view path = uri.substr(kStartHost.size());
  if (!path.empty() && path.front() != '/') return std::nullopt;  // "zvr://startx/"
  if (!path.empty()) path.remove_prefix(1);
  for (const Served& served : kStartFiles) {
    if (served.path == path) {
      return OwnResource{std::string(served.file), std::string(served.content_type),
                         served.path.empty()};
    }
  }
  return std::nullopt;
}

}  // namespace zvr
