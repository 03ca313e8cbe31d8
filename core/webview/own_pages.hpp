#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zvr {

// The browser's own pages live under a scheme of their own, served from the program's
// resources; web pages can neither link to them nor load them.
inline constexpr const char* kOwnScheme = "zvr";
// The start page of a build that was given no other.
inline constexpr const char* kStartPageAddress = "zvr://start/";

struct OwnResource {
  std::string file;  // its name in the pages' resource
  std::string content_type;
  bool is_start_page = false;  // a template, filled before it is served
};

// What answers an address of our scheme: the start page and the files it uses, nothing else
// (no other host, no folders, no encoded names). The query and the fragment do not count.
std::optional<OwnResource> OwnResourceFor(std::string_view uri);

}  // namespace zvr
