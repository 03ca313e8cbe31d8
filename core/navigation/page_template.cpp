/*
 * Escapes text for HTML and fills page templates: WithSharedHead splices the head and stylesheet
 * in as they are, and FillPageTemplate then swaps each {{name}} for its escaped value.
 */
#include "core/navigation/page_template.hpp"

namespace zvr {
namespace {

std::string ReplaceFirst(std::string_view text, std::string_view marker,
                         std::string_view replacement) {
  const auto at = text.find(marker);
  // Without the marker the text comes back unchanged; only the first occurrence is ever replaced.
  if (at == std::string_view::npos) return std::string(text);
  std::string replaced(text.substr(0, at));
  replaced += replacement;
  replaced += text.substr(at + marker.size());
  return replaced;
}

}  // namespace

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
    // A "{{" with no "}}" after it, and everything past it, is copied as it stands.
    if (close == std::string_view::npos) break;
    filled.append(page.substr(0, open));
    // Example: "Hi {{who}}!" with who = "<b>" gives "Hi &lt;b&gt;!"; an unknown name just drops
    // its marker.
    const auto value = values.find(std::string(page.substr(open + 2, close - open - 2)));
    if (value != values.end()) filled += EscapeHtml(value->second);
    page.remove_prefix(close + 2);
  }
  filled.append(page);
  return filled;
}

std::string WithSharedHead(std::string_view page, std::string_view head,
                           std::string_view stylesheet) {
  // This must run before FillPageTemplate, which would read {{>head}} as a name with no value and
  // remove it.
  return ReplaceFirst(page, "{{>head}}", ReplaceFirst(head, "{{>stylesheet}}", stylesheet));
}

}  // namespace zvr
