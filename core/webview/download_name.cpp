#include "core/webview/download_name.hpp"

#include "core/glib/owned.hpp"

namespace zvr {

std::string SafeDownloadName(std::string_view suggested) {
  // Both separators count: a name from a server may come from either kind of system.
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);

  std::string name;
  for (char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    name += c;
  }
  const auto first = name.find_first_not_of(". ");
  name.erase(0, first == std::string::npos ? name.size() : first);
  while (!name.empty() && name.back() == ' ') name.pop_back();

  // Invalid UTF-8 is replaced, so that the name can be shown and cut safely.
  if (!g_utf8_validate(name.data(), gssize(name.size()), nullptr)) {
    name = TakeString(g_utf8_make_valid(name.data(), gssize(name.size())));
  }
  if (name.size() > kMaxDownloadNameBytes) {
    std::size_t cut = kMaxDownloadNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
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
