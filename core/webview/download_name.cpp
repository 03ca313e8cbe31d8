#include "core/webview/download_name.hpp"

#include "core/glib/owned.hpp"

namespace zvr {
namespace {

// Characters that show nothing, or turn the text around them: a name could look like another.
bool Hidden(gunichar c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The longest start of `text` that fits into `bytes` and ends on a character boundary.
std::string_view FittingStart(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

std::string CutKeepingExtension(const std::string& name) {
  if (name.size() <= kMaxDownloadNameBytes) return name;
  const auto dot = name.rfind('.');
  const bool keep =
      dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxKeptExtensionBytes;
  const std::string_view extension = keep ? std::string_view(name).substr(dot) : "";
  const std::string_view stem = keep ? std::string_view(name).substr(0, dot) : name;
  return std::string(FittingStart(stem, kMaxDownloadNameBytes - extension.size())) +
         std::string(extension);
}

}  // namespace

std::string SafeDownloadName(std::string_view suggested) {
  // Both separators count: a name from a server may come from either kind of system.
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);

  // Invalid UTF-8 is replaced first, so that the name can be read character by character.
  std::string valid(suggested);
  if (!g_utf8_validate(valid.data(), gssize(valid.size()), nullptr)) {
    valid = TakeString(g_utf8_make_valid(valid.data(), gssize(valid.size())));
  }
  std::string name;
  for (const char* at = valid.c_str(); *at;) {
    const char* next = g_utf8_next_char(at);
    if (!Hidden(g_utf8_get_char(at))) name.append(at, next);
    at = next;
  }
  const auto first = name.find_first_not_of(". ");
  name.erase(0, first == std::string::npos ? name.size() : first);
  while (!name.empty() && name.back() == ' ') name.pop_back();

  name = CutKeepingExtension(name);
  return name.empty() ? kFallbackDownloadName : name;
}

std::string FreeDownloadName(const std::string& name,
                             const std::function<bool(const std::string&)>& exists) {
  if (!exists(name)) return name;
  // "archive.tar.gz" becomes "archive (1).tar.gz"; a name without a dot gets the number last.
  const auto dot = name.find('.');
  const std::string stem = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1;; ++n) {
    std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
    if (!exists(candidate)) return candidate;
  }
}

}  // namespace zvr
