#pragma once

#include <string>
#include <string_view>

namespace zvr {

// Why a page could not be loaded, in the words a user needs.
enum class LoadFailure {
  kNoSuchServer,
  kConnectionRefused,
  kTimedOut,
  kUntrustedCertificate,
  kBlockedPort,  // a port the engine never connects to (mail, remote login and the like)
  kOther
};

// Why a page's web process ended.
enum class PageEnd { kCrashed, kOutOfMemory, kEnded };

inline constexpr const char* kErrorPageTitle = "Stránku nelze načíst";
inline constexpr const char* kCrashPageTitle = "Stránka přestala fungovat";

// One plain Czech sentence for each case.
const char* FailureText(LoadFailure failure);
const char* PageEndText(PageEnd end);

// Both pages come from one template: {{title}}, {{what}}, {{address}}, {{detail}} (the
// engine's own words, may be empty) and {{again}}, the button that loads the address again.
// Every value is escaped.
std::string FillErrorPage(std::string_view page, LoadFailure failure, const std::string& address,
                          const std::string& detail);
std::string FillCrashPage(std::string_view page, PageEnd end, const std::string& address);

}  // namespace zvr
