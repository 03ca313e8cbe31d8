#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zvr {

// Text made safe to stand in HTML, in element content and in quoted attribute values.
std::string EscapeHtml(std::string_view text);

// The pages the browser shows itself (error and crash pages): each "{{name}}" of the template
// is replaced by its value, escaped. A name without a value stays empty.
std::string FillPageTemplate(std::string_view page,
                             const std::map<std::string, std::string>& values);

// Our pages share one head and one stylesheet: "{{>head}}" in a page's template stands for the
// head, and "{{>stylesheet}}" in the head for the stylesheet. Both are ours and go in as they
// are, before any value is filled in.
std::string WithSharedHead(std::string_view page, std::string_view head,
                           std::string_view stylesheet);

}  // namespace zvr
