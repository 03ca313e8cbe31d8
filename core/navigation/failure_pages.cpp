/*
 * Maps load failures and web process endings to Czech sentences, and fills the shared error and
 * crash page template with them. Each page's title, sentence, address and button label go through
 * FillPageTemplate, which escapes them.
 */
#include "core/navigation/failure_pages.hpp"

#include "core/navigation/page_template.hpp"

namespace zvr {

const char* FailureText(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::kNoSuchServer:
      return "Server s tímto názvem se nepodařilo najít. Zkontrolujte, zda je adresa napsaná "
             "správně.";
    case LoadFailure::kConnectionRefused:
      return "Server spojení odmítl. Možná právě neběží, nebo na této adrese nic nenabízí.";
    case LoadFailure::kTimedOut:
      return "Server neodpověděl včas. Zkuste to prosím za chvíli znovu.";
    case LoadFailure::kUntrustedCertificate:
      return "Certifikát serveru není důvěryhodný, a tak spojení s ním nemůže být bezpečné. "
             "Stránka se proto nezobrazí.";
    case LoadFailure::kBlockedPort:
      return "Na tento port se prohlížeč z bezpečnostních důvodů nepřipojuje: bývá určen jiným "
             "službám než webovým stránkám.";
    // kOther, and any value outside the listed ones, falls through to the general sentence below.
    case LoadFailure::kOther:
      break;
  }
  return "Spojení se serverem se nezdařilo.";
}

const char* PageEndText(PageEnd end) {
  switch (end) {
    case PageEnd::kCrashed:
      return "Proces, který stránku zobrazoval, nečekaně skončil.";
    case PageEnd::kOutOfMemory:
      return "Stránka potřebovala víc paměti, než smí, a byla proto ukončena.";
    // An ordinary end, or an unlisted value, is reported as a page that stopped responding.
    case PageEnd::kEnded:
      break;
  }
  return "Stránka přestala odpovídat, a proto byla ukončena.";
}

// The address is shown as given; escaping turns any markup in it into plain text.
std::string FillErrorPage(std::string_view page, LoadFailure failure, const std::string& address,
                          const std::string& detail) {
  return FillPageTemplate(page, {{"title", kErrorPageTitle},
                                 {"what", FailureText(failure)},
                                 {"address", address},
                                 {"detail", detail},
                                 {"again", "Zkusit znovu"}});
}

std::string FillCrashPage(std::string_view page, PageEnd end, const std::string& address) {
  // The crash page has no detail, so a {{detail}} in the template comes out empty.
  return FillPageTemplate(page, {{"title", kCrashPageTitle},
                                 {"what", PageEndText(end)},
                                 {"address", address},
                                 {"again", "Načíst znovu"}});
}

}  // namespace zvr
