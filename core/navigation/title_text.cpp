/*
 * Turns page titles and load progress into caption text: PlainTitle cleans and bounds a title,
 * TitleText appends the product name, and ProgressText formats a per-mille value.
 */
#include "core/navigation/title_text.hpp"

#include "core/glib/owned.hpp"

namespace zvr {
namespace {

bool IsControl(gunichar c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Embeddings, overrides and isolates would turn the caption's text around.
bool IsDirectionControl(gunichar c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string PlainTitle(std::string_view title) {
  // No more than the longest kMaxTitleChars characters can take is ever looked at.
  constexpr std::size_t kMaxBytes = 4 * kMaxTitleChars;
  const bool longer = title.size() > kMaxBytes;
  const std::string head =
      TakeString(g_utf8_make_valid(title.data(), gssize(std::min(title.size(), kMaxBytes))));
  std::string plain;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < head.size();) {
    // head is valid UTF-8 here, so the lead byte's length never steps past the string.
    const std::size_t length = g_utf8_skip[static_cast<unsigned char>(head[i])];
    const gunichar c = g_utf8_get_char(head.data() + i);
    // Checked before adding, so "…" appears only when a 301st character follows; exactly 300 are
    // returned whole.
    if (chars == kMaxTitleChars) return plain + "…";
    if (IsControl(c)) {
      plain += ' ';
      ++chars;
    } else if (!IsDirectionControl(c)) {
      plain.append(head, i, length);
      ++chars;
    }
    i += length;
  }
  return longer ? plain + "…" : plain;
}

std::string TitleText(const std::string& location_name) {
  return PlainTitle(location_name) + " - " + kProductName;
}

// 455 gives "45", the separator and "5"; 450 gives "45% Hotovo" with no decimal part.
std::optional<std::string> ProgressText(int progress, std::string_view decimal_separator) {
  if (progress <= 0 || progress >= 1000) return std::nullopt;
  std::string text = std::to_string(progress / 10);
  if (progress % 10 != 0) {
    text += decimal_separator;
    text += char('0' + progress % 10);
  }
  return text + "% Hotovo";
}

}  // namespace zvr
