/*
 * Serves the browser's own scheme from the compiled GResource. Each request is checked by
 * OwnResourceFor and answered from the start folder. The start page is read whole, given the
 * shared head and stylesheet, filled with the registered StartPageFacts and served from memory,
 * while every other file is streamed as stored. The failure page template gets the same head.
 */
#include "webview/own_pages.hpp"

#include <gio/gio.h>

#include <string>
#include <string_view>

#include "core/glib/owned.hpp"
#include "core/navigation/page_template.hpp"
#include "core/webview/own_pages.hpp"

extern "C" GResource* zvr_pages_get_resource(void);

namespace zvr {
namespace {

constexpr const char* kResourceFolder = "/zvr/pages/start/";
constexpr const char* kFailurePage = "/zvr/pages/failure/failure.html";
constexpr const char* kSharedHead = "/zvr/pages/head.html";
constexpr const char* kStylesheet = "/zvr/pages/page.css";

// g_resource_get_info supplies the size and returns false for a missing path, so the stream is
// opened only when the path exists.
GInputStream* OpenResource(const std::string& path, gsize& size) {
  if (!g_resource_get_info(zvr_pages_get_resource(), path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE,
                           &size, nullptr, nullptr)) {
    return nullptr;
  }
  return g_resource_open_stream(zvr_pages_get_resource(), path.c_str(),
                                G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

std::string ReadAll(GInputStream* stream, gsize size) {
  std::string text(size, '\0');
  gsize read = 0;
  // Read errors are ignored; the text is cut to what was read, so a short read gives a shorter
  // page.
  g_input_stream_read_all(stream, text.data(), size, &read, nullptr, nullptr);
  text.resize(read);
  return text;
}

std::string ReadResource(const std::string& path) {
  gsize size = 0;
  const auto stream = Adopt(OpenResource(path, size));
  return stream ? ReadAll(stream.get(), size) : std::string();
}

std::string WithOurHead(std::string_view page) {
  return WithSharedHead(page, ReadResource(kSharedHead), ReadResource(kStylesheet));
}

void Fail(WebKitURISchemeRequest* request, const char* uri) {
  ErrorPtr error(
      g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Stránka %s neexistuje", uri ? uri : ""));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void OnRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto& facts = *static_cast<const StartPageFacts*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const auto resource = OwnResourceFor(uri ? uri : "");
  gsize size = 0;
  GObjectPtr<GInputStream> stream =
      Adopt(resource ? OpenResource(kResourceFolder + resource->file, size) : nullptr);
  if (!stream) return Fail(request, uri);
  if (resource->is_start_page) {
    const std::string page = FillStartPage(WithOurHead(ReadAll(stream.get(), size)), facts);
    size = page.size();
    // page is local, so its bytes are copied with g_memdup2 and freed by g_free when the stream is
    // done with them.
    stream = Adopt(
        g_memory_input_stream_new_from_data(g_memdup2(page.data(), size), gssize(size), g_free));
  }
  // The size is the filled page's length for the start page, otherwise the resource's own size.
  webkit_uri_scheme_request_finish(request, stream.get(), gint64(size),
                                   resource->content_type.c_str());
}

// The destroy notify paired with the new in RegisterOwnPages.
void DeleteFacts(gpointer facts) { delete static_cast<StartPageFacts*>(facts); }

}  // namespace

std::string FailurePageTemplate() { return WithOurHead(ReadResource(kFailurePage)); }

void RegisterOwnPages(WebKitWebContext* context, StartPageFacts facts) {
  // Marks the scheme as local, secure and display-isolated before registering it.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_local(security, kOwnScheme);
  webkit_security_manager_register_uri_scheme_as_secure(security, kOwnScheme);
  webkit_security_manager_register_uri_scheme_as_display_isolated(security, kOwnScheme);
  // The facts live as long as the context, which may outlive whoever registered them.
  webkit_web_context_register_uri_scheme(context, kOwnScheme, &OnRequest,
                                         new StartPageFacts(std::move(facts)), &DeleteFacts);
}

}  // namespace zvr
