#pragma once

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>

#include "core/program/module1.hpp"
#include "core/settings/settings_store.hpp"
#include "forms/modal_window.hpp"

namespace zvr {

// A check box with the third, grayed state of a stored "2". A click on a grayed box checks it.
class TriStateCheck : public Gtk::CheckButton {
 public:
  explicit TriStateCheck(const Glib::ustring& caption);
  int State() const;  // 0 unchecked, 1 checked, 2 grayed
  void SetState(int state);

 protected:
  void on_toggled() override;
  bool on_key_press_event(GdkEventKey* event) override;
};

// "Nastavení zvuku": switches the two sounds on and off for every window at once.
class FrmDialog : public forms::ModalWindow {
 public:
  FrmDialog(SettingsStore& store, Module1& flags);

  TriStateCheck Check1;  // gate sound after an address is entered
  TriStateCheck Check2;  // panel sounds
  Gtk::Button OKButton;
  Gtk::Button CancelButton;

 private:
  void Load();
  void OnOK();

  SettingsStore& store_;
  Module1& flags_;
};

}  // namespace zvr
