#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "core/navigation/start_page.hpp"

namespace zvr {

// Serves the browser's own pages (zvr://start/ and its files) to every view of the context,
// from the resource compiled into the program. The scheme is registered as local, secure and
// display-isolated: only our own pages may show or load its addresses, web pages cannot link
// to them, frame, fetch or embed them. Call before the context's first view loads anything.
void RegisterOwnPages(WebKitWebContext* context, StartPageFacts facts);

// The template of the pages shown for a failed load or an ended web process; they are loaded
// as the content of the address they stand for, not from our scheme.
std::string FailurePageTemplate();

}  // namespace zvr
