#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zvr {

// What the engine is asked to load for a typed address: nothing for an empty text, the text
// itself when it names a scheme ("about:blank", "file:///x"), otherwise the text completed
// with http:// ("host/path", "localhost:8080/x").
std::optional<std::string> FormAddress(std::string_view text);

}  // namespace zvr
