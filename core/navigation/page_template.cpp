#include "core/navigation/page_template.hpp"

namespace zvr {

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string FillPageTemplate(std::string_view page,
                             const std::map<std::string, std::string>& values) {
  std::string filled;
  filled.reserve(page.size());
  for (;;) {
    const auto open = page.find("{{");
    const auto close = open == std::string_view::npos ? open : page.find("}}", open + 2);
    if (close == std::string_view::npos) break;
    filled.append(page.substr(0, open));
    const auto value = values.find(std::string(page.substr(open + 2, close - open - 2)));
    if (value != values.end()) filled += EscapeHtml(value->second);
    page.remove_prefix(close + 2);
  }
  filled.append(page);
  return filled;
}

}  // namespace zvr
