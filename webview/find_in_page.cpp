/*
 * Wraps the view's find controller: searches use fixed options and a cap on matches, and the
 * controller's found-text and failed-to-find-text signals come out of Matches as a count, 0 when
 * nothing is found. connections_ is declared after controller_, so the handlers are disconnected
 * before the controller is released.
 */
#include "webview/find_in_page.hpp"

namespace zvr {
namespace {

// Always case-insensitive, and the search wraps past the end back to the start.
constexpr guint32 kOptions = WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;
// The controller counts at most this many matches.
constexpr guint kMaxMatches = 1000;

}  // namespace

FindInPage::FindInPage(WebKitWebView* view)
    : controller_(RefTo(webkit_web_view_get_find_controller(view))) {
  gpointer controller = controller_.get();
  connections_.push_back(ConnectSignal(controller, "found-text", &OnFound, this));
  connections_.push_back(ConnectSignal(controller, "failed-to-find-text", &OnFailed, this));
}

void FindInPage::Search(const std::string& text) {
  // An empty text would match nothing useful, so it ends the search and clears the highlights.
  if (text.empty()) return Finish();
  webkit_find_controller_search(controller_.get(), text.c_str(), kOptions, kMaxMatches);
}

void FindInPage::Next() { webkit_find_controller_search_next(controller_.get()); }
void FindInPage::Previous() { webkit_find_controller_search_previous(controller_.get()); }
void FindInPage::Finish() { webkit_find_controller_search_finish(controller_.get()); }

void FindInPage::OnFound(WebKitFindController*, guint matches, gpointer self) {
  static_cast<FindInPage*>(self)->Matches.emit(matches);
}

void FindInPage::OnFailed(WebKitFindController*, gpointer self) {
  static_cast<FindInPage*>(self)->Matches.emit(0);
}

}  // namespace zvr
