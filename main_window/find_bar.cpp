/*
 * Joins a text field and a result label to a FindInPage: each edit clears the count and searches
 * again, Enter and Shift+Enter step forward and back, and each Matches report writes the count and
 * sets or clears the "not-found" style on both widgets. Open and Close show and hide the two
 * widgets together, while Shown follows the field alone.
 */
#include "main_window/find_bar.hpp"

#include <gdk/gdkkeysyms.h>

#include "core/main_window/form1_layout.hpp"
#include "core/navigation/find_text.hpp"
#include "forms/skin_font.hpp"
#include "forms/style_class.hpp"

namespace zvr {
namespace {

void SetNotFound(Gtk::Widget& widget, bool not_found) {
  auto style = widget.get_style_context();
  if (not_found) {
    style->add_class("not-found");
  } else {
    style->remove_class("not-found");
  }
}

}  // namespace

FindBar::FindBar(WebKitWebView* view) : find_(view) {
  forms::AddStyleClass(field_, "zvr-find");
  forms::AddStyleClass(result_, "zvr-find-result");
  forms::UseSkinFont(field_);
  forms::UseSkinFont(result_);
  field_.set_placeholder_text("Hledat na stránce");
  field_.set_size_request(layout::kFindField.width, layout::kFindField.height);
  result_.set_size_request(layout::kFindResult.width, layout::kFindResult.height);
  result_.set_xalign(0);
  // no_show_all keeps both hidden through the window's show_all until Open.
  field_.set_no_show_all(true);
  result_.set_no_show_all(true);

  field_.signal_changed().connect([this] {
    result_.set_text("");
    find_.Search(field_.get_text());
  });
  // The handler runs before the entry's own, so Enter steps through matches and goes no further.
  field_.signal_key_press_event().connect(sigc::mem_fun(*this, &FindBar::OnFieldKey), false);
  find_.Matches.connect(sigc::mem_fun(*this, &FindBar::OnMatches));
}

void FindBar::Place(Gtk::Layout& client) {
  client.put(field_, layout::kFindField.left, layout::kFindField.top);
  client.put(result_, layout::kFindResult.left, layout::kFindResult.top);
}

void FindBar::Open() {
  field_.show();
  result_.show();
  field_.grab_focus();
  field_.select_region(0, -1);
  // Close ended the search with Finish, so reopening with text searches again.
  if (!field_.get_text().empty()) find_.Search(field_.get_text());
}

void FindBar::Close() {
  find_.Finish();
  field_.hide();
  result_.hide();
}

void FindBar::Next() {
  // When the bar is closed the first call only opens it; no step is taken.
  if (!Shown()) return Open();
  find_.Next();
}

void FindBar::Previous() {
  if (!Shown()) return Open();
  find_.Previous();
}

bool FindBar::OnFieldKey(GdkEventKey* event) {
  if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter) return false;
  if (event->state & GDK_SHIFT_MASK) {
    find_.Previous();
  } else {
    find_.Next();
  }
  return true;
}

void FindBar::OnMatches(unsigned matches) {
  // An empty field shows no count and no not-found style, though the page reports 0 matches.
  const bool not_found = matches == 0 && !field_.get_text().empty();
  result_.set_text(field_.get_text().empty() ? "" : FindResultText(matches));
  SetNotFound(field_, not_found);
  SetNotFound(result_, not_found);
}

}  // namespace zvr
