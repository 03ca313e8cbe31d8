/*
 * Builds the single website data manager and the context that every view uses, under per-user data
 * and cache folders. The data manager gets a policy that fails TLS errors, SQLite cookie storage,
 * a no-third-party cookie policy and tracking prevention, and the context is created on it. When a
 * sandbox is asked for, a bubblewrap probe decides whether the context enables it. When it does
 * not, the probe's reason is kept.
 */
#include "webview/web_engine.hpp"

#include "webview/sandbox_probe.hpp"

namespace zvr {
namespace {

constexpr const char* kAppFolder = "ZVR Browser";

// Example: a base of /base/share gives /base/share/ZVR Browser with the POSIX separator.
std::string UnderFolder(const char* base) {
  return std::string(base) + G_DIR_SEPARATOR_S + kAppFolder;
}

}  // namespace

WebEngine::Options WebEngine::DefaultOptions() {
  Options options;
  options.data_dir = UnderFolder(g_get_user_data_dir());
  options.cache_dir = UnderFolder(g_get_user_cache_dir());
  return options;
}

WebEngine::WebEngine(const Options& options) {
  data_manager_ = Adopt(
      webkit_website_data_manager_new("base-data-directory", options.data_dir.c_str(),
                                      "base-cache-directory", options.cache_dir.c_str(), nullptr));
  // Certificate errors stop the load; they are never waved through.
  webkit_website_data_manager_set_tls_errors_policy(data_manager_.get(),
                                                    WEBKIT_TLS_ERRORS_POLICY_FAIL);
  context_ = Adopt(webkit_web_context_new_with_website_data_manager(data_manager_.get()));

  const std::string cookies = options.data_dir + G_DIR_SEPARATOR_S + "cookies.sqlite";
  // The folder must exist before the cookie database is placed in it; folders it creates get
  // owner-only 0700 permissions.
  g_mkdir_with_parents(options.data_dir.c_str(), 0700);
  WebKitCookieManager* cookie_manager =
      webkit_website_data_manager_get_cookie_manager(data_manager_.get());
  webkit_cookie_manager_set_persistent_storage(cookie_manager, cookies.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  // No tracking across sites. While tracking prevention is on it decides about third-party
  // cookies itself (and refuses them); the policy holds should it ever be off.
  webkit_cookie_manager_set_accept_policy(cookie_manager,
                                          WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY);
  webkit_website_data_manager_set_itp_enabled(data_manager_.get(), TRUE);

  if (options.sandbox) {
    // A probe started earlier is reused only when it checked the same bubblewrap path. Otherwise a
    // new probe starts here, and Problem below waits for it.
    auto probe = options.sandbox_probe && options.sandbox_probe->Bubblewrap() == options.bubblewrap
                     ? options.sandbox_probe
                     : std::make_shared<SandboxProbe>(options.bubblewrap);
    sandbox_problem_ = probe->Problem();
    sandboxed_ = sandbox_problem_.empty();
    // The sandbox stays off when the probe reports a problem. When options.sandbox is false
    // nothing is set here, and sandboxed_ stays false.
    webkit_web_context_set_sandbox_enabled(context_.get(), sandboxed_);
  }
}

WebEngine::~WebEngine() = default;

}  // namespace zvr
