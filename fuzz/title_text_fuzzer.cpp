// Page titles of any bytes and length, and progress values with any decimal separator: the
// caption is valid UTF-8, one line, bounded, and free of direction overrides.
#include <glib.h>

#include <fuzzer/FuzzedDataProvider.h>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/navigation/title_text.hpp"
#include "require.hpp"

namespace {

bool IsLineBreakOrControl(gunichar c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
bool IsDirectionControl(gunichar c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void CheckCaptionText(const std::string& text) {
  ZVR_REQUIRE(g_utf8_validate_len(text.data(), text.size(), nullptr));
  for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    ZVR_REQUIRE(!IsLineBreakOrControl(c));
    ZVR_REQUIRE(!IsDirectionControl(c));
  }
}

// Input that needs no change: valid UTF-8, nothing to replace or drop, short enough.
bool IsAlreadyPlain(const std::string& title) {
  if (!g_utf8_validate_len(title.data(), title.size(), nullptr)) return false;
  std::size_t chars = 0;
  for (const char* p = title.c_str(); *p != '\0'; p = g_utf8_next_char(p), ++chars) {
    const gunichar c = g_utf8_get_char(p);
    if (IsLineBreakOrControl(c) || IsDirectionControl(c)) return false;
  }
  return chars <= zvr::kMaxTitleChars;
}

void CheckTitle(const std::string& title) {
  const std::string plain = zvr::PlainTitle(title);
  CheckCaptionText(plain);
  // At most the limit, and one character more for the "…" that marks a cut.
  ZVR_REQUIRE(std::size_t(g_utf8_strlen(plain.data(), gssize(plain.size()))) <=
              zvr::kMaxTitleChars + 1);
  if (IsAlreadyPlain(title)) ZVR_REQUIRE(plain == title);

  const std::string caption = zvr::TitleText(title);
  CheckCaptionText(caption);
  ZVR_REQUIRE(caption == plain + " - " + zvr::kProductName);
}

void CheckProgress(int progress, const std::string& separator) {
  const auto text = zvr::ProgressText(progress, separator);
  ZVR_REQUIRE(text.has_value() == (progress > 0 && progress < 1000));
  if (!text) return;
  std::string expected = std::to_string(progress / 10);
  if (progress % 10 != 0) expected += separator + std::to_string(progress % 10);
  ZVR_REQUIRE(*text == expected + "% Hotovo");
  if (g_utf8_validate_len(separator.data(), separator.size(), nullptr)) {
    ZVR_REQUIRE(g_utf8_validate_len(text->data(), text->size(), nullptr));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AbortOnGLibWarnings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckTitle(std::string(reinterpret_cast<const char*>(data), size));

  FuzzedDataProvider input(data, size);
  const int progress = input.ConsumeIntegral<int>();
  const std::string separator = input.ConsumeRandomLengthString(8);
  CheckProgress(progress, separator);
  CheckProgress(progress % 1001, separator);
  return 0;
}
