#pragma once

#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/layout.h>

#include "webview/find_in_page.hpp"

namespace zvr {

// The find field that Ctrl+F shows in the banner, right of the address box: it searches as
// the user types and says how many matches there are, or "Nenalezeno".
class FindBar {
 public:
  explicit FindBar(WebKitWebView* view);
  // Puts the field and its result at their places in the window, hidden.
  void Place(Gtk::Layout& client);

  bool Shown() const { return field_.get_visible(); }
  bool HasFocus() const { return field_.has_focus(); }
  // Shows the field with its text selected, so that typing replaces it.
  void Open();
  void Close();
  // The next or previous match; opens the field when it is closed.
  void Next();
  void Previous();

  const Gtk::Entry& Field() const { return field_; }
  const Gtk::Label& Result() const { return result_; }

 private:
  bool OnFieldKey(GdkEventKey* event);
  void OnMatches(unsigned matches);

  FindInPage find_;
  Gtk::Entry field_;
  Gtk::Label result_;
};

}  // namespace zvr
