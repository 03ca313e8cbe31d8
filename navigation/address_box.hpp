#pragma once

#include <gtkmm/comboboxtext.h>
#include <sigc++/signal.h>

#include <functional>
#include <string>
#include <vector>

#include "core/navigation/history.hpp"

namespace zvr {

// The address box: an editable combo box whose drop-down list is the window's history.
class AddressBox : private HistoryList {
 public:
  AddressBox();

  Gtk::ComboBoxText cboAddress;
  // Held while the program itself changes the box, so that its own selection does not
  // navigate; the quick links respect it too.
  bool SuppressNavigate = false;

  // Enter in the text field, or an entry picked from the list: the user asks for the text.
  sigc::signal<void()> Submitted;

  std::string Text() const;
  void SetText(const std::string& text);
  // The start address: shown in the field and added to the list as its first entry.
  void ShowFirstAddress(const std::string& address);
  // After a completed navigation: the page's address moves to the top of the list.
  void UpdateHistory(const std::function<std::string()>& location_url);

 private:
  void OnChanged();

  // HistoryList over the combo box
  int Count() const override;
  std::string At(int position) const override;
  void RemoveAt(int position) override;
  void InsertAt(int position, const std::string& address) override;
  void Select(int position) override;

  std::vector<std::string> history_;  // mirrors the box's list, for reading it back cheaply
};

}  // namespace zvr
